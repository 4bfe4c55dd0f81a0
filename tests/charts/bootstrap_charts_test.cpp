// Bootstrap scatter charts: ranges, margins, drawing order, markers, degenerate ranges.
#include "charts/bootstrap_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "charts/chart_canvases.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Side of the square chart canvas in twips; every expected canvas coordinate in these tests is a
// fraction of it.
constexpr double W = 5280.0;

TEST(ScatterRangeTest, CalculatedFittedTrialsAndEllipse) {
  const std::vector<double> trials{2.0, 3.0, 5.0};
  // The range runs from the smallest to the largest of the calculated value, the fitted value when
  // present, and every trial: here the trials give 2 and 5, and the calculated 4 lies between
  // them.
  EXPECT_EQ(ScatterRange({4.0, std::nullopt, trials}, {}), (AxisRange{2.0, 5.0}));
  // A fitted 9, above every trial, raises the top of the range to 9.
  EXPECT_EQ(ScatterRange({4.0, 9.0, trials}, {}), (AxisRange{2.0, 9.0}));
  // A calculated -1 lowers the bottom; the fitted 0 lies inside, so the top stays at the trials'
  // 5.
  EXPECT_EQ(ScatterRange({-1.0, 0.0, trials}, {}), (AxisRange{-1.0, 5.0}));
  // Ellipse point 0 is left out (it repeats point 100).
  const std::vector<double> ellipse{-50.0, 1.0, 6.0};
  // With -50 skipped, the ellipse's 1 and 6 lie outside the trials' 2..5 and widen the range to
  // 1..6.
  EXPECT_EQ(ScatterRange({4.0, std::nullopt, trials}, ellipse), (AxisRange{1.0, 6.0}));
}

TEST(ScatterRangeTest, MarginsAreAQuarterBelowAndFiveSixteenthsAbove) {
  // lo' = 0 - 4/4 = -1, then hi' = 4 + (4 - -1)/4 = 5.25.
  EXPECT_EQ(WithMargins({0.0, 4.0}), (AxisRange{-1.0, 5.25}));
  // Span 16 gives lo' = 10 - 4 = 6, then hi' = 26 + (26 - 6)/4 = 31; the upper margin is taken
  // from the widened span, so it is 5/16 of the original span.
  EXPECT_EQ(WithMargins({10.0, 26.0}), (AxisRange{6.0, 31.0}));
  // A range with no span gets no margin, because both quarters are zero.
  EXPECT_EQ(WithMargins({3.0, 3.0}), (AxisRange{3.0, 3.0}));
  // The span 2e308 overflows, and the call must throw NumericalFailure instead of returning a
  // range.
  EXPECT_THROW(WithMargins({-1e308, 1e308}), NumericalFailure);
}

TEST(ScatterMapTest, ExactOrWholeTwips) {
  const ScatterMap exact({0.0, 3.0}, {0.0, 7.0}, W, W, false);
  // Without whole twips the map keeps exact fractions: x = W/3, and y is measured down from the
  // top, W (1 - 1/7) ≈ 4525.71.
  EXPECT_EQ(exact(1.0, 1.0), (CanvasPoint{W / 3.0, W * (1.0 - 1.0 / 7.0)}));
  const ScatterMap whole({0.0, 3.0}, {0.0, 7.0}, W, W, true);
  // With whole twips the same point rounds to 1760 and 4526.
  EXPECT_EQ(whole(1.0, 1.0), (CanvasPoint{1760.0, 4526.0}));
  // Halves go to the even twip.
  const ScatterMap halves({0.0, 5280.0}, {0.0, 5280.0}, W, W, true);
  // Here one unit is one twip, and y 0 lies on the bottom edge at 5280 because canvas y grows
  // downward.
  EXPECT_EQ(halves(2.5, 0.0), (CanvasPoint{2.0, 5280.0}));
  EXPECT_EQ(halves(3.5, 5280.0), (CanvasPoint{4.0, 0.0}));
  // InRange includes the edges: x 3 lies on the right edge and y 0 on the bottom edge.
  EXPECT_TRUE(whole.InRange(3.0, 0.0));
  // Even 1e-7 past the edge counts as out of range, so no tolerance is applied.
  EXPECT_FALSE(whole.InRange(3.0000001, 0.0));
  // A horizontal range of 1..1 has no span, so the map reports itself as not usable.
  EXPECT_FALSE(ScatterMap({1.0, 1.0}, {0.0, 1.0}, W, W, false).Usable());
}

