// Kalvemir - normal-theory confidence half-widths of the bootstrapped statistics.
#include "bootstrap/confidence.h"

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {

// Reads one trial's value of statistic s. The five moments and the extremes come from their own
// arrays; the median and quartiles are centiles 50, 25 and 75. A value outside the twelve
// enumerators returns 0.
double TrialValue(const BootstrapTrials& t, BootStatistic s, std::size_t trial) {
  switch (s) {
    case BootStatistic::Mean: return t.BootMean[trial];
    case BootStatistic::Variance: return t.BootVariance[trial];
    case BootStatistic::StdDev: return t.BootStdDev[trial];
    case BootStatistic::Skewness: return t.BootSkewness[trial];
    case BootStatistic::Kurtosis: return t.BootKurtosis[trial];
    case BootStatistic::Median: return t.Centile(trial, 50);
    case BootStatistic::Quartile1: return t.Centile(trial, 25);
    case BootStatistic::Quartile3: return t.Centile(trial, 75);
    case BootStatistic::Centile1: return t.Centile(trial, 1);
    case BootStatistic::Centile99: return t.Centile(trial, 99);
    case BootStatistic::Minimum: return t.BootMinimum[trial];
    case BootStatistic::Maximum: return t.BootMaximum[trial];
  }
  return 0.0;
}

// The division by 100.0 is in floating point. For c = 95: (1 + 0.95) / 2 = 0.975, which gives
// about 1.96. For c = 90 it gives 0.95, about 1.645.
double ConfidenceFactor(DistributionContext& ctx, int c) {
  return NormalQF(ctx, (1.0 + c / 100.0) / 2.0, 0.0, 1.0);
}

// Each statistic takes two passes: a sum for the mean, then a sum of squared deviations from that
// mean. The result is the sample standard deviation times z. For trial values 1, 2, 3: mean 2,
// squares 2, 2 / (3 - 1) = 1, sd 1, so with z = 1.96 the half-width is 1.96.
std::array<double, kBootStatisticCount> ConfidenceHalfWidths(const BootstrapTrials& trials, double z) {
  const auto count = static_cast<std::size_t>(trials.NumberOfTrials);
  std::array<double, kBootStatisticCount> widths{};
  for (int k = 0; k < kBootStatisticCount; ++k) {
    const auto s = static_cast<BootStatistic>(k);
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum = Add(sum, TrialValue(trials, s, i));
    const double mean = Div(sum, static_cast<double>(count));
    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double d = Sub(TrialValue(trials, s, i), mean);
      squares = Add(squares, Mul(d, d));
    }
    // Dividing by count - 1 rather than count makes this the sample standard deviation. With a
    // single trial the divisor is 0.
    widths[static_cast<std::size_t>(k)] = Mul(Sqrt(Div(squares, static_cast<double>(count) - 1.0)), z);
  }
  return widths;
}

}  // namespace kalvemir
