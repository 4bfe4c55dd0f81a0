// Kalvemir tests - the series CDFs (gamma, chi-squared), beta-I and Fisher, and the
// numerical inversion behind six quantile functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution_functions.h"
#include "distributions/distribution_test_support.h"
#include "distributions/invert_cdf.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

TEST(GammaCdf, MatchesReferenceValuesWithTheProgramsShape) {
  // The series stops at a relative term of 1e-11; the gamma function adds at most 2e-10.
  for (const test::GammaReference& row : test::kGammaCdfReferences) {
    DistributionContext ctx;
    double beta = row.beta, kay = row.kay;
    EXPECT_NEAR(GammaCDF(ctx, row.x, beta, kay), row.value, 1e-9 * row.value)
        << "X = " << row.x << ", Beta = " << row.beta << ", Kay = " << row.kay;
  }
}

TEST(GammaCdf, HandDerivedValues) {
  DistributionContext ctx;
  double beta = 1.0, kay = 1.0;
  EXPECT_NEAR(GammaCDF(ctx, 1.0, beta, kay), 1.0 - std::exp(-1.0), 1e-10);
  // P(3, 4) = 1 - e^-4 (1 + 4 + 8).
  beta = 0.5;
  kay = 3.0;
  EXPECT_NEAR(GammaCDF(ctx, 2.0, beta, kay), 1.0 - 13.0 * std::exp(-4.0), 1e-10);
  EXPECT_EQ(GammaCDF(ctx, 0.0, beta, kay), 0.0);
  EXPECT_EQ(GammaCDF(ctx, -1.0, beta, kay), 0.0);
}

TEST(GammaCdf, LargeShapeIsRoundedAndWrittenBack) {
  DistributionContext ctx;
  double beta = 2.0, kay = 150.2;
  GammaCDF(ctx, 300.0, beta, kay);
  EXPECT_EQ(kay, 150.0);
  EXPECT_NEAR(beta, 2.0026667, 1e-7);
  EXPECT_EQ(beta, 150.2 * 2.0 / 150.0);  // the mean Kay * Beta is kept

  // Kay + 1 = 141 exactly: no rounding, but the logarithmic form.
  double beta140 = 1.0, kay140 = 140.0;
  GammaCDF(ctx, 150.0, beta140, kay140);
  EXPECT_EQ(kay140, 140.0);
  EXPECT_EQ(beta140, 1.0);

  // Small shapes are left alone; X <= 0 returns before any rounding.
  double beta_small = 2.0, kay_small = 139.7;
  GammaCDF(ctx, 100.0, beta_small, kay_small);
  EXPECT_EQ(kay_small, 139.7);
  double beta_zero = 2.0, kay_zero = 150.2;
  EXPECT_EQ(GammaCDF(ctx, 0.0, beta_zero, kay_zero), 0.0);
  EXPECT_EQ(kay_zero, 150.2);
}

TEST(GammaCdf, WholeShapeBeyondSixteenBitsFails) {
  DistributionContext ctx;
  double beta = 1.0, kay = 32767.4;
  EXPECT_NO_THROW(GammaCDF(ctx, 32767.0, beta, kay));
  for (double shape : {32767.5, 40000.3, 1e9}) {
    double b = 1.0, k = shape;
    EXPECT_THROW(GammaCDF(ctx, shape, b, k), NumericalFailure) << shape;
    // The rounding is written back before the series runs.
    EXPECT_EQ(k, std::floor(shape + 0.5)) << shape;
  }
}

TEST(GammaCdf, SeriesOverflowFailsWithoutMessage) {
  DistributionContext ctx;
  test::RecordingSink sink;
  ctx.Messages = &sink;
  double beta = 1.0, kay = 2.0;
  EXPECT_THROW(GammaCDF(ctx, 2000.0, beta, kay), NumericalFailure);
  EXPECT_TRUE(sink.errors.empty());
}

