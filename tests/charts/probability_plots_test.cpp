// P-P and Q-Q plots: points, counts, the interquartile line and the guide lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chart_canvases.h"
#include "charts/probability_plots.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

constexpr double W = 5280.0;
constexpr double H = 5280.0;

// Twenty values 1..20 on the axis 0..21, centiles interpolated as the statistics do.
Statistics Twenty() {
  Statistics s;
  s.Available = true;
  for (int i = 1; i <= 20; ++i) s.SortedData.push_back(i);
  for (int j = 0; j <= 20; ++j) s.EmpiricalCdf.push_back(j / 20.0);
  for (int c = 0; c <= 100; ++c) s.Centiles.push_back(1.0 + 19.0 * c / 100.0);
  s.BinStart = 0.0;
  s.BinEnd = 21.0;
  s.BinWidth = 3.0;
  s.BinCount = 7;
  return s;
}

double Px(double x) { return W * (x - 0.0) / (21.0 - 0.0); }
double Py(double y) { return H * (1 - (y - 0.0) / (21.0 - 0.0)); }

TEST(PPplot, PointsThenTheDiagonal) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::PPplot);
  // A perfect fit: F(SortedData(i)) = i / n puts every point on the diagonal.
  DrawPPplot(canvas, s, [](double x) { return x / 20.0; });
  const std::vector<CircleShape> points = canvas.Circles();
  ASSERT_EQ(points.size(), 20u);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(points[i - 1].Centre, (CanvasPoint{W * i / 20, H * (1 - i / 20.0)}));
    EXPECT_NEAR(points[i - 1].Centre.X + points[i - 1].Centre.Y, W, 1e-9) << "on the diagonal";
  }
  EXPECT_EQ(points.back().Centre.X, W);  // the last point on the right edge
  EXPECT_EQ(points[0].Stroke, (Pen{kDataColour, 1, LineStyle::Solid}));
  ASSERT_EQ(canvas.Lines().size(), 1u);
  EXPECT_EQ(canvas.Lines()[0], (LineShape{{0, H}, {W, 0}, Pen{kFittedColour, 2, LineStyle::Solid}}));
  EXPECT_TRUE(std::holds_alternative<LineShape>(canvas.Shapes().back()));
}

TEST(QQdata, CountsAboveAndBelowAndDrawsTheRestOneByOne) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  canvas.SetLineStyle(LineStyle::Dotted);
  std::vector<double> asked;
  int repaints = 0;
  // k/n for k = 1..19: below the range for k <= 3, above for k >= 18, on the top edge at 17.
  const QQDataCounts counts = DrawQQdataPoints(
      canvas, s,
      [&](double f) {
        asked.push_back(f);
        const int k = static_cast<int>(f * 20 + 0.5);
        if (k <= 3) return -0.5;
        if (k >= 18) return 21.5;
        if (k == 17) return 21.0;
        return static_cast<double>(k);
      },
      [&] {
        ++repaints;
        return true;
      });
  ASSERT_EQ(asked.size(), 19u);  // the largest value is left out
  EXPECT_EQ(asked[0], 1.0 / 20);
  EXPECT_EQ(asked.back(), 19.0 / 20);
  EXPECT_EQ(counts.Below, 3);
  EXPECT_EQ(counts.Above, 2);
  EXPECT_EQ(counts.Drawn, 14);
  EXPECT_EQ(counts.Above + counts.Below + counts.Drawn, 20 - 1);
  EXPECT_EQ(repaints, counts.Drawn);
  const std::vector<CircleShape> points = canvas.Circles();
  ASSERT_EQ(points.size(), 14u);
  EXPECT_EQ(points[0], (CircleShape{{Px(4), Py(4)}, 30, Pen{kDataColour, 1, LineStyle::Solid}}));
  EXPECT_EQ(points.back().Centre, (CanvasPoint{Px(17), 0.0}));  // on the edge: drawn
}

TEST(QQdata, StopsWhenTheRepaintSaysSo) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  int repaints = 0;
  const QQDataCounts counts = DrawQQdataPoints(canvas, s, [](double f) { return 20 * f; }, [&] { return ++repaints < 5; });
  EXPECT_TRUE(counts.Stopped);
  EXPECT_EQ(canvas.Circles().size(), 5u);
}

TEST(QQdata, RangeLabelCaptions) {
  EXPECT_EQ(PointsOutsideCaption(1, true), "1 point above range");
  EXPECT_EQ(PointsOutsideCaption(12, false), "12 points below range");
  EXPECT_EQ(PointsOutsideCaption(2, true), "2 points above range");
  EXPECT_EQ(PointsOutsideCaption(1, false), "1 point below range");
}

struct LineCase {
  const char* name;
  double q1, q3, q1f, q3f;
  bool drawn;
  DataPoint left, right;
};

class InterquartileLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(InterquartileLine, EndsWhereTheLineLeavesTheRange) {
  const LineCase& c = GetParam();
  const std::optional<DataSegment> line = InterquartileLineEnds(c.q1, c.q3, c.q1f, c.q3f, 0.0, 10.0);
  ASSERT_EQ(line.has_value(), c.drawn);
  if (!c.drawn) return;
  EXPECT_DOUBLE_EQ(line->Left.X, c.left.X);
  EXPECT_DOUBLE_EQ(line->Left.Y, c.left.Y);
  EXPECT_DOUBLE_EQ(line->Right.X, c.right.X);
  EXPECT_DOUBLE_EQ(line->Right.Y, c.right.Y);
}

