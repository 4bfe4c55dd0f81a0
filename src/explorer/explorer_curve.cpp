// Kalvemir - the explorer's density curve.
#include "explorer/explorer_curve.h"

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Keeps the shapes of beta-1, Burr-XII and Hosking away from 0.
constexpr double kShapeShift = 0.00001;

}  // namespace

double ExplorerDensity(DistributionContext& ctx, DistributionId id, const ShownParameters& p, const ExplorerAxes& axes,
                       double x) {
  using Id = DistributionId;
  switch (id) {
    case Id::Beta1:
      return Beta1PDF(ctx, x, axes.XaxisMin, axes.XaxisMax, p[0] + kShapeShift, p[1] + kShapeShift);
    case Id::Burr12: return Burr12PDF(ctx, x, p[0], p[1], p[2] + kShapeShift, p[3] + kShapeShift);
    case Id::Hosking: return HoskingPDF(ctx, x, p[0], p[1], p[2] + kShapeShift, p[3] + kShapeShift);
    case Id::GeneralisedPareto: {
      // The density may repair a negative scale or shape in its arguments; the displayed
      // values stay as they are.
      double beta = p[1];
      double delta = p[2];
      return GeneralisedParetoPDF(ctx, x, p[0], beta, delta);
    }
    default: {
      // The other rows follow the catalogue's parameter order.
      ShownParameters copy = p;
      return Info(id).Pdf(ctx, x, copy.data());
    }
  }
}

ExplorerCurve PlotCurve(DistributionContext& ctx, DistributionId id, const ShownParameters& p,
                        const ExplorerAxes& axes) {
  ExplorerCurve curve;
  const double w = kExplorerCanvasTwips;
  const double h = kExplorerCanvasTwips;
  try {
    for (int i = 0; i <= kCurveSegments; ++i) {
      const double x = i == 0 ? axes.XaxisMin : axes.XaxisMin + i * (axes.XaxisMax - axes.XaxisMin) / kCurveSegments;
      const double f = ExplorerDensity(ctx, id, p, axes, x);
      curve.Points[static_cast<std::size_t>(i)] = {i * w / kCurveSegments, Checked(h * (1.0 - Div(f, axes.YaxisMax)))};
      curve.Count = i + 1;
    }
  } catch (const NumericalFailure&) {
    // The curve ends before the point that failed.
  }
  return curve;
}

}  // namespace kalvemir