TEST(GammaCdf, AbsurdShapeEndsInsteadOfLooping) {
  // The running shape no longer grows (s + 1 = s): the series is cut off and fails.
  DistributionContext ctx;
  double beta = 1.0, kay = 1e300;
  EXPECT_THROW(GammaCDF(ctx, 1e300, beta, kay), NumericalFailure);
}

TEST(ChiSquaredCdf, TwoDegreesOfFreedomIsExponential) {
  DistributionContext ctx;
  for (double X : {1.5, 3.0, 7.0, 20.0}) {
    EXPECT_NEAR(ChiSquaredCDF(ctx, X, 1.0, 1.5, 2.0), 1.0 - std::exp(-(X - 1.0) / 3.0), 1e-10) << X;
  }
  EXPECT_EQ(ChiSquaredCDF(ctx, 1.0, 1.0, 1.5, 2.0), 0.0);
  EXPECT_EQ(ChiSquaredCDF(ctx, 0.0, 1.0, 1.5, 2.0), 0.0);
}

TEST(ChiSquaredCdf, TailOverflowRaisesTheFlagUntilTheNextCdf) {
  DistributionContext ctx;
  EXPECT_EQ(ChiSquaredCDF(ctx, 3000.0, 0.0, 1.0, 4.0), 0.0);
  EXPECT_TRUE(ctx.OverflowFlag);
  // A quantile function leaves it; the next CDF of any distribution clears it.
  ExponentialQF(ctx, 0.5, 0.0, 1.0);
  EXPECT_TRUE(ctx.OverflowFlag);
  NormalCDF(ctx, 0.0, 0.0, 1.0);
  EXPECT_FALSE(ctx.OverflowFlag);
  // A normal evaluation leaves it clear.
  ChiSquaredCDF(ctx, 3.0, 0.0, 1.0, 4.0);
  EXPECT_FALSE(ctx.OverflowFlag);
}

TEST(ChiSquaredCdf, TooManyDegreesOfFreedomFailThroughTheGammaFunction) {
  DistributionContext ctx;
  test::RecordingSink sink;
  ctx.Messages = &sink;
  EXPECT_THROW(ChiSquaredCDF(ctx, 10.0, 0.0, 1.0, 284.0), NumericalFailure);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].rfind("Gamma function overflow", 0), 0u);
}

