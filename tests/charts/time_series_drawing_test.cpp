// The time-series charts as recorded shapes: the outlined plot area, the red line and
// dots at the positions the axis limits give them, and charts with nothing to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/time_series_drawing.h"

namespace kalvemir {
namespace {

// Tests drawing a time-series chart onto a canvas that records its shapes. PlotPosition maps data
// values onto a fixed plot area. DrawTimeSeriesChart outlines that area, then adds the chart's
// line as segments and its points as discs. TimeSeriesChartForExport copies a drawn canvas and
// adds text captions. Most tests start from SquareChart, a drawn chart with horizontal limits 0 to
// 4 and vertical limits 10 to 20, draw it on a MakeTimeSeriesCanvas canvas and read the recorded
// shapes back.
TimeSeriesChart SquareChart() {
  TimeSeriesChart chart;
  chart.Drawn = true;
  chart.HorizontalLower = 0.0;
  chart.HorizontalUpper = 4.0;
  chart.VerticalLower = 10.0;
  chart.VerticalUpper = 20.0;
  return chart;
}

TEST(TimeSeriesDrawing, ValuesMapOntoThePlotArea) {
  const TimeSeriesChart chart = SquareChart();
  EXPECT_EQ(PlotPosition(chart, {0.0, 10.0}), (CanvasPoint{960.0, 5640.0}));   // lower limits: bottom left
  EXPECT_EQ(PlotPosition(chart, {4.0, 20.0}), (CanvasPoint{7440.0, 120.0}));   // upper limits: top right
  // The plot area spans 960 to 7440 across and 5640 up to 120, so one horizontal unit is 6480 / 4
  // = 1620 and one vertical unit is 5520 / 10 = 552; (1, 15) lands 1620 right of the left edge and
  // 5 * 552 = 2760 above the bottom.
  EXPECT_EQ(PlotPosition(chart, {1.0, 15.0}), (CanvasPoint{960.0 + 1620.0, 120.0 + 2760.0}));
}

TEST(TimeSeriesDrawing, OutlinesThePlotAreaInWhiteThenDrawsTheLineInRed) {
  TimeSeriesChart chart = SquareChart();
  chart.Line = {{0.0, 10.0}, {2.0, 20.0}, {4.0, 15.0}};
  RecordingCanvas canvas = MakeTimeSeriesCanvas();
  EXPECT_EQ(canvas.Width(), 7560.0);
  DrawTimeSeriesChart(canvas, chart);
  const std::vector<LineShape> lines = canvas.Lines();
  // The four outline sides come first, then one segment per neighbouring pair of line values, so
  // three values give two segments.
  ASSERT_EQ(lines.size(), 6u);
  for (int side = 0; side < 4; ++side) EXPECT_EQ(lines[static_cast<std::size_t>(side)].Stroke.Colour, kPlotOutlineColour);
  EXPECT_EQ(lines[0].From, (CanvasPoint{960.0, 120.0}));
  EXPECT_EQ(lines[0].To, (CanvasPoint{7440.0, 120.0}));
  // The outline runs top, right, bottom, left, so the third side goes right to left along the
  // bottom.
  EXPECT_EQ(lines[2].From, (CanvasPoint{7440.0, 5640.0}));
  EXPECT_EQ(lines[2].To, (CanvasPoint{960.0, 5640.0}));
  EXPECT_EQ(lines[4].From, (CanvasPoint{960.0, 5640.0}));
  // The value (2, 20) maps to 960 + 2 * 1620 = 4200 across, on the top edge.
  EXPECT_EQ(lines[4].To, (CanvasPoint{4200.0, 120.0}));
  EXPECT_EQ(lines[5].To, (CanvasPoint{7440.0, 2880.0}));
  EXPECT_EQ(lines[5].Stroke.Colour, (ChartColour{255, 0, 0}));
  EXPECT_TRUE(canvas.Discs().empty());
}

TEST(TimeSeriesDrawing, PointsAreRedDotsOfThirtyTwips) {
  TimeSeriesChart chart = SquareChart();
  chart.Points = {{1.0, 15.0}, {3.0, 12.0}};
  RecordingCanvas canvas = MakeTimeSeriesCanvas();
  DrawTimeSeriesChart(canvas, chart);
  const std::vector<DiscShape> discs = canvas.Discs();
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(discs[0].Centre, (CanvasPoint{2580.0, 2880.0}));
  EXPECT_EQ(discs[0].Radius, 30.0);
  EXPECT_EQ(discs[1].Stroke.Colour, (ChartColour{255, 0, 0}));
  EXPECT_EQ(canvas.Lines().size(), 4u);  // the outline only
}

TEST(TimeSeriesDrawing, AChartWithNothingToShowLeavesThePlotAreaEmpty) {
  // The line values are ignored, but the outline is still recorded.
  TimeSeriesChart chart;  // Drawn false: its limits could not be formed
  chart.Line = {{1.0, 1.0}, {2.0, 2.0}};
  RecordingCanvas canvas = MakeTimeSeriesCanvas();
  DrawTimeSeriesChart(canvas, chart);
  EXPECT_EQ(canvas.Lines().size(), 4u);
  EXPECT_TRUE(canvas.Discs().empty());
}

TEST(TimeSeriesDrawing, AnExportedChartCarriesItsAxisTexts) {
  TimeSeriesChart chart = SquareChart();
  chart.Line = {{0.0, 10.0}, {4.0, 20.0}};
  RecordingCanvas canvas = MakeTimeSeriesCanvas();
  DrawTimeSeriesChart(canvas, chart);
  const RecordingCanvas exported =
      TimeSeriesChartForExport(canvas, {"sample", "measured", "0", "4", "10", "20"});
  // Export adds captions only: the shape count stays the same.
  EXPECT_EQ(exported.Shapes().size(), canvas.Shapes().size());
  std::vector<std::string> texts;
  for (const CanvasCaption& caption : exported.Captions()) texts.push_back(caption.Text);
  for (const char* text : {"sample", "measured", "0", "4", "10", "20"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  EXPECT_TRUE(canvas.Captions().empty());  // the window's canvas keeps only the drawing
}

}  // namespace
}  // namespace kalvemir
