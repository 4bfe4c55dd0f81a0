// Kalvemir - the confidence ellipse of a cloud of bootstrap trial points.
#pragma once

#include <array>
#include <span>

#include "distributions/distribution_context.h"

namespace kalvemir {

// The ellipse drawn through 101 points; point 100 coincides with point 0.
inline constexpr int kEllipsePoints = 101;

struct EllipseOutline {
  std::array<double, kEllipsePoints> X{};
  std::array<double, kEllipsePoints> Y{};
};

// The ellipse of the points (xs[i], ys[i]) (at least two) at `confidence` percent
// (1..99): centred on the means (each term divided by T before it is added), its axes
// along the eigenvectors of the covariance matrix (sums of products of deviations, then
// one division by T - 1), semi-axes sqrt(eigenvalue) x r with r = sqrt(ChiSquaredQF(c/100;
// 0, 1, 2)), point i at the angle i x 2pi / 100. Where rounding leaves the discriminant
// or the smaller eigenvalue slightly negative (perfectly correlated points) they count
// as 0: the ellipse is then a line segment. Throws NumericalFailure when the arithmetic
// leaves the double range.
EllipseOutline Ellipse(std::span<const double> xs, std::span<const double> ys, int confidence,
                       DistributionContext& ctx);

}  // namespace kalvemir