TEST(Beta1Cdf, EndsAndAHandValue) {
  DistributionContext ctx;
  EXPECT_EQ(Beta1CDF(ctx, 1.0, 1.0, 3.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(Beta1CDF(ctx, 0.0, 1.0, 3.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(Beta1CDF(ctx, 3.0, 1.0, 3.0, 2.0, 3.0), 1.0);
  EXPECT_EQ(Beta1CDF(ctx, 4.0, 1.0, 3.0, 2.0, 3.0), 1.0);
  // t = 0.3 of the range: 1 - 0.7^4 - 4 (0.3) 0.7^3.
  EXPECT_NEAR(Beta1CDF(ctx, 1.6, 1.0, 3.0, 2.0, 3.0), 0.3483, 1e-10);
}

TEST(FisherCdf, ZeroAtAndBelowAlpha) {
  DistributionContext ctx;
  EXPECT_EQ(FisherCDF(ctx, 2.0, 2.0, 1.5, 5.0, 7.0), 0.0);
  EXPECT_EQ(FisherCDF(ctx, 1.0, 2.0, 1.5, 5.0, 7.0), 0.0);
  // F1 = F2 = 100 at 5: the mirrored fraction keeps the value a probability.
  const double p = FisherCDF(ctx, 5.0, 0.0, 1.0, 100.0, 100.0);
  EXPECT_GT(p, 0.9999);
  EXPECT_LE(p, 1.0);
}

// --- the inversion itself -----------------------------------------------------------

TEST(InvertCdf, StartThatMeetsTheToleranceReturnsTheFirstStep) {
  int calls = 0;
  auto cdf = [&](double x) {
    ++calls;
    return 0.5 + 1e-9 * x;
  };
  EXPECT_EQ(InvertCDF(cdf, 0.5, 4.0, 1e-6, NoClamp), 0.99 * 4.0);
  EXPECT_EQ(calls, 1);
}

TEST(InvertCdf, EqualResidualsStopAtOnce) {
  int calls = 0;
  auto flat = [&](double) {
    ++calls;
    return 0.0;
  };
  EXPECT_EQ(InvertCDF(flat, 0.5, 10.0, 1e-6, NoClamp), 9.9);
  EXPECT_EQ(calls, 2);
}

TEST(InvertCdf, GivesUpAfterFiveHundredEvaluations) {
  int calls = 0;
  // Residuals that never shrink and never repeat.
  auto wild = [&](double) {
    ++calls;
    return (calls % 2 == 0 ? 2.0 : -2.0) + 1e-3 * calls;
  };
  const double x = InvertCDF(wild, 0.5, 1.0, 1e-6, NoClamp);
  EXPECT_EQ(calls, kInversionIterations);
  EXPECT_TRUE(std::isfinite(x));
}

TEST(InvertCdf, ClampAppliesToSecantStepsOnly) {
  std::vector<double> points;
  auto cdf = [&](double x) {
    points.push_back(x);
    return x;  // root at F
  };
  auto clamp = [](double& x) {
    if (x < 5.0) x = 5.0;
  };
  InvertCDF(cdf, 0.25, 1.0, 1e-6, clamp);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[0], 1.0);
  EXPECT_EQ(points[1], 0.99);  // the first step is not clamped
  for (std::size_t i = 2; i < points.size(); ++i) EXPECT_GE(points[i], 5.0);
}

TEST(InvertCdf, OverflowingStepFails) {
  int calls = 0;
  auto cdf = [&](double) { return ++calls == 1 ? 0.1 : 0.1 + 3e-16; };
  EXPECT_THROW(InvertCDF(cdf, 0.5, 1e300, 1e-6, NoClamp), NumericalFailure);
}

// A CDF that is linear above 0 and records where it is evaluated. From 100 and 99 the
// first secant step for F = 0 lands at -1000 exactly (all values are exact in binary).
struct RecordingLine {
  std::vector<double>* points;
  double operator()(double x) const {
    points->push_back(x);
    return (x + 1000.0) / 1024.0;
  }
};

TEST(InvertCdf, AStepBelowTheLowerEndIsHalvedBackWithoutEvaluations) {
  std::vector<double> points;
  InvertCDF(RecordingLine{&points}, 0.0, 100.0, 1e-6, NoClamp, 0.0);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[0], 100.0);
  EXPECT_EQ(points[1], 99.0);
  // -1000 -> -450.5 -> -175.75 -> -38.375 -> 30.3125: four moves, none evaluated.
  EXPECT_EQ(points[2], 30.3125);
  for (std::size_t i = 2; i < points.size(); ++i) EXPECT_GT(points[i], 0.0) << i;
}

TEST(InvertCdf, WithoutALowerEndTheStepIsKept) {
  std::vector<double> points;
  InvertCDF(RecordingLine{&points}, 0.0, 100.0, 1e-6, NoClamp);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[2], -1000.0);
}

TEST(InvertCdf, TheMovesComeAfterTheClamp) {
  // The clamp lifts the step to -1 first: one move then gives 49.
  std::vector<double> points;
  auto clamp = [](double& x) {
    if (x < -1.0) x = -1.0;
  };
  InvertCDF(RecordingLine{&points}, 0.0, 100.0, 1e-6, clamp, 0.0);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[2], 49.0);
}

TEST(InvertCdf, NoMovesFromACurrentPointAtOrBelowTheLowerEnd) {
  // The start 100 and its 0.99 step 99 both lie below the lower end 150: the secant step
  // is not moved.
  std::vector<double> points;
  InvertCDF(RecordingLine{&points}, 0.0, 100.0, 1e-6, NoClamp, 150.0);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[2], -1000.0);
}