// Builds a chart whose calculated point is (2, 20) and whose fitted values and trials come from
// the caller; the axes are fixed at 0..4 and 0..40, so x lies at W x/4 across and y at W (1 -
// y/40) down.
ScatterChart SmallChart(std::optional<double> fitted_x, std::optional<double> fitted_y,
                        const std::vector<double>& xs, const std::vector<double>& ys) {
  ScatterChart chart;
  chart.Horizontal = {2.0, fitted_x, xs};
  chart.Vertical = {20.0, fitted_y, ys};
  EllipseOutline e;
  // The outline's X cycles through 1, 2, 3 and its Y through 10..14, so every point lies inside
  // the fixed axes.
  for (int i = 0; i < kEllipsePoints; ++i) {
    // Point 100 repeats point 0, as every ellipse's does.
    e.X[static_cast<std::size_t>(i)] = 1.0 + (i % 100) % 3;
    e.Y[static_cast<std::size_t>(i)] = 10.0 + (i % 100) % 5;
  }
  chart.Ellipse = e;
  // Setting the axes directly keeps the expected coordinates free of ScatterRange and WithMargins.
  chart.X = {0.0, 4.0};
  chart.Y = {0.0, 40.0};
  return chart;
}

TEST(DrawScatterChartTest, MarkersFirstThenPointsThenEllipse) {
  const std::vector<double> xs{1.0, 3.0, 2.0};
  const std::vector<double> ys{10.0, 30.0, 20.0};
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::VarMean);
  canvas.Circle({1, 1}, 5, kFittedColour);  // an earlier drawing: erased
  DrawScatterChart(canvas, SmallChart(3.0, 10.0, xs, ys), ScatterOrder::MarkersFirst);
  const std::vector<Shape>& shapes = canvas.Shapes();
  // The count is three trial circles plus 100 segments joining the ellipse's 101 points; the
  // circle drawn beforehand is gone, so drawing erased the canvas first.
  ASSERT_EQ(shapes.size(), 3u + 100u);
  const std::vector<CircleShape> circles = canvas.Circles();
  for (std::size_t i = 0; i < 3; ++i) {
    // Trial (1, 10), for example, lands at (1320, 3960).
    EXPECT_EQ(circles[i].Centre, (CanvasPoint{W * xs[i] / 4.0, W * (1.0 - ys[i] / 40.0)}));
    EXPECT_EQ(circles[i].Radius, 30.0);
    EXPECT_EQ(circles[i].Stroke, (Pen{kDataColour, 1, LineStyle::Solid}));
    // The markers are overlay items, not shapes, so the painted list begins with the trial
    // circles.
    EXPECT_TRUE(std::holds_alternative<CircleShape>(shapes[i]));
  }
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 100u);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].From, lines[i - 1].To) << "one closed outline";
  // The outline closes because point 100 repeats point 0.
  EXPECT_EQ(lines.back().To, lines.front().From);
  const std::span<OverlayMarker> markers = Markers(canvas);
  EXPECT_TRUE(markers[0].Visible);
  // Marker 0 shows the calculated point (2, 20) at (2640, 2640), in the kernel colour.
  EXPECT_EQ(markers[0].Centre, (CanvasPoint{W * 2.0 / 4.0, W * (1.0 - 20.0 / 40.0)}));
  EXPECT_EQ(markers[0].Fill, kKernelColour);
  EXPECT_TRUE(markers[1].Visible);
  // Marker 1 shows the fitted point (3, 10): 3/4 and 1 - 1/4 of W, both 3960.
  EXPECT_EQ(markers[1].Centre, (CanvasPoint{W * 3.0 / 4.0, W * (1.0 - 10.0 / 40.0)}));
  EXPECT_EQ(markers[1].Fill, kFittedColour);
}

