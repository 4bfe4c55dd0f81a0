// Kalvemir - the four time-series charts on their canvases.
#include "charts/time_series_drawing.h"

#include <cstddef>

#include "charts/chart_geometry.h"

namespace kalvemir {

// Each call returns a new recording at the full 7560 by 6150 twip size, with no shapes and an
// erase count of zero.
RecordingCanvas MakeTimeSeriesCanvas() { return RecordingCanvas(kTimeSeriesCanvasWidth, kTimeSeriesCanvasHeight); }

// The value is placed relative to the plot area's top-left corner, and the vertical axis is
// flipped so that VerticalUpper lands on kPlotTop. For example, a u halfway between the horizontal
// limits gives x = 960 + 3240 = 4200.
CanvasPoint PlotPosition(const TimeSeriesChart& chart, ChartPoint value) {
  return CanvasPoint{kPlotLeft + ToCanvasX(value.U, chart.HorizontalLower, chart.HorizontalUpper, kPlotWidth),
                     kPlotTop + ToCanvasY(value.V, chart.VerticalLower, chart.VerticalUpper, kPlotHeight)};
}

void DrawTimeSeriesChart(Canvas& canvas, const TimeSeriesChart& chart) {
  const CanvasPoint top_left{kPlotLeft, kPlotTop};
  const CanvasPoint top_right{kPlotRight, kPlotTop};
  const CanvasPoint bottom_right{kPlotRight, kPlotBottom};
  const CanvasPoint bottom_left{kPlotLeft, kPlotBottom};
  // The outline is drawn before any check, so a chart that is not drawn, or that has unusable
  // limits, still shows its empty frame.
  canvas.Line(top_left, top_right, kPlotOutlineColour);
  canvas.Line(top_right, bottom_right, kPlotOutlineColour);
  canvas.Line(bottom_right, bottom_left, kPlotOutlineColour);
  canvas.Line(bottom_left, top_left, kPlotOutlineColour);
  if (!chart.Drawn) return;
  // PlotPosition divides by both limit spans, so when UsableRange rejects either pair, only the
  // outline is drawn.
  if (!UsableRange(chart.HorizontalLower, chart.HorizontalUpper) || !UsableRange(chart.VerticalLower, chart.VerticalUpper)) {
    return;
  }
  // Each segment joins two consecutive Line values, so n values give n - 1 segments. Starting at 1
  // means that zero or one value draws no line.
  for (std::size_t i = 1; i < chart.Line.size(); ++i) {
    canvas.Line(PlotPosition(chart, chart.Line[i - 1]), PlotPosition(chart, chart.Line[i]), kTimeSeriesColour);
  }
  // The dots come after the line, so they are painted over it.
  for (const ChartPoint& point : chart.Points) canvas.Disc(PlotPosition(chart, point), kTimeSeriesDotRadius, kTimeSeriesColour);
}

RecordingCanvas TimeSeriesChartForExport(const RecordingCanvas& canvas, const TimeSeriesAxisTexts& texts) {
  // The texts go onto a copy, so the window's own canvas stays free of captions that its boxes and
  // labels already show.
  RecordingCanvas exported = canvas;
  // Captions are placed by their top-left corner and moved in when they would reach
  // past the canvas's right or bottom edge.
  const double below = kPlotBottom + 60.0;
  std::vector<CanvasCaption>& captions = exported.Captions();
  // The vertical texts sit in the left margin at x = 60: the upper limit at the top edge, the
  // caption at 120 + 2760 - 120 = 2760, and the lower limit at 5640 - 240 = 5400.
  captions.push_back({texts.VerticalUpper, {60.0, kPlotTop}, false});
  captions.push_back({texts.Vertical, {60.0, kPlotTop + kPlotHeight / 2.0 - 120.0}, false});
  captions.push_back({texts.VerticalLower, {60.0, kPlotBottom - 240.0}, false});
  captions.push_back({texts.HorizontalLower, {kPlotLeft, below}, false});
  // The horizontal caption starts at 960 + 3240 - 300 = 3900, near the middle. The upper limit
  // starts 600 twips before the right edge, at 6840.
  captions.push_back({texts.Horizontal, {kPlotLeft + kPlotWidth / 2.0 - 300.0, below}, false});
  captions.push_back({texts.HorizontalUpper, {kPlotRight - 600.0, below}, false});
  return exported;
}

}  // namespace kalvemir