TEST(StepAboveLowerEnd, HalvesUntilAboveTheLowerEnd) {
  EXPECT_EQ(StepAboveLowerEnd(-1000.0, 99.0, 0.0), 30.3125);
  EXPECT_EQ(StepAboveLowerEnd(0.0, 8.0, 0.0), 4.0);  // a point at the lower end moves too
  EXPECT_EQ(StepAboveLowerEnd(-6.0, 10.0, 1.0), 2.0);  // -6 -> 2
  EXPECT_EQ(StepAboveLowerEnd(3.0, 10.0, 1.0), 3.0);   // already inside
  // From the largest double down to a current point of 1e-10 takes about 1060 moves,
  // within the cap: the point lands between the lower end and the current point.
  const double far = StepAboveLowerEnd(-1.7e308, 1e-10, 0.0);
  EXPECT_GT(far, 0.0);
  EXPECT_LT(far, 1e-10);
}

TEST(StepAboveLowerEnd, GivesTheCurrentPointAfterTheLastMove) {
  // A current point one unit in the last place above the lower end: the midpoints round
  // back onto the lower end and never get above it.
  const double just_above_one = std::nextafter(1.0, 2.0);
  EXPECT_EQ(StepAboveLowerEnd(-5.0, just_above_one, 1.0), just_above_one);
  // The smallest positive double above 0: half of it rounds to 0.
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(StepAboveLowerEnd(-1.0, tiny, 0.0), tiny);
}

// --- the six inverted quantile functions --------------------------------------------

TEST(NormalQf, CentreAfterThreeIterations) {
  // erf(0) is 1e-9, so the CDF jumps across 0.5 at 0; the search lands at about
  // sqrt(pi / 2) * 1e-9 on the far side of the jump after three evaluations.
  DistributionContext ctx;
  int calls = 0;
  auto cdf = [&](double x) {
    ++calls;
    return NormalCDF(ctx, x, 0.0, 1.0);
  };
  const double x = InvertCDF(cdf, 0.5, 0.001, 1e-6, NoClamp);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(x, std::sqrt(Pi / 2.0) * 1e-9, 0.03e-9);
  EXPECT_EQ(NormalQF(ctx, 0.5, 0.0, 1.0), x);
}

TEST(NormalQf, UpperQuantileWithinTheErrorFunctionsAccuracy) {
  DistributionContext ctx;
  // erf's 1.5e-7 shifts the CDF by up to 7.5e-8, the quantile by that over the density
  // 0.0584 at 1.96.
  EXPECT_NEAR(NormalQF(ctx, 0.975, 0.0, 1.0), 1.959963985, 1.5e-6);
  EXPECT_NEAR(NormalQF(ctx, 0.975, 10.0, 3.0), 10.0 + 3.0 * 1.959963985, 4.5e-6);
}

TEST(NormalQf, StartInsideToleranceReturnsTheFirstStep) {
  DistributionContext ctx;
  EXPECT_EQ(NormalQF(ctx, 0.5, 1000.0, 1e6), 0.99 * 1000.001);
}

TEST(InvertedQf, LargeMeanUsesAnAbsoluteTolerance) {
  // Relative to a mean of 1e5 the old test accepted any point; now the residual must be
  // below 1e-6.
  DistributionContext ctx;
  ctx.Mean = 1e5;
  const double alpha = std::log(1e5), beta = 0.1;
  const double x = LognormalQF(ctx, 0.8, alpha, beta);
  EXPECT_NE(x, 0.99 * ctx.Mean);
  EXPECT_NEAR(LognormalCDF(ctx, x, alpha, beta), 0.8, 1e-6);

  double gbeta = 1000.0, kay = 100.0;
  const double g = GammaQF(ctx, 0.3, gbeta, kay);
  EXPECT_NEAR(GammaCDF(ctx, g, gbeta, kay), 0.3, 1e-6);
}

TEST(InvertedQf, ZeroMeanReturnsTheStartInsteadOfFailing) {
  DistributionContext ctx;
  ctx.Mean = 0.0;
  double beta = 1.0, kay = 2.0;
  EXPECT_EQ(GammaQF(ctx, 0.5, beta, kay), 0.0);
  EXPECT_EQ(LognormalQF(ctx, 0.5, 0.0, 1.0), 0.0);
}