TEST(DrawScatterChartTest, PointsFirstDrawsTheSameShapes) {
  const std::vector<double> xs{1.0, 3.0};
  const std::vector<double> ys{10.0, 30.0};
  RecordingCanvas first = MakeChartCanvas(CanvasId::Centiles);
  RecordingCanvas second = MakeChartCanvas(CanvasId::Centiles);
  // Two fresh canvases get identical charts, one for each order, and are then compared whole.
  DrawScatterChart(first, SmallChart(3.0, 10.0, xs, ys), ScatterOrder::MarkersFirst);
  DrawScatterChart(second, SmallChart(3.0, 10.0, xs, ys), ScatterOrder::PointsFirst);
  EXPECT_EQ(first.Shapes(), second.Shapes());
  EXPECT_EQ(first.Items(), second.Items()) << "markers are overlay items, above the painting either way";
}

TEST(DrawScatterChartTest, FittedMarkerNeedsBothFittedValues) {
  const std::vector<double> xs{1.0, 3.0};
  const std::vector<double> ys{10.0, 30.0};
  for (const auto& [fx, fy] : {std::pair<std::optional<double>, std::optional<double>>{3.0, std::nullopt},
                               {std::nullopt, 10.0},
                               {std::nullopt, std::nullopt}}) {
    RecordingCanvas canvas = MakeChartCanvas(CanvasId::VarMean);
    Markers(canvas)[1].Visible = true;  // shown by an earlier drawing
    DrawScatterChart(canvas, SmallChart(fx, fy, xs, ys), ScatterOrder::MarkersFirst);
    EXPECT_TRUE(Markers(canvas)[0].Visible);
    // In each case, drawing hides marker 1, which was shown beforehand, while marker 0 for the
    // calculated point still shows.
    EXPECT_FALSE(Markers(canvas)[1].Visible);
  }
}

TEST(DrawScatterChartTest, ARangeWithoutSpanDrawsNothing) {
  const std::vector<double> xs{2.0, 2.0};
  const std::vector<double> ys{10.0, 30.0};
  ScatterChart chart = SmallChart(std::nullopt, std::nullopt, xs, ys);
  // The horizontal axis 2..2 has no span, so no point can be mapped onto it.
  chart.X = {2.0, 2.0};
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::VarMean);
  canvas.Circle({1, 1}, 5, kFittedColour);
  Markers(canvas)[0].Visible = true;
  DrawScatterChart(canvas, chart, ScatterOrder::MarkersFirst);
  // The canvas is still erased: the circle drawn beforehand is gone, and nothing replaces it.
  EXPECT_TRUE(canvas.Shapes().empty());
  // Both markers end up hidden, including the calculated one that was visible before drawing.
  EXPECT_FALSE(Markers(canvas)[0].Visible);
  EXPECT_FALSE(Markers(canvas)[1].Visible);
}

// --- The kurtosis-skewness chart and its feasible regions -----------------------------

// A map of skewness 0..10 across and kurtosis 0..10 up: (s, k) is at (528 s, 5280 - 528 k).
ScatterMap TenByTen() { return ScatterMap({0.0, 10.0}, {0.0, 10.0}, W, W, true); }
// Gives the expected point for (s, k) on TenByTen, rounded like the whole-twip map; for example,
// At(1, 1) is (528, 4752).
CanvasPoint At(double s, double k) { return {std::nearbyint(528.0 * s), std::nearbyint(W - 528.0 * k)}; }

// Wraps each point list as one path of the region; Limit is not set here.
FeasibleRegion Region(FeasibleRegionKind kind, std::vector<std::vector<ShapePoint>> paths) {
  FeasibleRegion region;
  region.Kind = kind;
  for (auto& points : paths) region.Paths.push_back(FeasiblePath{std::move(points)});
  return region;
}

