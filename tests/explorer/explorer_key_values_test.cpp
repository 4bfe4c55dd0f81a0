// The explorer's key values: closed forms, raw moments with their conditions, the
// single-precision thresholds, fixed texts, the Hosking integration, cancelled values
// and failures. Expected texts are the textbook moments evaluated with mpmath
// (tools/reference_explorer.py) or by hand, rounded to three figures.
#include "explorer/explorer_key_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kalvemir {
namespace {

using Id = DistributionId;

struct Case {
  Id id;
  ShownParameters p;
  std::vector<std::string> texts;  // mean, sd, skewness, kurtosis
  const char* what;
};

std::vector<std::string> Texts(const ExplorerKeyValues& k) { return {k.Mean, k.StdDev, k.Skewness, k.Kurtosis}; }

ExplorerKeyValues Keys(Id id, ShownParameters p) {
  DistributionContext ctx;
  return ComputeExplorerKeyValues(ctx, id, p);
}

TEST(ExplorerKeyValuesTest, ValuesAsDisplayed) {
  const Case cases[] = {
      {Id::Normal, {0, 2, 0, 0}, {"0", "2", "0", "3"}, "normal at its set-up"},
      {Id::Uniform, {0.25, 0.75, 0, 0}, {"0.5", "0.144", "0", "1.8"}, "uniform"},
      {Id::Triangular, {0.2, 0.5, 0.8, 0}, {"0.5", "0.122", "0", "2.4"}, "symmetric triangular: skewness exactly 0"},
      {Id::Triangular, {0.2, 0.5, 0.8005, 0}, {"0.5", "0.123", "0", "2.4"}, "skewness below 0.001 shows 0"},
      {Id::Triangular, {0.2, 0.5, 0.8007, 0}, {"0.5", "0.123", "0.00114", "2.4"}, "skewness above 0.001"},
      {Id::Triangular, {0.2, 0.5, 0.79, 0}, {"0.497", "0.12", "-0.0166", "2.4"}, "negative skewness"},
      {Id::Exponential, {0, 1, 0, 0}, {"1", "1", "2", "9"}, "exponential"},
      {Id::ChiSquared, {0, 0.5, 2, 0}, {"1", "1", "2", "9"}, "chi-squared"},
      {Id::Gamma, {0.5, 1, 0, 0}, {"0.5", "0.5", "2", "9"}, "gamma"},
      {Id::AsymmetricLaplace, {0, 2, 1, 0}, {"0", "2.83", "0", "6"}, "symmetric Laplace"},
      {Id::Fisher, {0, 1, 5, 5}, {"1.67", "2.98", "", ""}, "Fisher with f2 <= 6"},
      {Id::Fisher, {0, 1, 5, 10}, {"1.25", "1.16", "3.87", "53.9"}, "Fisher with f2 = 10"},
      {Id::GEV, {0, 2, 0.5, 0}, {"3.09", "", "", ""}, "GEV: 0.5 is not below 1/2"},
      {Id::GEV, {0, 2, 0.2, 0}, {"1.64", "3.66", "3.54", "48.1"}, "GEV at 0.2"},
      {Id::GEV, {0, 1, -0.3, 0}, {"0.342", "0.989", "-0.0687", "2.71"}, "GEV with a negative d"},
      {Id::GEV, {0, 1, 0.333, 0}, {"1.06", "2.75", "1290", ""}, "0.333 is below 1/3 in single precision"},
      {Id::GeneralisedPareto, {0, 1, 0.333, 0}, {"1.5", "2.59", "1540", ""}, "generalised Pareto at 0.333"},
      {Id::GeneralisedPareto, {0, 1, 0.25, 0}, {"1.33", "1.89", "7.07", ""}, "0.25 is not below 1/4"},
      {Id::Pareto3, {0, 1.25, 8, 0}, {"1.28", "0.3", "1.22", "8.34"}, "Pareto-III at its set-up"},
      {Id::Pareto3, {0, 1, 3.5, 0}, {"1.15", "0.723", "7.64", ""}, "Pareto-III with d <= 4"},
      {Id::Weibull3, {0, 0.5, 5, 0}, {"0.459", "0.105", "-0.254", "2.88"}, "Weibull-III at its set-up"},
      {Id::Weibull3, {0, 0.5, 0.9, 0}, {"", "", "", ""}, "Weibull-III moments need d > i"},
      {Id::Burr12, {2.5, 3, 2, 7.5}, {"5.18", "0.52", "0.239", "3.79"}, "Burr-XII at its set-up"},
      {Id::Burr12, {0, 1, 1, 1}, {"", "", "", ""}, "Burr-XII: m1 needs 1 < d1 d2"},
      {Id::Frechet, {0, 1, 5.78, 0}, {"1.14", "0.298", "2.92", "27.4"}, "Frechet at its set-up"},
      {Id::Frechet, {0, 1, 2.5, 0}, {"1.49", "1.54", "", ""}, "Frechet with d <= 3"},
      {Id::Frechet, {0, 1, 0, 0}, {"", "", "", ""}, "Frechet with d = 0"},
      {Id::Paralogistic, {0, 1, 1.5, 0}, {"1.15", "2.48", "", ""}, "paralogistic: sqrt 2 < 1.5 < sqrt 3"},
      {Id::Qexponential, {1, 1, 0, 0}, {"1", "1", "2", "9"}, "q-exponential at q = 1"},
      {Id::Qexponential, {1.33, 1, 0, 0}, {"2.94", "24.1", "", ""}, "1.33 is below 4/3"},
      {Id::Qexponential, {1.19, 1, 0, 0}, {"1.61", "2.21", "6.07", "291"}, "all four below 6/5"},
      {Id::Qexponential, {1.2, 1, 0, 0}, {"1.67", "2.36", "7.07", ""}, "1.2 is not below 6/5"},
      {Id::Logistic, {0, 1.5, 0, 0}, {"0", "2.72", "0", "4.2"}, "logistic"},
      {Id::Lognormal, {1.5, 0.7, 0, 0}, {"5.73", "4.55", "2.89", "20.8"}, "lognormal at its set-up"},
      {Id::Hosking, {0, 0.75, 0, 0}, {"0.433", "0.962", "1.14", "5.4"}, "Hosking near the Gumbel law"},
      // Beta(2, 2): 1/2, sqrt(4 / 16 / 5), 0, 15/7.
      {Id::Beta1, {2, 2, 0, 0}, {"0.5", "0.224", "0", "2.14"}, "beta-1"},
  };
  for (const Case& c : cases) {
    const ExplorerKeyValues k = Keys(c.id, c.p);
    EXPECT_EQ(Texts(k), c.texts) << c.what;
    EXPECT_FALSE(k.Failed) << c.what;
  }
}

TEST(ExplorerKeyValuesTest, ExponentialMeanIsNotRounded) {
  EXPECT_EQ(Keys(Id::Exponential, {1.23, 0.456, 0, 0}).Mean, "1.686");
  // The standard deviation is rounded as usual.
  EXPECT_EQ(Keys(Id::Exponential, {0, 1.23456, 0, 0}).StdDev, "1.23");
  EXPECT_EQ(Keys(Id::Exponential, {0, 1.23456, 0, 0}).Mean, "1.23456");
}

TEST(ExplorerKeyValuesTest, CancelledRawMomentValuesStayEmpty) {
  // Weibull-III far from its origin relative to its spread: the term sums of the central
  // moments exceed them by 1.2e6, 2.5e9 and 9.7e11 at d = 1000 (only the kurtosis is
  // lost), by 1.2e8, 2.5e12, 9.6e15 at d = 10^4, and by 1.2e12 at d = 10^6, where the
  // variance is lost with everything after it. Values from mpmath: sd 0.00128 and
  // skewness -1.13 at d = 1000, sd 0.000128 at d = 10^4.
  EXPECT_EQ(Texts(Keys(Id::Weibull3, {0, 1, 1000, 0})), (std::vector<std::string>{"0.999", "0.00128", "-1.13", ""}));
  EXPECT_EQ(Texts(Keys(Id::Weibull3, {0, 1, 1e4, 0})), (std::vector<std::string>{"1", "0.000128", "", ""}));
  EXPECT_EQ(Texts(Keys(Id::Weibull3, {0, 1, 1e6, 0})), (std::vector<std::string>{"1", "", "", ""}));
}

TEST(ExplorerKeyValuesTest, HoskingIntegratesOverAFixedRange) {
  DistributionContext ctx;
  // Near the Gumbel law with b = 0.75: m1 = 0.75 x 0.5772 (Euler's constant), and the
  // variance (0.75 pi)^2 / 6; the integral runs over [-250, 250] whatever the scale.
  const RawMoments m = HoskingExplorerMoments(ctx, 0, 0.75, 0, 0);
  EXPECT_NEAR(m[0], 0.75 * 0.5772156649, 1e-4);
  EXPECT_NEAR(m[1] - m[0] * m[0], std::pow(0.75 * 3.14159265358979, 2) / 6.0, 1e-3);
  // A law located beyond 250 has no mass inside the range: no value exists.
  EXPECT_EQ(Texts(Keys(Id::Hosking, {400, 1, 0.5, 0.5})), (std::vector<std::string>{"", "", "", ""}));
}

TEST(ExplorerKeyValuesTest, FailureKeepsTheValuesWrittenBeforeIt) {
  // Fisher with f1 = 0: the mean, then the standard deviation divides by f1.
  const ExplorerKeyValues fisher = Keys(Id::Fisher, {0, 1, 0, 10});
  EXPECT_TRUE(fisher.Failed);
  EXPECT_EQ(Texts(fisher), (std::vector<std::string>{"1.25", "", "", ""}));
  // GEV with d = 0 divides by it in the mean.
  const ExplorerKeyValues gev = Keys(Id::GEV, {0, 1, 0, 0});
  EXPECT_TRUE(gev.Failed);
  EXPECT_EQ(Texts(gev), (std::vector<std::string>{"", "", "", ""}));
}

}  // namespace
}  // namespace kalvemir
