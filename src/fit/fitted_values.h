// Kalvemir - the fitted column: parameter boxes, key values, quantiles and bounds.
#pragma once

#include <array>
#include <string>

#include "distributions/distribution_context.h"
#include "fit/fit_settings.h"

namespace kalvemir {

// The twelve rows of the fitted column, top to bottom.
enum class FittedField {
  Mean, StdDev, Variance, Skewness, Kurtosis, Median, Quartile1, Quartile3, Centile1, Centile99, Xmin, Xmax
};
inline constexpr int kFittedFieldCount = 12;

// What a fit writes besides the progress boxes. An empty text is a box left empty.
struct FittedColumn {
  std::array<std::string, kFittedFieldCount> Fields;
  std::array<std::string, 4> Parameters;      // txtParameter(1 .. 4)
  std::array<bool, 4> ParameterAmber{};       // a degrees-of-freedom parameter at its guard limit
  bool IterationsAmber = false;               // the search stopped at its iteration limit

  std::string& Field(FittedField f) { return Fields[static_cast<std::size_t>(f)]; }
  const std::string& Field(FittedField f) const { return Fields[static_cast<std::size_t>(f)]; }
};

// Fills `column` for the distribution from the parameter variables, step by step in the
// distribution's display order: parameter boxes (with the chi-squared and Fisher limit
// warnings), key values (closed forms, or raw moments for Weibull-III, Frechet, Pareto-III,
// paralogistic, Burr-XII, Fisher and Hosking), the quantiles QF(0.5), QF(0.25), QF(0.75),
// QF(0.01), QF(0.99) in that order, and the bounds. Numbers are rounded to three figures;
// a value whose condition fails stays empty. The quantile functions receive the parameter
// variables themselves (the gamma QF may round the shape and rescale the scale).
// Throws NumericalFailure part-way: the fields written before the failure keep their
// texts, the rest stay as they were.
void WriteFittedColumn(const FitSettings& settings, ParameterValues& parameters, DistributionContext& ctx,
                       const FitData& data, FittedColumn& column);

}  // namespace kalvemir
