// Kalvemir - the bootstrap scatter charts: trial points, confidence ellipse, markers.
#include "charts/bootstrap_charts.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_canvases.h"
#include "charts/chart_geometry.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// A NaN v leaves the range as it is, since std::min and std::max return their first argument when
// the comparison is false.
void Include(AxisRange& range, double v) {
  range.Low = std::min(range.Low, v);
  range.High = std::max(range.High, v);
}

}  // namespace

// Starts as the single point Calculated and widens; ellipse point 0 is not read. Calculated 2,
// fitted 3 and trials {1.5, 2.5} give {1.5, 3}.
AxisRange ScatterRange(const ScatterAxisData& axis, std::span<const double> ellipse) {
  AxisRange range{axis.Calculated, axis.Calculated};
  if (axis.Fitted) Include(range, *axis.Fitted);
  for (double v : axis.Trials) Include(range, v);
  for (std::size_t i = 1; i < ellipse.size(); ++i) Include(range, ellipse[i]);
  return range;
}

// High's margin uses the already lowered Low: {0, 4} gives Low -1, then High 4 + 5/4 = 5.25.
AxisRange WithMargins(AxisRange range) {
  const double low = Sub(range.Low, Div(Sub(range.High, range.Low), 4.0));
  const double high = Add(range.High, Div(Sub(range.High, low), 4.0));
  return {low, high};
}

bool ScatterMap::Usable() const { return UsableRange(x_.Low, x_.High) && UsableRange(y_.Low, y_.High); }

// std::nearbyint rounds in the current rounding mode, halves to even by default: 12.5 gives 12,
// 13.5 gives 14.
CanvasPoint ScatterMap::operator()(double x, double y) const {
  CanvasPoint p{ToCanvasX(x, x_.Low, x_.High, width_), ToCanvasY(y, y_.Low, y_.High, height_)};
  if (whole_) {
    p.X = std::nearbyint(p.X);
    p.Y = std::nearbyint(p.Y);
  }
  return p;
}

void ClearScatterChart(Canvas& canvas) {
  canvas.Erase();
  for (OverlayMarker& marker : Markers(canvas)) marker.Visible = false;
}

// marker must be the index of an existing marker (0 or 1).
void PlaceMarker(Canvas& canvas, int marker, CanvasPoint centre) {
  OverlayMarker& m = Markers(canvas)[static_cast<std::size_t>(marker)];
  m.Centre = centre;
  m.Visible = true;
}

// Values beyond the shorter span are ignored.
void DrawTrialPoints(Canvas& canvas, const ScatterMap& map, std::span<const double> xs, std::span<const double> ys) {
  const std::size_t count = std::min(xs.size(), ys.size());
  for (std::size_t i = 0; i < count; ++i) canvas.Circle(map(xs[i], ys[i]), kPointRadius, kDataColour);
}

// Needs at least one point, and Y at least as long as X; each segment joins consecutive points.
void DrawEllipse(Canvas& canvas, const ScatterMap& map, const EllipseOutline& ellipse) {
  CanvasPoint from = map(ellipse.X[0], ellipse.Y[0]);
  for (std::size_t i = 1; i < ellipse.X.size(); ++i) {
    const CanvasPoint to = map(ellipse.X[i], ellipse.Y[i]);
    canvas.Line(from, to, kDataColour);
    from = to;
  }
}

void DrawScatterChart(Canvas& canvas, const ScatterChart& chart, ScatterOrder order) {
  ClearScatterChart(canvas);
  // Exact twips for these charts.
  const ScatterMap map(chart.X, chart.Y, canvas.Width(), canvas.Height(), false);
  if (!map.Usable()) return;
  const ScatterAxisData& h = chart.Horizontal;
  const ScatterAxisData& v = chart.Vertical;
  const auto markers = [&] {
    PlaceMarker(canvas, 0, map(h.Calculated, v.Calculated));
    if (h.Fitted && v.Fitted) PlaceMarker(canvas, 1, map(*h.Fitted, *v.Fitted));
  };
  const auto cloud = [&] {
    DrawTrialPoints(canvas, map, h.Trials, v.Trials);
    if (chart.Ellipse) DrawEllipse(canvas, map, *chart.Ellipse);
  };
  // The order only decides the sequence of canvas calls; both orders draw the same pieces.
  if (order == ScatterOrder::MarkersFirst) {
    markers();
    cloud();
  } else {
    cloud();
    markers();
  }
}

// In a sweep the pen restarts at `fitted` for each path, and after the loop holds the last
// in-range point of the last path (fitted when none was in range), from which the limit line
// starts. Points A in range, B out, C in draw fitted-A and A-C.
void DrawFeasibleRegion(Canvas& canvas, const ScatterMap& map, const FeasibleRegion& region, CanvasPoint fitted) {
  const auto in_range = [&](const ShapePoint& p) { return map.InRange(p.Skewness, p.Kurtosis); };
  const auto mapped = [&](const ShapePoint& p) { return map(p.Skewness, p.Kurtosis); };
  switch (region.Kind) {
    case FeasibleRegionKind::None: return;
    case FeasibleRegionKind::Segment:
      // Anything but exactly two points draws nothing.
      if (!region.Paths.empty() && region.Paths.front().Points.size() == 2) {
        canvas.Line(mapped(region.Paths.front().Points[0]), mapped(region.Paths.front().Points[1]), kFittedColour);
      }
      return;
    case FeasibleRegionKind::Sweeps: {
      CanvasPoint pen = fitted;
      for (const FeasiblePath& path : region.Paths) {
        pen = fitted;
        for (const ShapePoint& p : path.Points) {
          if (!in_range(p)) continue;
          const CanvasPoint to = mapped(p);
          canvas.Line(pen, to, kFittedColour);
          pen = to;
        }
      }
      if (region.Limit && in_range(*region.Limit)) canvas.Line(pen, mapped(*region.Limit), kFittedColour);
      return;
    }
    case FeasibleRegionKind::Contours:
      for (const FeasiblePath& path : region.Paths) {
        // Declared per path, so contours never join each other; a path's first in-range point only
        // sets the pen.
        std::optional<CanvasPoint> pen;
        for (const ShapePoint& p : path.Points) {
          if (!in_range(p)) continue;
          const CanvasPoint to = mapped(p);
          if (pen) canvas.Line(*pen, to, kFittedColour);
          pen = to;
        }
      }
      return;
  }
}

void DrawKurtSkewChart(Canvas& canvas, const ScatterChart& chart, const FeasibleRegion* region) {
  ClearScatterChart(canvas);
  // Whole twips here, unlike DrawScatterChart.
  const ScatterMap map(chart.X, chart.Y, canvas.Width(), canvas.Height(), true);
  if (!map.Usable()) return;
  const ScatterAxisData& h = chart.Horizontal;
  const ScatterAxisData& v = chart.Vertical;
  PlaceMarker(canvas, 0, map(h.Calculated, v.Calculated));
  // The region is drawn only with a fitted marker, since its sweeps start there; it comes before
  // the trial points and ellipse in drawing order.
  if (h.Fitted && v.Fitted) {
    const CanvasPoint fitted = map(*h.Fitted, *v.Fitted);
    PlaceMarker(canvas, 1, fitted);
    if (region != nullptr) DrawFeasibleRegion(canvas, map, *region, fitted);
  }
  DrawTrialPoints(canvas, map, h.Trials, v.Trials);
  if (chart.Ellipse) DrawEllipse(canvas, map, *chart.Ellipse);
}

}  // namespace kalvemir