// Axis 0..10. y(x) = q1f + s (x - q1), s = (q3f - q1f) / (q3 - q1).
INSTANTIATE_TEST_SUITE_P(
    Cases, InterquartileLine,
    ::testing::Values(
        // s = 1 through (2, 3): y(0) = 1 inside at the left; y(10) = 11 above: x(10) = 9 on the top.
        LineCase{"left edge then top edge", 2, 4, 3, 5, true, {0, 1}, {9, 10}},
        // s = 2 through (3, 2): y(0) = -4 below: x(0) = 2 on the bottom; y(10) = 16: x(10) = 7 on the top.
        LineCase{"bottom edge then top edge", 3, 5, 2, 6, true, {2, 0}, {7, 10}},
        // s = 0.5 through (4, 4): y(0) = 2 and y(10) = 7, both sides inside.
        LineCase{"left edge to right edge", 4, 6, 4, 5, true, {0, 2}, {10, 7}},
        // s = 1 through (0, 0): corner to corner, both ends on the corners.
        LineCase{"exactly through the corners", 2, 4, 2, 4, true, {0, 0}, {10, 10}},
        // s = -1: y(0) = 12 above, x(0) = 12 outside: the mixed point (12, 12); right:
        // y(10) = 2 inside.
        LineCase{"falling line misses the left", 4, 6, 8, 6, true, {12, 12}, {10, 2}},
        // s = 0.1 through (5, 20): above the range throughout: mixed points both sides.
        LineCase{"entirely above", 5, 15, 20, 21, true, {-195, 19.5}, {-95, 20.5}},
        LineCase{"equal fitted quartiles", 2, 4, 3, 3, false, {}, {}},
        LineCase{"equal data quartiles", 3, 3, 2, 5, false, {}, {}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(InterquartileLine, DrawnRedTwoPixelsFromTheFittedQuartiles) {
  const Statistics s = Twenty();  // Q1 = 5.75, Q3 = 15.25
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  // QF(0.25) = 5.75, QF(0.75) = 15.25: the line y = x, corner to corner.
  DrawInterquartileLine(canvas, s, [](double f) { return f == 0.25 ? 5.75 : 15.25; });
  ASSERT_EQ(canvas.Lines().size(), 1u);
  EXPECT_EQ(canvas.Lines()[0], (LineShape{{0, H}, {W, 0}, Pen{kFittedColour, 2, LineStyle::Solid}}));

  RecordingCanvas flat = MakeChartCanvas(CanvasId::QQplot);
  DrawInterquartileLine(flat, s, [](double) { return 7.0; });
  EXPECT_TRUE(flat.Shapes().empty());
}

TEST(QQcentiles, GreenPointsAndGuideLinesWithTheirStyles) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  std::vector<std::string> messages;
  // QF(p) = 1 + 19 p: every point on the diagonal of the data's centiles.
  DrawQQcentiles(canvas, s, [](double f) { return 1.0 + 19.0 * f; },
                 [&](const std::string& text) { messages.push_back(text); });
  EXPECT_TRUE(messages.empty());
  const std::vector<CircleShape> points = canvas.Circles();
  ASSERT_EQ(points.size(), 99u);
  EXPECT_EQ(points[0].Stroke, (Pen{kKernelColour, 1, LineStyle::Solid}));
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 10u);
  const int centiles[5] = {1, 25, 50, 75, 99};
  const LineStyle styles[5] = {LineStyle::Dotted, LineStyle::Dotted, LineStyle::Solid, LineStyle::Dotted,
                               LineStyle::Dotted};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const double x = Px(s.Centiles[centiles[r]]);
    const double y = Py(1.0 + 19.0 * kGuideLines[r].Probability);
    EXPECT_EQ(lines[2 * r], (LineShape{{x, H}, {x, y}, Pen{kKernelColour, 1, styles[r]}}));
    EXPECT_EQ(lines[2 * r + 1], (LineShape{{0, y}, {x, y}, Pen{kKernelColour, 1, styles[r]}}));
  }
  EXPECT_EQ(canvas.Style(), LineStyle::Dotted);  // the last row's style stays
}

TEST(QQcentiles, AGuideLineOnAnEdgeGivesTheMessageWhileAPointOnTheEdgeIsDrawn) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  std::vector<std::string> messages;
  // The 99th centile and the first centile predicted exactly on the top and bottom
  // edges; the median far above.
  DrawQQcentiles(canvas, s,
                 [](double f) {
                   if (f == 0.99) return 21.0;
                   if (f == 0.01) return 0.0;
                   if (f == 0.5) return 1e300;
                   return 10.0;
                 },
                 [&](const std::string& text) { messages.push_back(text); });
  EXPECT_EQ(messages, (std::vector<std::string>{"Predicted first centile out of plot range", "Predicted median out of plot range",
                                                "Predicted 99th centile out of plot range"}));
  const std::vector<CircleShape> points = canvas.Circles();
  ASSERT_EQ(points.size(), 98u);  // only the median's point is off the range
  EXPECT_EQ(points.front().Centre.Y, H);  // centile 1 on the bottom edge
  EXPECT_EQ(points.back().Centre.Y, 0.0);  // centile 99 on the top edge
  EXPECT_EQ(canvas.Lines().size(), 4u);  // the two quartiles
}

TEST(QQcentiles, AFailedQuantileEndsThePlot) {
  const Statistics s = Twenty();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::QQplot);
  EXPECT_THROW(DrawQQcentiles(canvas, s,
                              [](double f) {
                                if (f > 0.5) Fail("overflow");
                                return 5.0;
                              },
                              [](const std::string&) {}),
               NumericalFailure);
  EXPECT_EQ(canvas.Circles().size(), 50u);
}

}  // namespace
}  // namespace kalvemir