TEST(FeasibleRegionDrawingTest, SweepsStartAtTheFittedMarkerAndJoinAGapByAChord) {
  // The first sweep holds (1, 20), above the 0..10 kurtosis axis; the second ends with (-1, 4),
  // left of the skewness axis.
  FeasibleRegion region = Region(FeasibleRegionKind::Sweeps,
                                 {{{1, 1}, {1, 20}, {2, 2}}, {{3, 3}, {-1, 4}}});
  // After the sweeps, a line runs from the pen's last in-range point to Limit.
  region.Limit = ShapePoint{4, 4};
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::KurtSkew);
  const CanvasPoint fitted = At(5, 5);
  DrawFeasibleRegion(canvas, TenByTen(), region, fitted);
  const std::vector<LineShape> lines = canvas.Lines();
  // The count is two segments for the first sweep, one for the second (whose out-of-range end
  // draws nothing), and one to the limit.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].From, fitted);
  EXPECT_EQ(lines[0].To, At(1, 1));
  EXPECT_EQ(lines[1].From, At(1, 1)) << "the point out of range is skipped: a chord";
  EXPECT_EQ(lines[1].To, At(2, 2));
  EXPECT_EQ(lines[2].From, fitted) << "every sweep starts from the fitted marker";
  EXPECT_EQ(lines[2].To, At(3, 3));
  EXPECT_EQ(lines[3].From, At(3, 3)) << "the pen stays on the last point in range";
  EXPECT_EQ(lines[3].To, At(4, 4));
  // The sweep lines and the limit line all take the fitted colour.
  for (const LineShape& line : lines) EXPECT_EQ(line.Stroke.Colour, kFittedColour);

  region.Limit = ShapePoint{0, 11};  // out of range: no line to it
  RecordingCanvas without = MakeChartCanvas(CanvasId::KurtSkew);
  DrawFeasibleRegion(without, TenByTen(), region, fitted);
  // Only the three sweep segments remain.
  EXPECT_EQ(without.Lines().size(), 3u);
}

TEST(FeasibleRegionDrawingTest, ContoursStartWithThePenLifted) {
  const FeasibleRegion region =
      Region(FeasibleRegionKind::Contours, {{{-1, 1}, {1, 1}, {11, 1}, {2, 2}, {3, 3}}, {{4, 4}}, {{5, 5}, {6, 6}}});
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::KurtSkew);
  // A fitted point is passed in, but no contour line starts from it.
  DrawFeasibleRegion(canvas, TenByTen(), region, At(9, 9));
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The pen goes down at the first point in range, (1, 1); the skipped (11, 1) turns the next step
  // into a chord to (2, 2).
  EXPECT_EQ(lines[0].From, At(1, 1));
  EXPECT_EQ(lines[0].To, At(2, 2));
  EXPECT_EQ(lines[1].From, At(2, 2));
  EXPECT_EQ(lines[1].To, At(3, 3));
  EXPECT_EQ(lines[2].From, At(5, 5)) << "a one-point contour draws nothing; the next starts afresh";
  EXPECT_EQ(lines[2].To, At(6, 6));
}

TEST(FeasibleRegionDrawingTest, TheTriangularSegmentIsDrawnWithoutTheRangeTest) {
  const FeasibleRegion region = Region(FeasibleRegionKind::Segment, {{{-0.5, 2.4}, {0.5, 2.4}}});
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::KurtSkew);
  const ScatterMap map({0.0, 10.0}, {0.0, 10.0}, W, W, true);
  // Segment paths skip InRange, so (-0.5, 2.4), mapped to x = -264, still becomes a line end.
  DrawFeasibleRegion(canvas, map, region, At(9, 9));
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 1u) << "one end lies left of the chart: the canvas clips the line, it is not skipped";
  EXPECT_EQ(lines[0].To, At(0.5, 2.4));
  // The canvas cuts only the left end at its margin, so the line keeps its height: 5280 - 1267.2
  // rounds to 4013.
  EXPECT_EQ(lines[0].From.Y, At(0.5, 2.4).Y);
}

