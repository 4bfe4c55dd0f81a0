// Kalvemir - normal-theory confidence half-widths of the bootstrapped statistics.
#pragma once

#include <array>
#include <cstddef>

#include "bootstrap/resampling.h"
#include "distributions/distribution_context.h"

namespace kalvemir {

// The bootstrapped statistics in the order their confidence boxes are filled.
enum class BootStatistic {
  Mean, Variance, StdDev, Skewness, Kurtosis, Median, Quartile1, Quartile3, Centile1, Centile99, Minimum, Maximum
};
inline constexpr int kBootStatisticCount = 12;

// The value of statistic `s` in trial element `trial` (the median is centile 50, the
// quartiles centiles 25 and 75).
double TrialValue(const BootstrapTrials& trials, BootStatistic s, std::size_t trial);

// The two-sided normal factor of a confidence level of c percent:
// NormalQF((1 + c / 100) / 2) with mean 0 and standard deviation 1 (1.96 for 95).
// Throws NumericalFailure.
double ConfidenceFactor(DistributionContext& ctx, int c);

// For each statistic, in BootStatistic order: z times the standard deviation of its
// trial values, sd = sqrt(sum of (S_i - mean)^2 / (T - 1)) with mean = (sum of S_i) / T
// (the sum, then one division). At least two trials. Throws NumericalFailure when a sum
// leaves the double range.
std::array<double, kBootStatisticCount> ConfidenceHalfWidths(const BootstrapTrials& trials, double z);

}  // namespace kalvemir
