// Kalvemir - the chi-squared test of a fit against the histogram: the "reliability".
#pragma once

#include <span>

#include "distributions/distribution_context.h"

namespace kalvemir {

enum class ReliabilityOutcome {
  Tested,      // ChiSquared and Reliability hold the test's result
  Impossible,  // a bin holds values where the fit expects none (an expected count of 0 or
               // less): the fit cannot have produced the data. Reliability is 0; neither the
               // sum nor the chi-squared CDF is formed
  NotTested,   // degrees of freedom below 1, or half of them beyond the gamma function's
               // range: ChiSquared is formed, the CDF is not called
};

struct ReliabilityTest {
  ReliabilityOutcome Outcome = ReliabilityOutcome::Tested;
  // Pearson's statistic: the sum of (observed - expected)^2 / expected over the bins with a
  // positive expected count, in bin order (bins the fit and the data both leave empty add
  // nothing).
  double ChiSquared = 0.0;
  // 100 x (1 - ChiSquaredCDF(ChiSquared; 0, 1, degrees of freedom)), in percent. When the
  // CDF's series overflowed, ctx.OverflowFlag is left raised and this is no probability.
  double Reliability = 0.0;
};

// Tests the observed bin counts against the counts the fitted distribution expects (the same
// number of bins in both) with `degrees_of_freedom` (the bins less the fitted parameters).
// Throws NumericalFailure when a term, the sum or the chi-squared CDF fails.
ReliabilityTest TestReliability(DistributionContext& ctx, std::span<const int> observed,
                                std::span<const double> expected, double degrees_of_freedom);

}  // namespace kalvemir
