// The penalty functions: the three CDF measures, the quantile sum, the overflow stop and
// the parameters the distribution functions write back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "stats/numerical_failure.h"
#include "fit/penalty.h"

namespace kalvemir {
namespace {

// A sorted sample with its plotting positions j/n.
struct Sample {
  explicit Sample(std::vector<double> values) : sorted(std::move(values)) {
    const int n = static_cast<int>(sorted.size());
    for (int j = 0; j <= n; ++j) levels.push_back(static_cast<double>(j) / n);
  }
  PenaltySample View() const { return {sorted.data(), levels.data(), static_cast<int>(sorted.size())}; }
  std::vector<double> sorted;
  std::vector<double> levels;
};

const DistributionInfo& Uniform() { return Info(DistributionId::Uniform); }
const DistributionInfo& Exponential() { return Info(DistributionId::Exponential); }

TEST(PenaltyTest, AnEmptySampleGivesZeroForEveryMeasure) {
  DistributionContext ctx;
  const PenaltySample empty{nullptr, nullptr, 0};
  double p[4] = {0.0, 1.0};
  for (PenaltyMeasure m : {PenaltyMeasure::QuantileSquares, PenaltyMeasure::CramerVonMises,
                           PenaltyMeasure::AndersonDarling, PenaltyMeasure::KolmogorovSmirnov}) {
    EXPECT_EQ(Penalty(ctx, Uniform(), p, m, empty), 0.0);
  }
}

TEST(PenaltyTest, AStepFitGivesZeroCramerVonMises) {
  // Uniform on [0, 1] at x_i = i/n: F_i = i/n exactly.
  const Sample s({0.25, 0.5, 0.75, 1.0});
  DistributionContext ctx;
  double p[4] = {0.0, 1.0};
  EXPECT_EQ(Penalty(ctx, Uniform(), p, PenaltyMeasure::CramerVonMises, s.View()), 0.0);
}

TEST(PenaltyTest, KolmogorovSmirnovOfOneValueAtTheMedianIsOneHalf) {
  const Sample s({0.5});
  DistributionContext ctx;
  double p[4] = {0.0, 1.0};
  EXPECT_EQ(Penalty(ctx, Uniform(), p, PenaltyMeasure::KolmogorovSmirnov, s.View()), 0.5);
}

TEST(PenaltyTest, TheCdfMeasuresAreTheRawSumsAndTheRawMaximum) {
  // Exponential with Alpha 0, Beta 1: F(x) = 1 - e^-x, computed here independently.
  const Sample s({0.1, 0.4, 0.9, 2.0});
  double cvm = 0.0;
  double ad = 0.0;
  double ks = 0.0;
  for (int i = 1; i <= 4; ++i) {
    const double f = 1.0 - std::exp(-s.sorted[static_cast<std::size_t>(i - 1)]);
    cvm += (i / 4.0 - f) * (i / 4.0 - f);
    ad += (i / 4.0 - f) * (i / 4.0 - f) / (f * (1.0 - f));
    ks = std::max({ks, std::fabs((i - 1) / 4.0 - f), std::fabs(i / 4.0 - f)});
  }
  DistributionContext ctx;
  double p[4] = {0.0, 1.0};
  EXPECT_NEAR(Penalty(ctx, Exponential(), p, PenaltyMeasure::CramerVonMises, s.View()), cvm, 1e-15);
  EXPECT_NEAR(Penalty(ctx, Exponential(), p, PenaltyMeasure::AndersonDarling, s.View()), ad, 1e-14);
  EXPECT_NEAR(Penalty(ctx, Exponential(), p, PenaltyMeasure::KolmogorovSmirnov, s.View()), ks, 1e-15);
}

TEST(PenaltyTest, TheQuantileSideLeavesOutTheTermAtProbabilityOne) {
  // Uniform on [0, 1] matches x_i = i/n for i < n; the closed-form QF gives 0 at
  // probability 1, so including that term would add (1 - 0)^2 = 1.
  const Sample s({0.25, 0.5, 0.75, 1.0});
  DistributionContext ctx;
  double p[4] = {0.0, 1.0};
  EXPECT_EQ(Penalty(ctx, Uniform(), p, PenaltyMeasure::QuantileSquares, s.View()), 0.0);
  // A shifted fit: every one of the three terms is off by 0.5.
  double shifted[4] = {0.5, 1.5};
  EXPECT_EQ(Penalty(ctx, Uniform(), shifted, PenaltyMeasure::QuantileSquares, s.View()), 0.75);
}

TEST(PenaltyTest, AndersonDarlingFailsAtACdfOfExactlyZeroOrOne) {
  DistributionContext ctx;
  double p[4] = {0.0, 1.0};
  const Sample at_lower_bound({0.0, 0.5});
  EXPECT_THROW(Penalty(ctx, Uniform(), p, PenaltyMeasure::AndersonDarling, at_lower_bound.View()),
               NumericalFailure);
  const Sample at_upper_bound({0.5, 1.0});
  EXPECT_THROW(Penalty(ctx, Uniform(), p, PenaltyMeasure::AndersonDarling, at_upper_bound.View()),
               NumericalFailure);
  // The same samples are fine for Cramer-von Mises.
  EXPECT_NO_THROW(Penalty(ctx, Uniform(), p, PenaltyMeasure::CramerVonMises, at_upper_bound.View()));
}

TEST(PenaltyTest, AQuantileTermThatOverflowsFails) {
  // Uniform on [0, 1e300]: the quantiles are near 1e300 and their squares overflow.
  const Sample s({1.0, 2.0, 3.0});
  DistributionContext ctx;
  double p[4] = {0.0, 1e300};
  EXPECT_THROW(Penalty(ctx, Uniform(), p, PenaltyMeasure::QuantileSquares, s.View()), NumericalFailure);
}

// A CDF that raises the overflow flag above 2.5, as the chi-squared series does far in
// its tail, and is x / 10 otherwise.
double FlaggingCdf(DistributionContext& ctx, double x, double*) {
  ctx.OverflowFlag = x > 2.5;
  return x / 10.0;
}

TEST(PenaltyTest, ARaisedOverflowFlagEndsTheSumWithThePartialSum) {
  DistributionInfo info = Uniform();
  info.Cdf = FlaggingCdf;
  const Sample s({1.0, 2.0, 3.0, 4.0});
  DistributionContext ctx;
  double p[4] = {};
  // Terms for x = 1 and x = 2 only: (0.25 - 0.1)^2 + (0.5 - 0.2)^2.
  const double partial = (0.25 - 0.1) * (0.25 - 0.1) + (0.5 - 0.2) * (0.5 - 0.2);
  EXPECT_EQ(Penalty(ctx, info, p, PenaltyMeasure::CramerVonMises, s.View()), partial);
  EXPECT_TRUE(ctx.OverflowFlag);
  // Kolmogorov-Smirnov stops at the same place: the largest gap so far is |0.5 - 0.2|.
  EXPECT_DOUBLE_EQ(Penalty(ctx, info, p, PenaltyMeasure::KolmogorovSmirnov, s.View()), 0.3);
}

TEST(PenaltyTest, TheGeneralisedParetoRepairReachesTheCaller) {
  const Sample s({1.0, 2.0, 3.0});
  DistributionContext ctx;
  double p[4] = {0.0, -2.0, -0.5};  // Alpha, Beta, Delta: both negative, replaced by 1e-4
  Penalty(ctx, Info(DistributionId::GeneralisedPareto), p, PenaltyMeasure::CramerVonMises, s.View());
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[1], 0.0001);
  EXPECT_EQ(p[2], 0.0001);
}

TEST(PenaltyTest, TheGammaShapeRoundingReachesTheCaller) {
  const Sample s({90.0, 100.0, 110.0});
  DistributionContext ctx;
  double p[4] = {0.5, 200.4};  // Beta, Kay: the shape above 140 becomes whole, the mean kept
  Penalty(ctx, Info(DistributionId::Gamma), p, PenaltyMeasure::CramerVonMises, s.View());
  EXPECT_EQ(p[1], 200.0);
  EXPECT_DOUBLE_EQ(p[0] * p[1], 0.5 * 200.4);
}

TEST(PenaltyTest, ACdfOfManyPointsGivesThePenaltyOfOneCallPerPoint) {
  // The normal CDF fills blocks of values; without that form the penalty calls it point by
  // point. Both give the same bits, or the same failure: a zero sigma, a point whose
  // distance from the mean overflows, and Anderson-Darling meeting F = 1 far in the tail.
  const DistributionInfo& blocks = Info(DistributionId::Normal);
  ASSERT_NE(blocks.Cdfs, nullptr);
  DistributionInfo single = blocks;
  single.Cdfs = nullptr;
  std::vector<double> ordinary;
  for (int i = 0; i < 1000; ++i) ordinary.push_back(10.0 + 6.0 * std::sin(i * 0.7));
  std::sort(ordinary.begin(), ordinary.end());
  std::vector<double> overflowing = ordinary;
  overflowing.push_back(1.7e308);
  std::vector<double> far_tail = ordinary;
  far_tail[600] = 11.0;
  far_tail.push_back(100.0);
  std::sort(far_tail.begin(), far_tail.end());
  struct Case {
    std::vector<double> values;
    std::vector<double> parameters;
  };
  const std::vector<Case> cases = {{ordinary, {10.0, 2.0}}, {ordinary, {9.5, 7.25}}, {ordinary, {10.0, 0.0}},
                                   {overflowing, {-1e308, 2.0}}, {far_tail, {10.0, 2.0}}};
  for (const Case& c : cases) {
    const Sample s(c.values);
    for (PenaltyMeasure m :
         {PenaltyMeasure::CramerVonMises, PenaltyMeasure::AndersonDarling, PenaltyMeasure::KolmogorovSmirnov}) {
      std::string failures[2];
      double values[2] = {-1.0, -1.0};
      int k = 0;
      for (const DistributionInfo* info : {&blocks, static_cast<const DistributionInfo*>(&single)}) {
        DistributionContext ctx;
        std::vector<double> p = c.parameters;
        p.resize(4);
        try {
          values[k] = Penalty(ctx, *info, p.data(), m, s.View());
        } catch (const NumericalFailure& e) {
          failures[k] = e.what();
        }
        ++k;
      }
      const std::string what = std::to_string(c.parameters[0]) + " " + std::to_string(c.parameters[1]) +
                               " measure " + std::to_string(static_cast<int>(m));
      EXPECT_EQ(values[0], values[1]) << what;
      EXPECT_EQ(failures[0], failures[1]) << what;
    }
  }
  // The cases fail as described, so the comparison covers failures.
  DistributionContext ctx;
  double zero_sigma[4] = {10.0, 0.0};
  EXPECT_THROW(Penalty(ctx, blocks, zero_sigma, PenaltyMeasure::CramerVonMises, Sample(ordinary).View()),
               NumericalFailure);
  double far[4] = {10.0, 2.0};
  EXPECT_THROW(Penalty(ctx, blocks, far, PenaltyMeasure::AndersonDarling, Sample(far_tail).View()),
               NumericalFailure);
}

}  // namespace
}  // namespace kalvemir
