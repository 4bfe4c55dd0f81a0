// Kalvemir - what the density canvas shows: histogram, kernel density, fitted PDF.
#include "charts/density_charts.h"

#include <cstddef>

#include "charts/chart_canvases.h"
#include "charts/chart_geometry.h"

namespace kalvemir {
namespace {

// The inner disc of a histogram ring, painted in the background colour.
constexpr double kRingHole = 15.0;

// The density axis runs from 0 to DensityAxisTop, so it needs a positive, finite top as well as
// usable bins.
bool UsableDensityAxis(const Statistics& stats) { return UsableBins(stats) && UsableRange(0.0, stats.DensityAxisTop); }

}  // namespace

void DrawHistogram(Canvas& canvas, const Statistics& stats) {
  if (!UsableDensityAxis(stats)) return;
  const double w = canvas.Width();
  const double h = canvas.Height();
  const double span = stats.BinEnd - stats.BinStart;
  auto bar_top = [&](int i) {
    return ToCanvasYFromZero(stats.BinDensities[static_cast<std::size_t>(i - 1)], stats.DensityAxisTop, h);
  };
  canvas.SetLineWidth(1);
  double x_prev = 0.0;
  for (int i = 1; i <= stats.BinCount; ++i) {
    // Edges come from the bin width, not from ToCanvasX, so the staircase starts at x 0; for
    // example, W 5280 with 10 bins of width 0.5 over a span of 5 puts an edge every 528 twips.
    const double x = w * i * stats.BinWidth / span;  // the right edge of bin i
    const double y = bar_top(i);
    canvas.Line({x_prev, y}, {x, y}, kDataColour);
    x_prev = x;
    // A riser joins bar i's top to bar i + 1's at their shared edge; there is none before the
    // first bar or after the last.
    if (i < stats.BinCount) canvas.Line({x, y}, {x, bar_top(i + 1)}, kDataColour);
    const CanvasPoint centre{ToCanvasX(stats.BinCentres[static_cast<std::size_t>(i - 1)], stats.BinStart, stats.BinEnd, w),
                             y};
    canvas.Circle(centre, kPointRadius, kDataColour);
    // The disc must come after the circle: it paints the centre over in the background colour,
    // leaving a ring.
    canvas.Disc(centre, kRingHole, kCanvasBackground);
  }
}

// Only the axis is checked, not the bins, because the x positions come from the index alone;
// segment i - 1 joins points i - 1 and i.
void PlaceKernelCurve(Canvas& canvas, const CurveValues& densities, const Statistics& stats) {
  if (!UsableRange(0.0, stats.DensityAxisTop)) return;
  const double w = canvas.Width();
  const double h = canvas.Height();
  std::span<OverlayLine> segments = KernelSegments(canvas);
  CanvasPoint previous{0.0, ToCanvasYFromZero(densities[0], stats.DensityAxisTop, h)};
  for (std::size_t i = 1; i < densities.size() && i <= segments.size(); ++i) {
    const CanvasPoint next{static_cast<double>(i) * w / 100.0, ToCanvasYFromZero(densities[i], stats.DensityAxisTop, h)};
    segments[i - 1].From = previous;
    segments[i - 1].To = next;
    segments[i - 1].Visible = true;
    previous = next;
  }
}

void DrawDensityCurve(Canvas& canvas, const Statistics& stats, const ChartFunction& density) {
  if (!UsableDensityAxis(stats)) return;
  const double w = canvas.Width();
  const double h = canvas.Height();
  const CurveValues t = DensityAbscissae(stats.BinStart, stats.BinEnd);
  // The width stays at two pixels on the canvas afterwards; a throwing density call leaves the
  // lines already drawn.
  canvas.SetLineWidth(2);
  CanvasPoint previous{0.0, ToCanvasYFromZero(density(t[0]), stats.DensityAxisTop, h)};
  for (int i = 1; i < kCurvePoints; ++i) {
    const CanvasPoint next{i * w / 100.0, ToCanvasYFromZero(density(t[static_cast<std::size_t>(i)]), stats.DensityAxisTop, h)};
    canvas.Line(previous, next, kFittedColour);
    previous = next;
  }
}

}  // namespace kalvemir
