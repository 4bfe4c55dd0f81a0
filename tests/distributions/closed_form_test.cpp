// Kalvemir tests - the closed-form CDFs and QFs: support ends, in/out repair, failures.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "distributions/catalogue.h"
#include "distributions/distribution_functions.h"
#include "distributions/distribution_test_support.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Reads the catalogue's QfInverted flag; the loop below skips such cases and checks only the other
// quantile functions.
bool IsInvertedQf(DistributionId id) { return Info(id).QfInverted; }

TEST(ClosedFormQf, ZeroOutsideTheOpenUnitInterval) {
  DistributionContext ctx;
  for (const test::TypicalCase& c : test::TypicalCases()) {
    if (IsInvertedQf(c.id)) continue;
    // Both ends 0 and 1 count as outside, so F = 0 gives 0 rather than the lower end of the
    // support, and far values such as ±1e300 must not reach any arithmetic.
    for (double F : {0.0, 1.0, -0.5, 2.0, -1e300, 1e300}) {
      EXPECT_EQ(test::CallQf(ctx, c.id, F, c.parameters), 0.0) << c.name << " F = " << F;
    }
  }
  // Uniform on [2, 5] at F = 0 still gives 0, not Xmin = 2.
  EXPECT_EQ(UniformQF(ctx, 0.0, 2.0, 5.0), 0.0);
  // Even parameters that would fail inside (0, 1) give 0 there.
  EXPECT_EQ(QexponentialQF(ctx, 1.0, 1.0, 2.0), 0.0);
  // The same parameters as the line above fail once F = 0.5 lies inside (0, 1).
  EXPECT_THROW(QexponentialQF(ctx, 0.5, 1.0, 2.0), NumericalFailure);
}

