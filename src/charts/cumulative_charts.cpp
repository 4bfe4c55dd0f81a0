// Kalvemir - what the cumulative canvas shows: EDF points, cumulative kernel, fitted CDF.
#include "charts/cumulative_charts.h"

#include <cstddef>

#include "charts/chart_canvases.h"
#include "charts/chart_geometry.h"

namespace kalvemir {

// Point i takes x from SortedData[i - 1] and y from EmpiricalCdf[i], so EmpiricalCdf index 0 is
// never plotted; the loop stops at whichever array runs out first.
void DrawEdf(Canvas& canvas, const Statistics& stats) {
  if (!UsableBins(stats)) return;
  const double w = canvas.Width();
  const double h = canvas.Height();
  canvas.SetLineWidth(1);
  const std::size_t n = stats.SortedData.size();
  for (std::size_t i = 1; i <= n && i < stats.EmpiricalCdf.size(); ++i) {
    const CanvasPoint point{ToCanvasX(stats.SortedData[i - 1], stats.BinStart, stats.BinEnd, w),
                            ToCanvasYFromZero(stats.EmpiricalCdf[i], 1.0, h)};
    canvas.Circle(point, kPointRadius, kDataColour);
  }
}

void PlaceCumulativeKernelCurve(Canvas& canvas, const CurveValues& curve) {
  const double w = canvas.Width();
  const double h = canvas.Height();
  std::span<OverlayLine> segments = KernelSegments(canvas);
  // Point 0 is on the left edge and segment i - 1 joins points i - 1 and i, x stepping W / 100
  // (52.8 twips on a 5280 canvas). On a canvas without segments the span is empty and nothing
  // moves.
  CanvasPoint previous{0.0, ToCanvasYFromZero(curve[0], 1.0, h)};
  for (std::size_t i = 1; i < curve.size() && i <= segments.size(); ++i) {
    const CanvasPoint next{static_cast<double>(i) * w / 100.0, ToCanvasYFromZero(curve[i], 1.0, h)};
    segments[i - 1].From = previous;
    segments[i - 1].To = next;
    segments[i - 1].Visible = true;
    previous = next;
  }
}

void DrawCdfCurve(Canvas& canvas, const Statistics& stats, const ChartFunction& cdf) {
  if (!UsableBins(stats)) return;
  const double w = canvas.Width();
  const double h = canvas.Height();
  const CurveValues t = CumulativeAbscissae(stats.BinStart, stats.BinEnd);
  canvas.SetLineWidth(2);
  CanvasPoint previous{0.0, ToCanvasYFromZero(cdf(t[0]), 1.0, h)};
  for (int i = 1; i < kCurvePoints; ++i) {
    double y = ToCanvasYFromZero(cdf(t[static_cast<std::size_t>(i)]), 1.0, h);
    // y grows downward, so a smaller CDF value gives a larger y: with H 5280, a previous value of
    // 0.5 (y 2640) followed by 0.49 (y 2692.8) is raised back to 2640.
    if (y > previous.Y) y = previous.Y;  // the curve would come down
    const CanvasPoint next{i * w / 100.0, y};
    // Lines already drawn stay if a later cdf call throws.
    canvas.Line(previous, next, kFittedColour);
    previous = next;
  }
}

}  // namespace kalvemir
