// Kalvemir tests - the densities: support ends, special forms, failures and the Weibull flag.
#include <gtest/gtest.h>

#include <cmath>

#include "distributions/distribution_functions.h"
#include "distributions/distribution_test_support.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

TEST(Densities, NormalPeakUsesTheProgramsPi) {
  DistributionContext ctx;
  EXPECT_NEAR(NormalPDF(ctx, 0.0, 0.0, 1.0), 0.39894228, 1e-8);
  EXPECT_NEAR(NormalPDF(ctx, 0.0, 0.0, 1.0), 1.0 / std::sqrt(2.0 * 3.14159265358979), 1e-16);
  // As a kernel: NormalPDF(t, x_j, h) = phi((t - x_j) / h) / h.
  EXPECT_NEAR(NormalPDF(ctx, 3.0, 1.0, 2.0), std::exp(-0.5) / 2.0 / std::sqrt(2.0 * Pi), 1e-16);
}

TEST(Densities, ValuesAtSupportEnds) {
  DistributionContext ctx;
  EXPECT_EQ(ExponentialPDF(ctx, 2.0, 2.0, 0.5), 0.0);
  EXPECT_NEAR(ExponentialPDF(ctx, 2.0 + 1e-12, 2.0, 0.5), 2.0, 1e-10);
  EXPECT_EQ(UniformPDF(ctx, 1.0, 1.0, 5.0), 0.25);
  EXPECT_EQ(UniformPDF(ctx, 5.0, 1.0, 5.0), 0.25);
  EXPECT_EQ(UniformPDF(ctx, 5.5, 1.0, 5.0), 0.0);
  EXPECT_EQ(Beta1PDF(ctx, 1.0, 1.0, 5.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(Beta1PDF(ctx, 5.0, 1.0, 5.0, 2.0, 3.0), 0.0);
  EXPECT_NEAR(TriangularPDF(ctx, 1.0, 0.0, 1.0, 4.0), 0.5, 1e-15);
  EXPECT_EQ(TriangularPDF(ctx, 0.0, 0.0, 1.0, 4.0), 0.0);
  EXPECT_EQ(TriangularPDF(ctx, 4.0, 0.0, 1.0, 4.0), 0.0);
  EXPECT_EQ(TriangularPDF(ctx, 4.1, 0.0, 1.0, 4.0), 0.0);
  EXPECT_EQ(GammaPDF(ctx, 0.0, 1.0, 2.0), 0.0);
  EXPECT_EQ(LognormalPDF(ctx, 0.0, 1.0, 0.5), 0.0);
  EXPECT_EQ(Weibull3PDF(ctx, 1.0, 1.0, 2.0, 1.7), 0.0);
}

TEST(Densities, GammaWithShapeOneIsExponential) {
  DistributionContext ctx;
  for (double x : {0.01, 0.5, 3.0, 40.0}) {
    EXPECT_NEAR(GammaPDF(ctx, x, 2.5, 1.0), std::exp(-x / 2.5) / 2.5, 1e-13 * std::exp(-x / 2.5)) << x;
  }
}

TEST(Densities, GammaLogarithmicFormRoundsTheShape) {
  DistributionContext ctx;
  // Kay = 150.4 and 149.6 both use the whole shape 150.
  EXPECT_NEAR(GammaPDF(ctx, 300.0, 2.0, 150.4), GammaPDF(ctx, 300.0, 2.0, 149.6), 1e-15);
  // log10(1300) * 99.3 >= 308: whole shape 100, not 100.3.
  EXPECT_EQ(GammaPDF(ctx, 1300.0, 13.0, 100.3), GammaPDF(ctx, 1300.0, 13.0, 100.0 + 0.2));
  // x = 1e5, Kay = 100: log10(x) * 99 = 495 >= 308, so the logarithmic form runs (x^99 of
  // the direct form would overflow) and its tiny value underflows to 0.
  EXPECT_EQ(GammaPDF(ctx, 1e5, 1.0, 100.0), 0.0);
}

TEST(Densities, GammaWholeShapeBeyondSixteenBitsFails) {
  DistributionContext ctx;
  EXPECT_THROW(GammaPDF(ctx, 2.0, 1.0, 1e5), NumericalFailure);
  // A very negative shape reaches the logarithmic form through log10(x) (Kay - 1) >= 308.
  EXPECT_THROW(GammaPDF(ctx, 0.5, 1.0, -40000.0), NumericalFailure);
  // Within 16 bits it evaluates: shape -30000 leaves the sum empty: e^(-x/Beta) / Beta.
  EXPECT_NEAR(GammaPDF(ctx, 0.5, 2.0, -30000.0), std::exp(-0.25) / 2.0, 1e-15);
}

TEST(Densities, QexponentialEndsAndExponentialLimit) {
  DistributionContext ctx;
  for (double x : {2.0, 2.5, 100.0}) EXPECT_EQ(QexponentialPDF(ctx, x, 0.5, 1.0), 0.0) << x;
  EXPECT_GT(QexponentialPDF(ctx, 1.99, 0.5, 1.0), 0.0);
  for (double x : {0.1, 1.0, 7.0}) {
    EXPECT_NEAR(QexponentialPDF(ctx, x, 1.0, 1.5), ExponentialPDF(ctx, x, 0.0, 1.0 / 1.5), 1e-15) << x;
  }
}

TEST(Densities, FisherAtAlpha) {
  DistributionContext ctx;
  // F1 = 2: (F1 / F2) Gamma(1 + F2 / 2) / Gamma(1) / Gamma(F2 / 2) / Beta = 1 / Beta.
  EXPECT_NEAR(FisherPDF(ctx, 1.0, 1.0, 0.5, 2.0, 7.0), 2.0, 1e-11);
  EXPECT_THROW(FisherPDF(ctx, 1.0, 1.0, 0.5, 1.5, 7.0), NumericalFailure);  // 0 to a negative power
  EXPECT_EQ(FisherPDF(ctx, 0.9, 1.0, 0.5, 1.5, 7.0), 0.0);
  EXPECT_THROW(FisherPDF(ctx, 0.9, 1.0, 0.0, 1.5, 7.0), NumericalFailure);  // a = (x - Alpha) / 0
}

struct GammaOrderCase {
  const char* name;
  double d1;
  double d2;
};

TEST(Densities, FirstGammaArgumentBeyondRangeShowsOneMessage) {
  const GammaOrderCase cases[] = {{"first", 200.0, 2.0}, {"second", 2.0, 150.0}, {"sum", 100.0, 60.0}};
  for (const GammaOrderCase& c : cases) {
    DistributionContext ctx;
    test::RecordingSink sink;
    ctx.Messages = &sink;
    EXPECT_THROW(Beta1PDF(ctx, 0.5, 0.0, 1.0, c.d1, c.d2), NumericalFailure) << c.name;
    EXPECT_EQ(sink.errors.size(), 1u) << c.name;
    // Outside the support nothing is evaluated.
    test::RecordingSink quiet;
    ctx.Messages = &quiet;
    EXPECT_EQ(Beta1PDF(ctx, 1.5, 0.0, 1.0, c.d1, c.d2), 0.0) << c.name;
    EXPECT_TRUE(quiet.errors.empty()) << c.name;
  }
  DistributionContext ctx;
  test::RecordingSink sink;
  ctx.Messages = &sink;
  EXPECT_THROW(FisherPDF(ctx, 1.0, 0.0, 1.0, 4.0, 400.0), NumericalFailure);  // Gamma(200)
  EXPECT_EQ(sink.errors.size(), 1u);
}

TEST(Densities, Weibull3FailureGivesZeroAndRaisesTheFlag) {
  DistributionContext ctx;
  // A zero scale: Beta^Delta = 0 divides by zero.
  EXPECT_EQ(Weibull3PDF(ctx, 2.0, 1.0, 0.0, 1.7), 0.0);
  EXPECT_TRUE(ctx.WeibullDensityFailed);
  // A later success leaves the flag raised; only the caller clears it.
  EXPECT_GT(Weibull3PDF(ctx, 2.0, 1.0, 2.0, 1.7), 0.0);
  EXPECT_TRUE(ctx.WeibullDensityFailed);
  ctx.WeibullDensityFailed = false;
  // Overflow of (x - Alpha)^(Delta - 1).
  EXPECT_EQ(Weibull3PDF(ctx, 1e300, 0.0, 1.0, 3.0), 0.0);
  EXPECT_TRUE(ctx.WeibullDensityFailed);
  ctx.WeibullDensityFailed = false;
  EXPECT_NEAR(Weibull3PDF(ctx, 3.0, 1.0, 2.0, 1.7), 1.7 / 2.0 * std::exp(-1.0), 1e-15);
  EXPECT_FALSE(ctx.WeibullDensityFailed);
}

TEST(Densities, OtherDensitiesPassFailuresOn) {
  DistributionContext ctx;
  EXPECT_THROW(NormalPDF(ctx, 0.0, 0.0, 0.0), NumericalFailure);
  EXPECT_THROW(ExponentialPDF(ctx, 1.0, 0.0, 0.0), NumericalFailure);
  EXPECT_THROW(HoskingPDF(ctx, 0.5, 0.0, 1.0, 0.0, 0.5), NumericalFailure);
  EXPECT_THROW(UniformPDF(ctx, 1.0, 1.0, 1.0), NumericalFailure);
  EXPECT_THROW(Burr12PDF(ctx, 2.0, 1.0, -1.0, 1.5, 2.5), NumericalFailure);
  EXPECT_FALSE(ctx.WeibullDensityFailed);
}

TEST(Densities, GeneralisedParetoRepairsNegativeShape) {
  DistributionContext ctx;
  double beta = 1.5, delta = -0.3;
  const double density = GeneralisedParetoPDF(ctx, 2.0, 0.0, beta, delta);
  EXPECT_EQ(delta, 0.0001);
  EXPECT_NEAR(density, std::pow(1.0 + 0.0001 * 2.0 / 1.5, -1.0 / 0.0001 - 1.0) / 1.5, 1e-14);
  double beta_below = -1.0, delta_below = -0.3;
  EXPECT_EQ(GeneralisedParetoPDF(ctx, -1.0, 0.0, beta_below, delta_below), 0.0);
  EXPECT_EQ(beta_below, -1.0);
  EXPECT_EQ(delta_below, -0.3);
  double beta_zero_shape = 2.0, zero = 0.0;
  EXPECT_NEAR(GeneralisedParetoPDF(ctx, 3.0, 1.0, beta_zero_shape, zero), std::exp(-1.0) / 2.0, 1e-16);
}

TEST(Densities, GevAndHoskingVanishOutsideTheirSupport) {
  DistributionContext ctx;
  EXPECT_EQ(GEVPDF(ctx, -2.0, 0.0, 1.0, 0.5), 0.0);
  EXPECT_EQ(GEVPDF(ctx, 2.0, 0.0, 1.0, -0.5), 0.0);
  EXPECT_GT(GEVPDF(ctx, 1.9, 0.0, 1.0, -0.5), 0.0);
  const HoskingBounds bounds = HoskingSupport(0.0, 1.0, 0.2, 0.5);
  EXPECT_EQ(HoskingPDF(ctx, bounds.Lower, 0.0, 1.0, 0.2, 0.5), 0.0);
  EXPECT_EQ(HoskingPDF(ctx, bounds.Upper, 0.0, 1.0, 0.2, 0.5), 0.0);
  EXPECT_GT(HoskingPDF(ctx, 1.0, 0.0, 1.0, 0.2, 0.5), 0.0);
}

}  // namespace
}  // namespace kalvemir
