// Kalvemir - the fitted column: parameter boxes, key values, quantiles and bounds as text.
#pragma once

#include <array>
#include <string>

#include "distributions/distribution_context.h"
#include "fit/fit_settings.h"
#include "fit/key_values.h"

namespace kalvemir {

// The twelve rows of the fitted column, top to bottom: the key values.
using FittedField = KeyValueName;
inline constexpr int kFittedFieldCount = kKeyValueCount;

// The parameter boxes of the results panel.
inline constexpr int kParameterBoxCount = 4;

// What a fit writes besides the progress boxes. An empty text is a box left empty.
struct FittedColumn {
  std::array<std::string, kFittedFieldCount> Fields;
  std::array<std::string, kParameterBoxCount> Parameters;  // txtParameter(1 .. 4)
  std::array<bool, kParameterBoxCount> ParameterAmber{};   // a degrees-of-freedom parameter at its guard limit
  bool IterationsAmber = false;                            // the search stopped at its iteration limit

  std::string& Field(FittedField f) { return Fields[static_cast<std::size_t>(f)]; }
  const std::string& Field(FittedField f) const { return Fields[static_cast<std::size_t>(f)]; }
};

// The order of the key-value groups within a fitted column's order: its steps without the
// parameter boxes.
constexpr KeyValueOrder KeyValueOrderOf(const FittedOrder& order) {
  KeyValueOrder groups{};
  std::size_t n = 0;
  for (FittedStep step : order) {
    switch (step) {
      case FittedStep::ParameterBoxes: break;
      case FittedStep::Moments: groups[n++] = KeyValueGroup::Moments; break;
      case FittedStep::Quantiles: groups[n++] = KeyValueGroup::Quantiles; break;
      case FittedStep::LowerBound: groups[n++] = KeyValueGroup::LowerBound; break;
      case FittedStep::UpperBound: groups[n++] = KeyValueGroup::UpperBound; break;
    }
  }
  return groups;
}

// Fills `column` for the distribution from the parameter variables, step by step in the
// distribution's order (settings.Order): the parameter boxes (with the chi-squared and
// Fisher limit warnings) and the key values of ComputeKeyValues, the data's mean and
// standard deviation giving the Hosking integration range. Numbers are rounded to three
// figures; the family's constants show as they are ("4.2"); a value that is absent stays
// empty. The quantile functions receive the parameter variables themselves (the gamma QF
// may round the shape and rescale the scale).
// Throws NumericalFailure part-way: the fields written before the failure keep their
// texts, the rest stay as they were.
void WriteFittedColumn(const FitSettings& settings, ParameterValues& parameters, DistributionContext& ctx,
                       const FitData& data, FittedColumn& column);

}  // namespace kalvemir