TEST(KurtSkewChartTest, MarkersRegionPointsAndEllipseOnWholeTwips) {
  const std::vector<double> xs{1.0, 3.0, 2.0};
  const std::vector<double> ys{10.0, 30.0, 20.0};
  ScatterChart chart = SmallChart(3.0, 10.0, xs, ys);
  chart.X = {0.0, 7.0};  // 5280 / 7 twips per unit: not whole
  const FeasibleRegion region = Region(FeasibleRegionKind::Contours, {{{1, 12}, {2, 13}}});
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::KurtSkew);
  // The region is drawn through the chart's own whole-twip map, before the trial points and the
  // ellipse.
  DrawKurtSkewChart(canvas, chart, &region);
  const std::vector<Shape>& shapes = canvas.Shapes();
  // The shapes come in this order: one contour segment, three trial circles, then 100 ellipse
  // segments.
  ASSERT_EQ(shapes.size(), 1u + 3u + 100u);
  ASSERT_TRUE(std::holds_alternative<LineShape>(shapes[0]));
  const LineShape& red = std::get<LineShape>(shapes[0]);
  EXPECT_EQ(red.Stroke.Colour, kFittedColour);
  // The contour starts at (1, 12): W/7 ≈ 754.29 rounds to 754, and 0.7 W is 3696.
  EXPECT_EQ(red.From, (CanvasPoint{std::nearbyint(W / 7.0), std::nearbyint(W * (1.0 - 12.0 / 40.0))}));
  for (std::size_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE(std::holds_alternative<CircleShape>(shapes[i]));
    const CircleShape& c = std::get<CircleShape>(shapes[i]);
    // Trial centres are rounded too, so trial 1 at W/7 lands on 754.
    EXPECT_EQ(c.Centre.X, std::nearbyint(W * xs[i - 1] / 7.0));
    EXPECT_EQ(c.Stroke.Colour, kDataColour);
  }
  for (std::size_t i = 4; i < shapes.size(); ++i) EXPECT_TRUE(std::holds_alternative<LineShape>(shapes[i]));
  EXPECT_TRUE(Markers(canvas)[0].Visible);
  // The calculated marker also uses the rounded map: 2W/7 ≈ 1508.57 becomes 1509, while 2640 is
  // already whole.
  EXPECT_EQ(Markers(canvas)[0].Centre, (CanvasPoint{std::nearbyint(2.0 * W / 7.0), W * 0.5}));
  EXPECT_TRUE(Markers(canvas)[1].Visible);
}

TEST(KurtSkewChartTest, WithoutBothFittedValuesNeitherTheRedMarkerNorTheRegion) {
  const std::vector<double> xs{1.0, 3.0};
  const std::vector<double> ys{10.0, 30.0};
  const FeasibleRegion region = Region(FeasibleRegionKind::Contours, {{{1, 12}, {2, 13}}});
  for (const auto& [fx, fy] : {std::pair<std::optional<double>, std::optional<double>>{3.0, std::nullopt},
                               {std::nullopt, 10.0}}) {
    RecordingCanvas canvas = MakeChartCanvas(CanvasId::KurtSkew);
    // Marker 1 is shown beforehand, so the test can see drawing hide it.
    Markers(canvas)[1].Visible = true;
    DrawKurtSkewChart(canvas, SmallChart(fx, fy, xs, ys), &region);
    EXPECT_EQ(canvas.Shapes().size(), 2u + 100u) << "trial points and ellipse only";
    // No line is in the fitted colour, so every line drawn belongs to the ellipse.
    for (const LineShape& line : canvas.Lines()) EXPECT_EQ(line.Stroke.Colour, kDataColour);
    EXPECT_TRUE(Markers(canvas)[0].Visible);
    EXPECT_FALSE(Markers(canvas)[1].Visible);
  }
}

}  // namespace
}  // namespace kalvemir