TEST(ClosedFormCdf, ValuesAtSupportEnds) {
  DistributionContext ctx;
  // Each CDF returns exactly 0 at its lower support end, with no rounding left over.
  EXPECT_EQ(ExponentialCDF(ctx, 3.0, 3.0, 2.0), 0.0);
  // Alpha = 3, Beta = 2: (5 - 3) / 2 = 1, so the value is 1 - e^-1.
  EXPECT_NEAR(ExponentialCDF(ctx, 5.0, 3.0, 2.0), 1.0 - std::exp(-1.0), 1e-15);
  EXPECT_EQ(UniformCDF(ctx, 2.0, 2.0, 5.0), 0.0);
  // The upper end is inclusive: x = Xmax gives exactly 1, and so does anything above it.
  EXPECT_EQ(UniformCDF(ctx, 5.0, 2.0, 5.0), 1.0);
  EXPECT_EQ(UniformCDF(ctx, 1.0, 2.0, 5.0), 0.0);
  EXPECT_EQ(UniformCDF(ctx, 6.0, 2.0, 5.0), 1.0);
  // At the mode, (1 - 0)^2 / ((4 - 0)(1 - 0)) = 0.25.
  EXPECT_NEAR(TriangularCDF(ctx, 1.0, 0.0, 1.0, 4.0), 0.25, 1e-15);
  EXPECT_EQ(TriangularCDF(ctx, -1.0, 0.0, 1.0, 4.0), 0.0);
  EXPECT_EQ(TriangularCDF(ctx, 4.5, 0.0, 1.0, 4.0), 1.0);
  EXPECT_EQ(Weibull3CDF(ctx, 1.0, 1.0, 2.0, 1.7), 0.0);
  EXPECT_EQ(Burr12CDF(ctx, 1.0, 1.0, 2.0, 1.5, 3.0), 0.0);
  EXPECT_EQ(Pareto3CDF(ctx, 0.5, 1.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(ParalogisticCDF(ctx, 0.0, 0.0, 1.0, 2.0), 0.0);
  EXPECT_EQ(FrechetCDF(ctx, 0.0, 0.0, 1.0, 2.0), 0.0);
  EXPECT_EQ(LognormalCDF(ctx, 0.0, 1.0, 0.5), 0.0);
  EXPECT_EQ(QexponentialCDF(ctx, 0.0, 1.3, 2.0), 0.0);
}

TEST(ClosedFormCdf, SupportTestComesBeforeAnyArithmetic) {
  DistributionContext ctx;
  // A zero scale is harmless outside the support and fails inside it.
  EXPECT_EQ(ExponentialCDF(ctx, 1.0, 1.0, 0.0), 0.0);
  // The same zero scale throws once x = 2 lies above Alpha = 1.
  EXPECT_THROW(ExponentialCDF(ctx, 2.0, 1.0, 0.0), NumericalFailure);
  EXPECT_EQ(Weibull3CDF(ctx, 0.5, 1.0, 0.0, 2.0), 0.0);
  EXPECT_THROW(Weibull3CDF(ctx, 1.5, 1.0, 0.0, 2.0), NumericalFailure);
  // A zero range: below and above are fine, the single point divides by zero.
  EXPECT_EQ(UniformCDF(ctx, 1.0, 2.0, 2.0), 0.0);
  // At x = 2 with Xmin = Xmax = 2, the CDF computes (x - Xmin) / (Xmax - Xmin) = 0 / 0.
  EXPECT_THROW(UniformCDF(ctx, 2.0, 2.0, 2.0), NumericalFailure);
}

TEST(ClosedFormCdf, NumericalFailuresOfImpossibleParameters) {
  DistributionContext ctx;
  EXPECT_THROW(NormalCDF(ctx, 1.0, 0.0, 0.0), NumericalFailure);               // zero scale
  EXPECT_THROW(Burr12CDF(ctx, 2.0, 1.0, -1.0, 1.5, 2.5), NumericalFailure);    // (-1)^2.5
  EXPECT_THROW(HoskingCDF(ctx, 0.5, 0.0, 1.0, 0.0, 0.5), NumericalFailure);    // Delta1 = 0 inside
  EXPECT_THROW(HoskingCDF(ctx, 0.5, 0.0, 1.0, 0.3, 0.0), NumericalFailure);    // Delta2 = 0 inside
  EXPECT_THROW(LogisticCDF(ctx, -1000.0, 0.0, 1.0), NumericalFailure);         // exp overflows
  EXPECT_THROW(TriangularCDF(ctx, 1.0, 1.0, 1.0, 3.0), NumericalFailure);      // Xmode = Xmin
}

TEST(AsymmetricLaplace, ValueAtTheModeUsesTheUpperBranch) {
  DistributionContext ctx;
  for (double delta : {0.5, 1.0, 1.6}) {
    // At x = Alpha the upper branch is taken: delta = 0.5 gives 1 - 1/1.25 = 0.2, and delta = 1
    // gives 0.5.
    EXPECT_NEAR(AsymmetricLaplaceCDF(ctx, 2.0, 2.0, 1.5, delta), 1.0 - 1.0 / (delta * delta + 1.0), 1e-15);
  }
  EXPECT_NEAR(AsymmetricLaplaceCDF(ctx, 0.0, 0.0, 1.0, 1.0), 0.5, 1e-15);
}

TEST(AsymmetricLaplace, QfSwitchesBranchAtTheMode) {
  DistributionContext ctx;
  const double alpha = 1.0, beta = 2.0, delta = 0.7;
  // 0.49 / 1.49 ≈ 0.329 is the CDF value at the mode Alpha.
  const double switch_f = delta * delta / (delta * delta + 1.0);
  EXPECT_NEAR(AsymmetricLaplaceQF(ctx, switch_f, alpha, beta, delta), alpha, 1e-12);
  for (double F : {switch_f - 1e-6, switch_f - 0.2, switch_f + 1e-6, switch_f + 0.3}) {
    const double x = AsymmetricLaplaceQF(ctx, F, alpha, beta, delta);
    // The quantile lies below the mode exactly when F lies below switch_f, on both sides of the
    // switch.
    EXPECT_EQ(x < alpha, F < switch_f) << F;
    // Round trip: the CDF of each quantile returns F to within 1e-13.
    EXPECT_NEAR(AsymmetricLaplaceCDF(ctx, x, alpha, beta, delta), F, 1e-13) << F;
  }
}

TEST(GEV, BoundedAndLowerBoundedSupports) {
  DistributionContext ctx;
  // Delta = -0.5: upper end at 2, and exp(-(1 - 0.5 X)^2) below it.
  for (double X : {2.0, 2.5, 100.0}) EXPECT_EQ(GEVCDF(ctx, X, 0.0, 1.0, -0.5), 1.0) << X;
  for (double X : {-3.0, 0.0, 1.0, 1.9}) {
    EXPECT_NEAR(GEVCDF(ctx, X, 0.0, 1.0, -0.5), std::exp(-std::pow(1.0 - 0.5 * X, 2.0)), 1e-15) << X;
  }
  // Delta = 0.5: lower end at -2.
  for (double X : {-2.0, -2.5, -100.0}) EXPECT_EQ(GEVCDF(ctx, X, 0.0, 1.0, 0.5), 0.0) << X;
  // Just above the lower end at -2 the CDF is already positive.
  EXPECT_GT(GEVCDF(ctx, -1.9, 0.0, 1.0, 0.5), 0.0);
}

TEST(GeneralisedPareto, CdfRepairsNegativeShapeAboveAlphaOnly) {
  DistributionContext ctx;
  double beta = 1.5, delta = -0.2;
  // Beta and Delta are passed by reference, and x = 2 lies above Alpha, so the negative shape is
  // rewritten in place.
  const double value = GeneralisedParetoCDF(ctx, 2.0, 0.0, beta, delta);
  EXPECT_EQ(delta, 0.0001);
  EXPECT_EQ(beta, 1.5);
  double beta_ref = 1.5, delta_ref = 0.0001;
  // The repaired call gives exactly what a call made directly with Delta = 0.0001 gives.
  EXPECT_EQ(value, GeneralisedParetoCDF(ctx, 2.0, 0.0, beta_ref, delta_ref));
  EXPECT_NEAR(value, 1.0 - std::pow(1.0 + 0.0001 * 2.0 / 1.5, -1.0 / 0.0001), 1e-12);

  double beta_below = 1.5, delta_below = -0.2;
  // At x = Alpha the CDF returns 0 before any repair, so delta_below keeps -0.2.
  EXPECT_EQ(GeneralisedParetoCDF(ctx, 0.0, 0.0, beta_below, delta_below), 0.0);
  EXPECT_EQ(delta_below, -0.2);

  double negative_beta = -3.0, shape = 0.3;
  GeneralisedParetoCDF(ctx, 1.0, 0.0, negative_beta, shape);
  // A negative scale is also rewritten to 0.0001, while the valid shape is left as it is.
  EXPECT_EQ(negative_beta, 0.0001);
  EXPECT_EQ(shape, 0.3);
}

TEST(GeneralisedPareto, QfServesTheBoundedCaseWithoutRepair) {
  DistributionContext ctx;
  // Delta = -0.5: upper end Alpha - Beta / Delta = 2.
  EXPECT_NEAR(GeneralisedParetoQF(ctx, 0.75, 0.0, 1.0, -0.5), -2.0 * (std::pow(0.25, 0.5) - 1.0), 1e-15);
  // With Delta = 0 the logarithmic form runs: 1 - 2 ln 0.5 ≈ 2.386.
  EXPECT_NEAR(GeneralisedParetoQF(ctx, 0.5, 1.0, 2.0, 0.0), 1.0 - 2.0 * std::log(0.5), 1e-15);
}

TEST(Hosking, BoundsOfTheSupport) {
  DistributionContext ctx;
  // Delta1 = 0.2, Delta2 = 0.5: L = (1 - 0.5^-0.2) / 0.2, U = 1 / 0.2.
  const double lower = (1.0 - std::pow(2.0, 0.2)) / 0.2;
  const HoskingBounds bounds = HoskingSupport(0.0, 1.0, 0.2, 0.5);
  EXPECT_NEAR(bounds.Lower, -0.74349177, 1e-8);
  EXPECT_NEAR(bounds.Lower, lower, 1e-15);
  EXPECT_NEAR(bounds.Upper, 5.0, 1e-15);
  // The CDF is exactly 0 at the lower bound and exactly 1 at the upper bound 5.
  EXPECT_EQ(HoskingCDF(ctx, bounds.Lower, 0.0, 1.0, 0.2, 0.5), 0.0);
  EXPECT_EQ(HoskingCDF(ctx, -3.0, 0.0, 1.0, 0.2, 0.5), 0.0);
  EXPECT_EQ(HoskingCDF(ctx, 5.0, 0.0, 1.0, 0.2, 0.5), 1.0);
  EXPECT_EQ(HoskingCDF(ctx, 9.0, 0.0, 1.0, 0.2, 0.5), 1.0);
  EXPECT_GT(HoskingCDF(ctx, lower + 1e-6, 0.0, 1.0, 0.2, 0.5), 0.0);
  EXPECT_LT(HoskingCDF(ctx, 4.5, 0.0, 1.0, 0.2, 0.5), 1.0);
}

TEST(Hosking, BoundsFollowChangingParameters) {
  // The bounds of the last parameters are kept; other parameters get their own.
  for (int round = 0; round < 2; ++round) {
    // The second round calls again after other parameters, so a stored result must not be returned
    // for parameters it does not belong to.
    EXPECT_NEAR(HoskingSupport(0.0, 1.0, 0.2, 0.5).Upper, 5.0, 1e-15);
    // Upper = Alpha + Beta / Delta1: 0 + 1/0.25 = 4, then 1 + 4 = 5, then 1 + 2/0.25 = 9.
    EXPECT_NEAR(HoskingSupport(0.0, 1.0, 0.25, 0.5).Upper, 4.0, 1e-15);
    EXPECT_NEAR(HoskingSupport(1.0, 1.0, 0.25, 0.5).Upper, 5.0, 1e-15);
    EXPECT_NEAR(HoskingSupport(1.0, 2.0, 0.25, 0.5).Upper, 9.0, 1e-15);
  }
  // A failing evaluation is not kept.
  EXPECT_THROW(HoskingSupport(0.0, 1e308, 1e-300, 0.5), NumericalFailure);
  // Repeating the failing call must throw again, because the first failure stored no bounds.
  EXPECT_THROW(HoskingSupport(0.0, 1e308, 1e-300, 0.5), NumericalFailure);
}

// The expected bounds for one shape pair; -1e308 and 1e308 mark an unbounded side.
struct HoskingBoundsCase {
  double delta1;
  double delta2;
  double lower;
  double upper;
};

TEST(Hosking, EachBoundRuleInTurn) {
  // Alpha = 1, Beta = 2; each later rule overrides the same bound.
  const HoskingBoundsCase cases[] = {
      {0.5, 0.25, 1.0 + 2.0 * (1.0 - std::pow(0.25, -0.5)) / 0.5, 1.0 + 2.0 / 0.5},
      {0.0, 0.25, 1.0 + 2.0 * std::log(0.25), 1e308},
      {-0.5, 0.25, 1.0 + 2.0 * (1.0 - std::pow(0.25, 0.5)) / -0.5, 1e308},
      {0.5, -0.3, -1e308, 1.0 + 2.0 / 0.5},
      {-0.5, -0.3, 1.0 + 2.0 / -0.5, 1e308},
      {0.0, -0.3, -1e308, 1e308},
  };
  for (const HoskingBoundsCase& c : cases) {
    const HoskingBounds bounds = HoskingSupport(1.0, 2.0, c.delta1, c.delta2);
    // The tolerance scales with the expected bound, so the ±1e308 sentinels are also compared
    // relatively.
    EXPECT_NEAR(bounds.Lower, c.lower, 1e-14 * std::fabs(c.lower)) << c.delta1 << ", " << c.delta2;
    EXPECT_NEAR(bounds.Upper, c.upper, 1e-14 * std::fabs(c.upper)) << c.delta1 << ", " << c.delta2;
    // Each side on its own: empty exactly where the support is unbounded.
    const std::optional<double> lower = HoskingLowerBound(1.0, 2.0, c.delta1, c.delta2);
    const std::optional<double> upper = HoskingUpperBound(1.0, 2.0, c.delta1, c.delta2);
    // Each one-sided function is empty exactly where the expected bound is a sentinel.
    EXPECT_EQ(lower.has_value(), c.lower != -1e308) << c.delta1 << ", " << c.delta2;
    EXPECT_EQ(upper.has_value(), c.upper != 1e308) << c.delta1 << ", " << c.delta2;
    if (lower) {
      // When present, each one-sided bound must equal HoskingSupport's bound exactly.
      EXPECT_EQ(*lower, bounds.Lower);
    }
    if (upper) {
      EXPECT_EQ(*upper, bounds.Upper);
    }
  }
}

TEST(Qexponential, BoundedSupportAndExponentialLimit) {
  DistributionContext ctx;
  // For q = 0.5 and rate 1 the CDF reaches exactly 1 at x = 2 and stays there, while at 1.999 it
  // is still below 1.
  for (double X : {2.0, 2.5, 1e6}) EXPECT_EQ(QexponentialCDF(ctx, X, 0.5, 1.0), 1.0) << X;
  EXPECT_LT(QexponentialCDF(ctx, 1.999, 0.5, 1.0), 1.0);
  for (double X : {0.1, 1.0, 4.0}) {
    // At q = 1 the CDF must match the exponential 1 - e^(-1.5 x).
    EXPECT_NEAR(QexponentialCDF(ctx, X, 1.0, 1.5), 1.0 - std::exp(-1.5 * X), 1e-15) << X;
  }
}

TEST(NormalCdf, CentreIsHalfTheErrorFunctionAboveOneHalf) {
  DistributionContext ctx;
  // At the centre the expected value is 0.5000000005, not 0.5; the lognormal at x = e^mu must give
  // the same value.
  EXPECT_NEAR(NormalCDF(ctx, 3.0, 3.0, 2.0), 0.5000000005, 1e-15);
  EXPECT_NEAR(LognormalCDF(ctx, std::exp(1.0), 1.0, 0.5), 0.5000000005, 1e-15);
}

TEST(Triangular, QfSwitchesAtTheMode) {
  DistributionContext ctx;
  // F at the mode is (Xmode - Xmin) / (Xmax - Xmin) = 0.25.
  EXPECT_NEAR(TriangularQF(ctx, 0.25, 0.0, 1.0, 4.0), 1.0, 1e-15);
  // Below the mode, x = sqrt(F · 4 · 1) = sqrt(0.25) = 0.5.
  EXPECT_NEAR(TriangularQF(ctx, 0.0625, 0.0, 1.0, 4.0), 0.5, 1e-15);
  // Above the mode, x = 4 - sqrt((1 - F) · 4 · 3) = 4 - sqrt(2.25) = 2.5.
  EXPECT_NEAR(TriangularQF(ctx, 0.8125, 0.0, 1.0, 4.0), 2.5, 1e-14);
}

}  // namespace
}  // namespace kalvemir
