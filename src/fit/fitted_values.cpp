// Kalvemir - the fitted column: parameter boxes, key values, quantiles and bounds as text.
#include "fit/fitted_values.h"

#include <cstddef>

#include "stats/number_text.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

using P = Parameter;
using Id = DistributionId;

void ParameterBoxes(const FitSettings& settings, const ParameterValues& parameters, FittedColumn& column) {
  if (settings.Id == Id::ChiSquared && Value(parameters, P::Eff) > 49.9999) column.ParameterAmber[2] = true;
  if (settings.Id == Id::Fisher) {
    if (Value(parameters, P::F1) > 99.999) column.ParameterAmber[2] = true;
    if (Value(parameters, P::F2) > 99.999) column.ParameterAmber[3] = true;
  }
  for (int j = 0; j < settings.SearchCount; ++j) {
    column.Parameters[static_cast<std::size_t>(j)] =
        NumberText(RoundToThreeFigures(Value(parameters, settings.Search[static_cast<std::size_t>(j)])));
  }
}

FittedStep StepOf(KeyValueGroup group) {
  switch (group) {
    case KeyValueGroup::Moments: return FittedStep::Moments;
    case KeyValueGroup::Quantiles: return FittedStep::Quantiles;
    case KeyValueGroup::LowerBound: return FittedStep::LowerBound;
    case KeyValueGroup::UpperBound: return FittedStep::UpperBound;
  }
  return FittedStep::Moments;
}

// True when the parameter boxes come before the step a failure stopped in.
bool BoxesBefore(const FittedOrder& order, FittedStep stopped) {
  for (FittedStep step : order) {
    if (step == FittedStep::ParameterBoxes) return true;
    if (step == stopped) return false;
  }
  return false;
}

std::string Text(const KeyValue& value) {
  return value.Exact ? NumberText(value.Value) : NumberText(RoundToThreeFigures(value.Value));
}

}  // namespace

void WriteFittedColumn(const FitSettings& settings, ParameterValues& parameters, DistributionContext& ctx,
                       const FitData& data, FittedColumn& column) {
  // The boxes show the parameters as the column began: no step before them rewrites the
  // parameters (only the gamma quantiles do, and the gamma boxes come first).
  const ParameterValues shown = parameters;
  const KeyValues values = ComputeKeyValues(settings.Id, parameters, ctx, IntegrationRange{data.Mean, data.StdDev},
                                            KeyValueOrderOf(settings.Order));
  for (std::size_t f = 0; f < values.Values.size(); ++f) {
    if (values.Values[f].Present) column.Fields[f] = Text(values.Values[f]);
  }
  if (!values.Failed || BoxesBefore(settings.Order, StepOf(values.FailedGroup))) {
    ParameterBoxes(settings, shown, column);
  }
  if (values.Failed) throw NumericalFailure(values.Failure);
}

}  // namespace kalvemir
