// Confidence half-widths: the normal factor and the spread of each statistic.
#include "bootstrap/confidence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Two trials with hand-picked values: each statistic's half-width is z x |a - b| / sqrt(2).
BootstrapTrials TwoTrials() {
  BootstrapTrials t;
  t.NumberOfTrials = 2;
  t.BootMean = {4.0, 3.4};
  t.BootVariance = {12.5, 14.3};
  t.BootStdDev = {1.0, 1.0};
  t.BootSkewness = {-1.0, 1.0};
  t.BootKurtosis = {3.0, 5.0};
  t.BootMinimum = {1.0, 1.0};
  t.BootMaximum = {10.0, 10.0};
  t.BootCentiles.assign(200, 0.0);
  for (int p = 1; p <= 100; ++p) {
    t.BootCentiles[static_cast<std::size_t>(p - 1)] = p;
    t.BootCentiles[static_cast<std::size_t>(100 + p - 1)] = 2.0 * p;
  }
  return t;
}

TEST(ConfidenceTest, FactorIsTheProgramsNormalQuantile) {
  DistributionContext ctx;
  // The exact quantiles; the search stops within 1e-6 of the probability, which is
  // up to 1e-6 / density(z) in z, and the error function adds its own 1.5e-7.
  EXPECT_NEAR(ConfidenceFactor(ctx, 95), 1.9599640, 3e-5);
  EXPECT_NEAR(ConfidenceFactor(ctx, 50), 0.6744898, 1e-5);
  EXPECT_NEAR(ConfidenceFactor(ctx, 99), 2.5758293, 1e-4);
  EXPECT_NEAR(ConfidenceFactor(ctx, 1), 0.0125335, 1e-5);
}

TEST(ConfidenceTest, HalfWidthsOfTwoTrials) {
  const std::array<double, kBootStatisticCount> w = ConfidenceHalfWidths(TwoTrials(), 2.0);
  const auto at = [&](BootStatistic s) { return w[static_cast<std::size_t>(s)]; };
  const double root2 = std::sqrt(2.0);
  EXPECT_NEAR(at(BootStatistic::Mean), 2.0 * 0.6 / root2, 1e-14);
  EXPECT_NEAR(at(BootStatistic::Variance), 2.0 * 1.8 / root2, 1e-13);
  EXPECT_EQ(at(BootStatistic::StdDev), 0.0) << "identical trial values";
  EXPECT_NEAR(at(BootStatistic::Skewness), 2.0 * 2.0 / root2, 1e-14);
  EXPECT_NEAR(at(BootStatistic::Kurtosis), 2.0 * 2.0 / root2, 1e-14);
  EXPECT_NEAR(at(BootStatistic::Median), 2.0 * 50.0 / root2, 1e-12);
  EXPECT_NEAR(at(BootStatistic::Quartile1), 2.0 * 25.0 / root2, 1e-12);
  EXPECT_NEAR(at(BootStatistic::Quartile3), 2.0 * 75.0 / root2, 1e-12);
  EXPECT_NEAR(at(BootStatistic::Centile1), 2.0 * 1.0 / root2, 1e-14);
  EXPECT_NEAR(at(BootStatistic::Centile99), 2.0 * 99.0 / root2, 1e-12);
  EXPECT_EQ(at(BootStatistic::Minimum), 0.0);
  EXPECT_EQ(at(BootStatistic::Maximum), 0.0);
}

TEST(ConfidenceTest, TrialValuesBeyondTheDoubleRangeFail) {
  BootstrapTrials t = TwoTrials();
  t.BootMean = {1e308, 1e308};
  EXPECT_THROW(ConfidenceHalfWidths(t, 1.96), NumericalFailure);
}

}  // namespace
}  // namespace kalvemir
