// Kalvemir - the explorer's density curve: 500 segments across its 6000-twip canvas.
#pragma once

#include <array>

#include "charts/canvas.h"
#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"

namespace kalvemir {

// The explorer canvas is a square of this many twips.
inline constexpr double kExplorerCanvasTwips = 6000.0;
inline constexpr int kCurveSegments = 500;

// The displayed parameters of a distribution in the explorer's row order (unused rows 0).
using ShownParameters = std::array<double, 4>;

// The canvas ranges a curve is drawn over.
struct ExplorerAxes {
  double XaxisMin = 0.0;
  double XaxisMax = 0.0;
  double YaxisMax = 0.0;
};

// The density the explorer draws, at x, from the displayed parameters: beta-1 lives on
// the horizontal axis [XaxisMin, XaxisMax]; beta-1, Burr-XII and Hosking get 0.00001
// added to both shapes (so the Hosking shapes shown as 0 divide by nothing); gamma takes
// b then k, q-exponential q then l, the others their rows in order. A Weibull-III
// evaluation that fails gives 0. Throws NumericalFailure when another density fails.
double ExplorerDensity(DistributionContext& ctx, DistributionId id, const ShownParameters& p, const ExplorerAxes& axes,
                       double x);

// The curve's 501 points in canvas twips: point i at X = i W / 500 for the abscissa
// XaxisMin + i (XaxisMax - XaxisMin) / 500, Y = H (1 - f / YaxisMax), not clamped (a
// density above YaxisMax lies above the canvas). Point 0 is the density at XaxisMin.
struct ExplorerCurve {
  std::array<CanvasPoint, kCurveSegments + 1> Points{};
  // Points computed; fewer than 501 when a density evaluation failed at the next one.
  int Count = 0;
};
ExplorerCurve PlotCurve(DistributionContext& ctx, DistributionId id, const ShownParameters& p,
                        const ExplorerAxes& axes);

}  // namespace kalvemir
