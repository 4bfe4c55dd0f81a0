// Kalvemir - the chi-squared test of a fit against the histogram: the "reliability".
#include "fit/reliability.h"

#include <cstddef>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// The chi-squared CDF needs a shape (degrees of freedom) / 2 within the gamma function's range.
constexpr double kLargestHalfDegreesOfFreedom = 141.0;

}  // namespace

ReliabilityTest TestReliability(DistributionContext& ctx, std::span<const int> observed,
                                std::span<const double> expected, double degrees_of_freedom) {
  ReliabilityTest test;
  for (std::size_t j = 0; j < expected.size(); ++j) {
    if (observed[j] > 0 && !(expected[j] > 0.0)) {
      test.Outcome = ReliabilityOutcome::Impossible;
      return test;
    }
  }
  double chi_squared = 0.0;
  for (std::size_t j = 0; j < expected.size(); ++j) {
    if (!(expected[j] > 0.0)) continue;
    const double d = Sub(observed[j], expected[j]);
    chi_squared = Add(chi_squared, Div(Mul(d, d), expected[j]));
  }
  test.ChiSquared = chi_squared;
  if (degrees_of_freedom < 1.0 || degrees_of_freedom / 2.0 > kLargestHalfDegreesOfFreedom) {
    test.Outcome = ReliabilityOutcome::NotTested;
    return test;
  }
  const double f = ChiSquaredCDF(ctx, chi_squared, 0.0, 1.0, degrees_of_freedom);
  test.Reliability = Mul(100.0, Sub(1.0, f));
  return test;
}

}  // namespace kalvemir
