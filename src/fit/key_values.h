// Kalvemir - the key values of a distribution from its parameters: moments, quantiles and
// the bounds of its support, as plain numbers.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "distributions/parameters.h"

namespace kalvemir {

// The twelve key values, in the order of the results column, top to bottom. Xmin and
// Xmax are the lower and upper bounds of the support.
enum class KeyValueName {
  Mean, StdDev, Variance, Skewness, Kurtosis, Median, Quartile1, Quartile3, Centile1, Centile99, Xmin, Xmax
};
inline constexpr int kKeyValueCount = 12;

// Why a key value has no number.
enum class Absence {
  Abandoned,  // a numerical failure stopped the calculation before this value was formed
  Undefined,  // the moment does not exist for these parameters (a shape beyond its limit,
              // a raw moment that is 0 or beyond the gamma function's range, a variance
              // that is not positive)
  Cancelled,  // the subtraction of raw moments cancelled the three figures it would show
  Unbounded,  // the support is unbounded on this side
  NotShown,   // the support starts at Alpha, but the fit leaves its lower bound empty
};

struct KeyValue {
  bool Present = false;
  double Value = 0.0;   // when Present: finite
  bool Exact = false;   // when Present: a constant of the family ("4.2"), shown as it is
  Absence Reason = Absence::Abandoned;  // when not Present
};

// The groups of key values, each evaluated as a whole: the order of the groups decides
// which are formed when a numerical failure stops the calculation part-way, which
// messages the gamma function gives in which order, and which parameter values a
// group sees after the gamma quantile function has rounded the shape.
enum class KeyValueGroup { Moments, Quantiles, LowerBound, UpperBound };
inline constexpr int kKeyValueGroupCount = 4;
using KeyValueOrder = std::array<KeyValueGroup, kKeyValueGroupCount>;

// True when every group appears exactly once.
constexpr bool IsValidKeyValueOrder(const KeyValueOrder& order) {
  for (int g = 0; g < kKeyValueGroupCount; ++g) {
    int seen = 0;
    for (KeyValueGroup step : order) seen += static_cast<int>(step) == g ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}

// The Hosking moments are integrated numerically over Centre +- 50 Spread (the sample
// mean and standard deviation); no other distribution reads this.
struct IntegrationRange {
  double Centre = 0.0;
  double Spread = 0.0;
};

struct KeyValues {
  std::array<KeyValue, kKeyValueCount> Values;
  bool Failed = false;         // a numerical failure stopped the calculation
  KeyValueGroup FailedGroup{};  // when Failed: the group it stopped in; later groups were not started
  std::string Failure;         // when Failed: what failed

  KeyValue& operator[](KeyValueName v) { return Values[static_cast<std::size_t>(v)]; }
  const KeyValue& operator[](KeyValueName v) const { return Values[static_cast<std::size_t>(v)]; }
};

// The key values of distribution `id` with the given parameter values, group by group in
// `order` (which must be valid). Moments come from closed forms, or from raw moments for
// Weibull-III, Frechet, Pareto-III, paralogistic, Burr-XII, Fisher and Hosking; the
// quantiles are QF(0.5), QF(0.25), QF(0.75), QF(0.01), QF(0.99) in that order, through
// the catalogue's quantile functions, which read ctx (the data mean starts the numerical
// inversions) and may write adjusted values back into `parameters` (the gamma QF rounds
// a large shape and rescales the scale). Gamma-function messages go to ctx.Messages.
// Never throws NumericalFailure: a failure ends the calculation, keeps the values formed
// before it and reports where it stopped; the values not formed are Abandoned.
KeyValues ComputeKeyValues(DistributionId id, ParameterValues& parameters, DistributionContext& ctx,
                           const IntegrationRange& range, const KeyValueOrder& order);

}  // namespace kalvemir
