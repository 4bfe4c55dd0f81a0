// The confidence ellipse: centre, axes, orientation and degenerate clouds.
#include "bootstrap/ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kalvemir {
namespace {

// r = sqrt(-2 ln(1 - c/100)), the chi-squared quantile with two degrees of freedom; the
// program's secant search stops within 1e-6 of the probability.
constexpr double kR95 = 2.447746830680816;
constexpr double kR50 = 1.1774100225154747;

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

TEST(EllipseTest, TwoPointsGiveASegmentThroughThemCentredOnTheirMidpoint) {
  const std::vector<double> xs{1.0, 4.0};
  const std::vector<double> ys{2.0, 6.0};
  DistributionContext ctx;
  const EllipseOutline e = Ellipse(xs, ys, 95, ctx);
  // Half-length r x distance / sqrt(2) = r x 5 / sqrt(2), along the direction (3, 4).
  const double half = kR95 * 5.0 / std::sqrt(2.0);
  for (int i = 0; i < kEllipsePoints; ++i) {
    const double dx = e.X[static_cast<std::size_t>(i)] - 2.5;
    const double dy = e.Y[static_cast<std::size_t>(i)] - 4.0;
    EXPECT_NEAR(dx * 4.0 - dy * 3.0, 0.0, 1e-9) << "point " << i << " lies on the line";
    EXPECT_LE(std::hypot(dx, dy), half * (1 + 1e-5)) << i;
  }
  EXPECT_NEAR(Distance(e.X[0], e.Y[0], 2.5, 4.0), half, half * 1e-5);
  EXPECT_NEAR(Distance(e.X[50], e.Y[50], 2.5, 4.0), half, half * 1e-5);
  EXPECT_NEAR(Distance(e.X[25], e.Y[25], 2.5, 4.0), 0.0, 1e-9);
  EXPECT_EQ(e.X[100], e.X[0]);
  EXPECT_EQ(e.Y[100], e.Y[0]);
}

TEST(EllipseTest, RadiusFollowsTheConfidenceLevel) {
  const std::vector<double> xs{1.0, 4.0};
  const std::vector<double> ys{2.0, 6.0};
  DistributionContext ctx;
  const EllipseOutline wide = Ellipse(xs, ys, 95, ctx);
  const EllipseOutline narrow = Ellipse(xs, ys, 50, ctx);
  const double d95 = Distance(wide.X[0], wide.Y[0], 2.5, 4.0);
  const double d50 = Distance(narrow.X[0], narrow.Y[0], 2.5, 4.0);
  EXPECT_NEAR(d95 / (5.0 / std::sqrt(2.0)), kR95, 1e-4);
  EXPECT_NEAR(d50 / (5.0 / std::sqrt(2.0)), kR50, 1e-4);
  EXPECT_NEAR(d95 / d50, 2.0789247, 1e-4);
}

TEST(EllipseTest, AxesFollowTheCovariance) {
  // Sxx = 2/3 and Syy = 8/3, uncorrelated: the long axis is upright.
  const std::vector<double> xs{-1.0, 1.0, 0.0, 0.0};
  const std::vector<double> ys{0.0, 0.0, -2.0, 2.0};
  DistributionContext ctx;
  const EllipseOutline e = Ellipse(xs, ys, 95, ctx);
  const double a = std::sqrt(8.0 / 3.0) * kR95;
  const double b = std::sqrt(2.0 / 3.0) * kR95;
  // Point 0 at angle 0 lies on the long axis, point 25 a quarter turn on, on the short one.
  EXPECT_NEAR(e.X[0], 0.0, 1e-9);
  EXPECT_NEAR(e.Y[0], a, a * 1e-5);
  EXPECT_NEAR(e.X[25], -b, b * 1e-5);
  EXPECT_NEAR(e.Y[25], 0.0, 1e-9);
}

TEST(EllipseTest, PerfectlyCorrelatedPointsGiveASegment) {
  const std::vector<double> xs{1.0, 2.0, 3.0, 7.0};
  const std::vector<double> ys{3.0, 6.0, 9.0, 21.0};
  DistributionContext ctx;
  const EllipseOutline e = Ellipse(xs, ys, 95, ctx);
  for (int i = 0; i < kEllipsePoints; ++i) {
    EXPECT_NEAR(e.Y[static_cast<std::size_t>(i)], 3.0 * e.X[static_cast<std::size_t>(i)], 1e-9) << i;
  }
}

TEST(EllipseTest, IdenticalPointsCollapseToTheirCentre) {
  const std::vector<double> xs{2.0, 2.0, 2.0};
  const std::vector<double> ys{5.0, 5.0, 5.0};
  DistributionContext ctx;
  const EllipseOutline e = Ellipse(xs, ys, 95, ctx);
  for (int i = 0; i < kEllipsePoints; ++i) {
    EXPECT_EQ(e.X[static_cast<std::size_t>(i)], 2.0);
    EXPECT_EQ(e.Y[static_cast<std::size_t>(i)], 5.0);
  }
}

}  // namespace
}  // namespace kalvemir
