// Kalvemir - the confidence ellipse of a cloud of bootstrap trial points.
#include "bootstrap/ellipse.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution_functions.h"
#include "distributions/stat_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// 2 pi to the digits the angle steps are written with.
constexpr double kFullTurn = 6.28318530717958;

}  // namespace

EllipseOutline Ellipse(std::span<const double> xs, std::span<const double> ys, int confidence,
                       DistributionContext& ctx) {
  // The count comes from xs alone, so ys must have at least as many elements.
  const std::size_t count = xs.size();
  const auto t = static_cast<double>(count);
  double x_mean = 0.0;
  double y_mean = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    // Dividing each term by T before adding keeps the running sums near the data's magnitude
    // rather than T times it.
    x_mean = Add(x_mean, Div(xs[i], t));
    y_mean = Add(y_mean, Div(ys[i], t));
  }
  double sxx = 0.0;
  double syy = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double dx = Sub(xs[i], x_mean);
    const double dy = Sub(ys[i], y_mean);
    sxx = Add(sxx, Mul(dx, dx));
    syy = Add(syy, Mul(dy, dy));
    sxy = Add(sxy, Mul(dx, dy));
  }
  // The sums of products become the sample covariance matrix [sxx sxy; sxy syy].
  sxx = Div(sxx, t - 1.0);
  syy = Div(syy, t - 1.0);
  sxy = Div(sxy, t - 1.0);

  // The eigenvalues of a symmetric 2x2 matrix are (trace +/- sqrt(trace^2 - 4 det)) / 2. lambda2
  // is trace - lambda1 because the two sum to the trace. Example: sxx = 4, syy = 1, sxy = 0 gives
  // trace 5, discriminant 25 - 16 = 9, d = 3, lambda1 = 4, lambda2 = 1.
  const double trace = Add(sxx, syy);
  const double discriminant = Sub(Mul(trace, trace), Mul(4.0, Sub(Mul(sxx, syy), Mul(sxy, sxy))));
  const double d = Sqrt(std::max(discriminant, 0.0));
  const double lambda1 = Div(Add(trace, d), 2.0);
  const double lambda2 = std::max(Sub(trace, lambda1), 0.0);

  // r scales both semi-axes by the chi-squared quantile with 2 degrees of freedom. At 95 percent
  // that quantile is about 5.991, so r is about 2.448.
  const double r = Sqrt(ChiSquaredQF(ctx, confidence / 100.0, 0.0, 1.0, 2.0));
  const double a = Mul(Sqrt(lambda1), r);
  const double b = Mul(Sqrt(lambda2), r);
  // lambda1 - sxx and sxy are the components of an eigenvector of lambda1, so theta is the
  // direction of the major axis.
  const double theta = ArcTangent2(Sub(lambda1, sxx), sxy);
  const double cos_theta = std::cos(theta);
  const double sin_theta = std::sin(theta);

  EllipseOutline outline;
  // phi runs from 0 to 100 x 2pi / 100. The last point closes the outline on the first. Each point
  // is (a cos phi, b sin phi) rotated by theta and shifted to the means.
  for (int i = 0; i < kEllipsePoints; ++i) {
    const double phi = i * kFullTurn / 100.0;
    const double cos_phi = std::cos(phi);
    const double sin_phi = std::sin(phi);
    outline.X[static_cast<std::size_t>(i)] =
        Add(Sub(Mul(Mul(a, cos_theta), cos_phi), Mul(Mul(b, sin_theta), sin_phi)), x_mean);
    outline.Y[static_cast<std::size_t>(i)] =
        Add(Add(Mul(Mul(a, sin_theta), cos_phi), Mul(Mul(b, cos_theta), sin_phi)), y_mean);
  }
  return outline;
}

}  // namespace kalvemir