TEST(InvertedQf, SmallMeanTightensTheTolerance) {
  DistributionContext ctx;
  ctx.Mean = 0.002;  // tolerance 2e-8
  double beta = 0.001, kay = 2.0;
  const double x = GammaQF(ctx, 0.7, beta, kay);
  EXPECT_NEAR(GammaCDF(ctx, x, beta, kay), 0.7, 2e-8);
}

TEST(Beta1Qf, StaysInsideTheSupport) {
  DistributionContext ctx;
  for (double mean : {1.05, 1.5, 2.0, 2.9}) {
    ctx.Mean = mean;
    for (double F : {1e-9, 1e-4, 0.01, 0.3, 0.5, 0.9, 0.9999, 1.0 - 1e-9}) {
      const double x = Beta1QF(ctx, F, 1.0, 3.0, 0.7, 4.0);
      EXPECT_GE(x, 1.0) << mean << ", " << F;
      EXPECT_LE(x, 3.0) << mean << ", " << F;
    }
  }
}

TEST(GammaQf, NegativeSecantStepContinuesFromTheClamp) {
  // From a mean of 5 the first secant step for F = 0.001 lands far below 0.
  DistributionContext ctx;
  ctx.Mean = 5.0;
  double beta = 1.0, kay = 1.0;
  const double x = GammaQF(ctx, 0.001, beta, kay);
  EXPECT_GT(x, 0.0);
  EXPECT_NEAR(x, -std::log(1.0 - 0.001), 1e-6);
}

TEST(GammaQf, LargeShapeAdjustmentReachesTheCaller) {
  DistributionContext ctx;
  ctx.Mean = 300.0;
  double beta = 2.0, kay = 150.2;
  GammaQF(ctx, 0.5, beta, kay);
  EXPECT_EQ(kay, 150.0);
  EXPECT_EQ(beta, 150.2 * 2.0 / 150.0);
}

TEST(ChiSquaredQf, InvertsFromAlphaPlusEff) {
  DistributionContext ctx;
  for (double F : {0.05, 0.5, 0.95}) {
    const double x = ChiSquaredQF(ctx, F, 1.0, 2.0, 2.0);
    // Two degrees of freedom: X = Alpha - 2 Beta ln(1 - F).
    EXPECT_NEAR(x, 1.0 - 4.0 * std::log(1.0 - F), 1e-5) << F;
  }
}

// Far in the lower tail of a convex CDF the secant overshoots below the lower end of the
// support, where the CDF is flat; the step is moved back inside and the search ends at the
// quantile, within the QF's own tolerance of 1e-6 in probability (twice that, in x, allows
// for the CDF's approximation).
class LowerTailQuantileTest : public ::testing::TestWithParam<test::QuantileReference> {};

TEST_P(LowerTailQuantileTest, StaysInsideTheSupportAndFindsTheQuantile) {
  const test::QuantileReference& ref = GetParam();
  DistributionContext ctx;
  ctx.Mean = ref.mean;
  const double x = test::CallQf(ctx, ref.id, ref.F, ref.parameters);
  EXPECT_GT(x, ref.lower_end);
  EXPECT_NEAR(x, ref.quantile, 2e-6 / ref.density);
}

INSTANTIATE_TEST_SUITE_P(References, LowerTailQuantileTest, ::testing::ValuesIn(test::kLowerTailQuantileReferences));

TEST(InvertedQf, NoTestOfF) {
  // F outside (0, 1) runs the inversion to its end instead of returning 0.
  DistributionContext ctx;
  ctx.Mean = 2.0;
  EXPECT_NE(NormalQF(ctx, 1.0, 0.0, 1.0), 0.0);
  EXPECT_NE(FisherQF(ctx, 0.0, 0.0, 1.0, 5.0, 7.0), 0.0);
}

}  // namespace
}  // namespace kalvemir
