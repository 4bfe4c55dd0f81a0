// The explorer's density curve: 501 points across the 6000-twip canvas, the densities
// with their shape shifts, and where a curve starts and ends.
#include "explorer/explorer_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "explorer/explorer_setup.h"

namespace kalvemir {
namespace {

using Id = DistributionId;

ExplorerAxes AxesOf(Id id) {
  const ExplorerSetup& s = SetupOf(id);
  return {s.XaxisMin, s.XaxisMax, s.YaxisMax};
}

ExplorerCurve Curve(Id id, ShownParameters p) {
  DistributionContext ctx;
  return PlotCurve(ctx, id, p, AxesOf(id));
}

TEST(ExplorerCurveTest, NormalPeaksNearTheMiddleOfTheCanvas) {
  const ExplorerCurve curve = Curve(Id::Normal, {0, 2, 0, 0});
  ASSERT_EQ(curve.Count, kCurveSegments + 1);
  // X_i = i 6000 / 500 = 12 i; x_250 = -5 + 250 x 10 / 500 = 0.
  for (int i : {0, 1, 250, 499, 500}) EXPECT_EQ(curve.Points[static_cast<std::size_t>(i)].X, 12.0 * i);
  // The peak 1 / (2 sqrt(2 pi)) = 0.19947 of YaxisMax 0.4: Y = 6000 (1 - 0.19947 / 0.4).
  const double peak = 1.0 / (2.0 * std::sqrt(2.0 * 3.14159265358979));
  EXPECT_NEAR(curve.Points[250].Y, 6000.0 * (1.0 - peak / 0.4), 1e-9);
  EXPECT_NEAR(curve.Points[250].Y, 3008.0, 1.0);
  for (const CanvasPoint& p : curve.Points) EXPECT_GE(p.Y, curve.Points[250].Y);
  // Symmetric about the middle point.
  EXPECT_NEAR(curve.Points[100].Y, curve.Points[400].Y, 1e-9);
}

TEST(ExplorerCurveTest, CurvesStartAtTheDensityOfTheAxisMinimum) {
  // gamma with k = 1 and b = 0.5: 0 at x = 0, the bottom edge, then 2 exp(-0.02) at the
  // next point x = 0.01.
  const ExplorerCurve gamma = Curve(Id::Gamma, {0.5, 1, 0, 0});
  EXPECT_EQ(gamma.Points[0].Y, 6000.0);
  EXPECT_NEAR(gamma.Points[1].Y, 6000.0 * (1.0 - 2.0 * std::exp(-0.02) / 2.0), 1e-9);
  // The exponential and beta-1 start at their lower ends too.
  EXPECT_EQ(Curve(Id::Exponential, {0, 1, 0, 0}).Points[0].Y, 6000.0);
  EXPECT_EQ(Curve(Id::Beta1, {2, 2, 0, 0}).Points[0].Y, 6000.0);
  // The uniform density includes its ends: (0.25, 0.75) is 2 from x = 0.25 (point 125) on.
  const ExplorerCurve uniform = Curve(Id::Uniform, {0.25, 0.75, 0, 0});
  EXPECT_EQ(uniform.Points[124].Y, 6000.0);
  EXPECT_NEAR(uniform.Points[125].Y, 6000.0 * (1.0 - 2.0 / 5.0), 1e-9);
}

TEST(ExplorerCurveTest, ShapesOfBetaBurrAndHoskingAreShifted) {
  DistributionContext ctx;
  const ExplorerAxes beta_axes = AxesOf(Id::Beta1);
  // beta-1 (2, 2) on [0, 1] with shapes 2.00001: 6 t (1 - t) up to the shift.
  EXPECT_NEAR(ExplorerDensity(ctx, Id::Beta1, {2, 2, 0, 0}, beta_axes, 0.5), 1.5, 1e-4);
  EXPECT_NE(ExplorerDensity(ctx, Id::Beta1, {2, 2, 0, 0}, beta_axes, 0.5), 1.5);
  // Hosking with both shapes 0 is drawn with 0.00001: close to the Gumbel density
  // exp(-z) exp(-exp(-z)) / b, and no division by zero.
  const ExplorerAxes hosking_axes = AxesOf(Id::Hosking);
  const double z = 0.5 / 0.75;
  EXPECT_NEAR(ExplorerDensity(ctx, Id::Hosking, {0, 0.75, 0, 0}, hosking_axes, 0.5),
              std::exp(-z) * std::exp(-std::exp(-z)) / 0.75, 1e-4);
  EXPECT_EQ(Curve(Id::Hosking, {0, 0.75, 0, 0}).Count, kCurveSegments + 1);
  // Burr-XII with d1 = 0 is drawn with 0.00001: a density, not 0 everywhere.
  const ExplorerCurve burr = Curve(Id::Burr12, {2.5, 3, 0, 7.5});
  ASSERT_EQ(burr.Count, kCurveSegments + 1);
  EXPECT_LT(burr.Points[200].Y, 6000.0);
}

TEST(ExplorerCurveTest, QexponentialAtOneIsTheExponential) {
  const ExplorerCurve curve = Curve(Id::Qexponential, {1, 1, 0, 0});
  for (int i : {1, 100, 500}) {
    const double x = i * 3.0 / 500;
    EXPECT_NEAR(curve.Points[static_cast<std::size_t>(i)].Y, 6000.0 * (1.0 - std::exp(-x)), 1e-9) << i;
  }
}

TEST(ExplorerCurveTest, DensitiesAboveTheAxisAreNotClamped) {
  // Pareto-III (0, 0.5, 8) peaks at about 4.06 (z = 0.99: 16 z^7 / (1 + z^8)^2), above
  // YaxisMax 4: its top points lie above the canvas.
  const ExplorerCurve curve = Curve(Id::Pareto3, {0, 0.5, 8, 0});
  double top = 6000.0;
  for (const CanvasPoint& p : curve.Points) top = std::min(top, p.Y);
  EXPECT_LT(top, 0.0);
}

TEST(ExplorerCurveTest, FailingWeibullPointsCountZero) {
  // A scale of 0 divides by 0^d at every point above a: the density is 0 there, silently.
  DistributionContext ctx;
  const ExplorerCurve curve = PlotCurve(ctx, Id::Weibull3, {0, 0, 5, 0}, AxesOf(Id::Weibull3));
  ASSERT_EQ(curve.Count, kCurveSegments + 1);
  for (const CanvasPoint& p : curve.Points) EXPECT_EQ(p.Y, 6000.0);
}

TEST(ExplorerCurveTest, OtherFailuresEndTheCurve) {
  // Lognormal with b = 0: x = 0 gives 0, x = 0.02 divides by 0.
  EXPECT_EQ(Curve(Id::Lognormal, {1, 0, 0, 0}).Count, 1);
  // Fisher with f1 = 1 at x = a: 0 to a negative power, at the first point.
  EXPECT_EQ(Curve(Id::Fisher, {0, 1, 1, 5}).Count, 0);
}

}  // namespace
}  // namespace kalvemir
