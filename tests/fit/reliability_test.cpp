// The chi-squared test of a fit: Pearson's sum over the bins the fit expects values in, the
// upper-tail probability, a fit that cannot have produced the data, untestable degrees of
// freedom.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "stats/numerical_failure.h"
#include "fit/reliability.h"

namespace kalvemir {
namespace {

using Outcome = ReliabilityOutcome;

struct ReliabilityCase {
  std::string name;
  std::vector<int> observed;
  std::vector<double> expected;
  double degrees_of_freedom;
  Outcome outcome;
  double chi_squared;
  double reliability;  // percent
  friend void PrintTo(const ReliabilityCase& c, std::ostream* os) { *os << c.name; }
};

// With two degrees of freedom the upper tail is exp(-x / 2), with four (1 + x / 2) exp(-x / 2).
double TailTwo(double x) { return 100.0 * std::exp(-x / 2.0); }
double TailFour(double x) { return 100.0 * (1.0 + x / 2.0) * std::exp(-x / 2.0); }

std::vector<ReliabilityCase> Cases() {
  const double huge_term = std::numeric_limits<double>::denorm_min();
  return {
      {"EveryBinExpected", {3, 5, 2}, {2.0, 4.0, 4.0}, 2.0, Outcome::Tested, 1.75, TailTwo(1.75)},
      {"FourDegrees", {3, 5, 2, 6, 4}, {2.0, 4.0, 4.0, 5.0, 5.0}, 4.0, Outcome::Tested, 1.75 + 0.2 + 0.2,
       TailFour(2.15)},
      // Bins that neither the data nor the fit fill add nothing.
      {"EmptyBinsSkipped", {0, 5, 2, 0}, {0.0, 4.0, 4.0, -0.5}, 2.0, Outcome::Tested, 0.25 + 1.0, TailTwo(1.25)},
      // Values where the fit expects none: the fit cannot have produced the data.
      {"ValuesWhereNoneExpected", {1, 5, 2}, {0.0, 4.0, 4.0}, 2.0, Outcome::Impossible, 0.0, 0.0},
      {"ValuesWhereFewerThanNoneExpected", {3, 5, 1}, {2.0, 4.0, -1e-12}, 2.0, Outcome::Impossible, 0.0, 0.0},
      // That check comes first: before the degrees of freedom and before any term.
      {"ImpossibleBeforeTheDegreesOfFreedom", {1, 5}, {0.0, 6.0}, 0.0, Outcome::Impossible, 0.0, 0.0},
      {"ImpossibleBeforeAnOverflowingTerm", {5, 1}, {huge_term, 0.0}, 2.0, Outcome::Impossible, 0.0, 0.0},
      // The sum is formed, the CDF not called.
      {"TooFewDegrees", {3, 5, 2}, {2.0, 4.0, 4.0}, 0.5, Outcome::NotTested, 1.75, 0.0},
      {"TooManyDegrees", {3, 5, 2}, {2.0, 4.0, 4.0}, 284.0, Outcome::NotTested, 1.75, 0.0},
  };
}

class ReliabilityTestCase : public ::testing::TestWithParam<ReliabilityCase> {};

TEST_P(ReliabilityTestCase, GivesTheOutcomeTheSumAndTheTail) {
  const ReliabilityCase& c = GetParam();
  DistributionContext ctx;
  const ReliabilityTest test = TestReliability(ctx, c.observed, c.expected, c.degrees_of_freedom);
  EXPECT_EQ(test.Outcome, c.outcome);
  EXPECT_DOUBLE_EQ(test.ChiSquared, c.chi_squared);
  // The chi-squared series stops at a relative term of 1e-11.
  EXPECT_NEAR(test.Reliability, c.reliability, 1e-9 * 100.0);
  EXPECT_FALSE(ctx.OverflowFlag);
}

INSTANTIATE_TEST_SUITE_P(Table, ReliabilityTestCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReliabilityCase>& info) { return info.param.name; });

TEST(Reliability, AnOverflowingTermFails) {
  DistributionContext ctx;
  const std::vector<int> observed = {5};
  const std::vector<double> expected = {std::numeric_limits<double>::denorm_min()};
  EXPECT_THROW(TestReliability(ctx, observed, expected, 2.0), NumericalFailure);
}

TEST(Reliability, APerfectFitIsAHundredPerCent) {
  DistributionContext ctx;
  const std::vector<int> observed = {4, 9, 4};
  const std::vector<double> expected = {4.0, 9.0, 4.0};
  const ReliabilityTest test = TestReliability(ctx, observed, expected, 1.0);
  EXPECT_EQ(test.ChiSquared, 0.0);
  EXPECT_EQ(test.Reliability, 100.0);
}

}  // namespace
}  // namespace kalvemir
