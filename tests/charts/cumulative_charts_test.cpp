// The cumulative canvas: EDF points, cumulative kernel curve, fitted CDF.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/chart_canvases.h"
#include "charts/cumulative_charts.h"
#include "charts/kernel.h"

namespace kalvemir {
namespace {

// Width and height of the square chart canvas in twips.
constexpr double W = 5280.0;
constexpr double H = 5280.0;

// Ten values 1..10 on bins from 0 to 12.
Statistics TenValues() {
  Statistics s;
  s.Available = true;
  for (int i = 1; i <= 10; ++i) s.SortedData.push_back(i);
  // EmpiricalCdf has n + 1 = 11 entries, from 0 to 1 in tenths, and value i is plotted at height
  // i/10.
  for (int j = 0; j <= 10; ++j) s.EmpiricalCdf.push_back(j / 10.0);
  s.BinStart = 0.0;
  s.BinEnd = 12.0;
  s.BinWidth = 2.0;
  s.BinCount = 6;
  return s;
}

TEST(Edf, OnePointPerValueTheLastOnTheTopEdge) {
  const Statistics s = TenValues();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Cumulative);
  // The width of 2 set beforehand does not carry into the points, which are drawn at width 1.
  canvas.SetLineWidth(2);
  DrawEdf(canvas, s);
  const std::vector<CircleShape> points = canvas.Circles();
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(canvas.Shapes().size(), 10u);  // no steps, no connecting lines
  for (int i = 1; i <= 10; ++i) {
    // Value i lies at x = W i/12 on the 0..12 bins and y = H (1 - i/10), so value 5 lands at
    // (2200, 2640).
    EXPECT_EQ(points[i - 1], (CircleShape{{W * (i - 0.0) / 12.0, H * (1 - i / 10.0)}, 30, Pen{kDataColour, 1, LineStyle::Solid}}))
        << i;
    EXPECT_LT(points[i - 1].Centre.Y, H) << "none on the bottom edge";
  }
  EXPECT_EQ(points.back().Centre.Y, 0.0);
}

TEST(CumulativeKernel, RunningIntegralCountsTheFirstRectangleInFull) {
  CurveValues d{};
  d.fill(0.5);
  const CurveValues c = RunningIntegral(d, 0.02);
  // The first entry is a full rectangle, 0.5 × 0.02 = 0.01, so the curve does not start at zero.
  EXPECT_EQ(c[0], 0.01);
  EXPECT_DOUBLE_EQ(c[100], 101 * 0.01);  // can end above 1

  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Cumulative);
  PlaceCumulativeKernelCurve(canvas, c);
  const auto segments = KernelSegments(canvas);
  // At height 0.01 the curve's first point sits 52.8 twips above the bottom edge.
  EXPECT_EQ(segments[0].From, (CanvasPoint{0, H * (1 - 0.01)}));  // starts above the bottom edge
  for (int i = 1; i <= 100; ++i) {
    EXPECT_TRUE(segments[i - 1].Visible);
    EXPECT_EQ(segments[i - 1].To, (CanvasPoint{i * W / 100, H * (1 - c[i])})) << i;
  }
}

TEST(Cdf, NeverComesDownWhateverTheFunctionDoes) {
  const Statistics s = TenValues();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Cumulative);
  // Rising, with a dip between 6 and 7.2 that must plot as a level run.
  DrawCdfCurve(canvas, s, [](double x) { return (x > 6.0 && x < 7.2) ? 0.3 : x / 12.0; });
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0].Stroke, (Pen{kFittedColour, 2, LineStyle::Solid}));
  EXPECT_EQ(lines[0].From, (CanvasPoint{0, H}));
  // Counts the segments that stay level; the dip between 6 and 7.2 must produce at least nine of
  // them.
  int level = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].To.Y, lines[i].From.Y) << i;  // y grows downward
    if (i > 0) {
      EXPECT_EQ(lines[i].From, lines[i - 1].To);
    }
    if (lines[i].To.Y == lines[i].From.Y) ++level;
    // The 100 segments step evenly across W in hundredths, whatever values the function returns.
    EXPECT_EQ(lines[i].To.X, (i + 1) * W / 100);
  }
  EXPECT_GE(level, 9);  // 6.12 .. 7.08 held at F(6)
  EXPECT_EQ(lines.back().To, (CanvasPoint{W, 0}));
}

}  // namespace
}  // namespace kalvemir
