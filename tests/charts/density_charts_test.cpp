// The density canvas: histogram staircase and rings, kernel curve and slider, fitted PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "charts/chart_canvases.h"
#include "charts/density_charts.h"
#include "charts/kernel.h"
#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

constexpr double W = 5280.0;
constexpr double H = 5280.0;

// Five bins of width 2 from 0 to 10; densities make an area of 1; the axis top is 1.35
// times the tallest, as the statistics round it.
Statistics FiveBins() {
  Statistics s;
  s.Available = true;
  s.BinStart = 0.0;
  s.BinEnd = 10.0;
  s.BinWidth = 2.0;
  s.BinCount = 5;
  s.BinDensities = {0.05, 0.1, 0.2, 0.1, 0.05};
  s.BinCentres = {1, 3, 5, 7, 9};
  s.DensityAxisTop = 0.27;
  return s;
}

TEST(Histogram, StaircaseOfBarTopsAndRisersWithAHollowRingOnEachTop) {
  const Statistics s = FiveBins();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  canvas.SetLineWidth(2);  // the histogram sets its own
  DrawHistogram(canvas, s);

  const auto y = [&](int i) { return H * (1 - s.BinDensities[i - 1] / s.DensityAxisTop); };
  const auto x = [&](int i) { return W * i * s.BinWidth / (s.BinEnd - s.BinStart); };
  // In painting order: top of bar i, riser to bar i + 1, ring, its inner disc.
  ASSERT_EQ(canvas.Shapes().size(), 5u * 3 + 4);
  std::size_t k = 0;
  double x_prev = 0.0;
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const auto& top = std::get<LineShape>(canvas.Shapes()[k++]);
    EXPECT_EQ(top, (LineShape{{x_prev, y(i)}, {x(i), y(i)}, Pen{kDataColour, 1, LineStyle::Solid}}));
    x_prev = x(i);
    if (i < 5) {
      const auto& riser = std::get<LineShape>(canvas.Shapes()[k++]);
      EXPECT_EQ(riser.From, (CanvasPoint{x(i), y(i)}));
      EXPECT_EQ(riser.To, (CanvasPoint{x(i), y(i + 1)}));
    }
    const CanvasPoint centre{W * (s.BinCentres[i - 1] - s.BinStart) / (s.BinEnd - s.BinStart), y(i)};
    EXPECT_EQ(std::get<CircleShape>(canvas.Shapes()[k++]), (CircleShape{centre, 30, Pen{kDataColour, 1, LineStyle::Solid}}));
    EXPECT_EQ(std::get<DiscShape>(canvas.Shapes()[k++]), (DiscShape{centre, 15, Pen{kCanvasBackground, 1, LineStyle::Solid}}));
  }
  // The staircase ends at the right edge of the last bin; no baseline, no outer edges.
  EXPECT_EQ(canvas.Lines().back().To.X, 5280);
  for (const LineShape& line : canvas.Lines()) {
    EXPECT_LT(line.From.Y, H);
    EXPECT_LT(line.To.Y, H);
  }
  // The tallest bar reaches 1/1.35 of the height.
  EXPECT_NEAR(H - y(3), H / 1.35, 1e-9);
  EXPECT_EQ(canvas.LineWidth(), 1);
}

TEST(Histogram, DrawnTwicePaintsTheSameShapesAgain) {
  const Statistics s = FiveBins();
  RecordingCanvas once = MakeChartCanvas(CanvasId::Histogram);
  DrawHistogram(once, s);
  RecordingCanvas twice = MakeChartCanvas(CanvasId::Histogram);
  DrawHistogram(twice, s);
  DrawHistogram(twice, s);
  ASSERT_EQ(twice.Shapes().size(), 2 * once.Shapes().size());
  // The second ring's disc comes after its circle again: the rings stay hollow.
  EXPECT_EQ(twice.Circles().size(), 10u);
  EXPECT_EQ(twice.Discs().size(), 10u);
}

TEST(Histogram, AxesThatSpanNothingDrawNothing) {
  Statistics s = FiveBins();
  s.DensityAxisTop = 0.0;
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  DrawHistogram(canvas, s);
  s = FiveBins();
  s.BinEnd = s.BinStart;
  DrawHistogram(canvas, s);
  s = FiveBins();
  s.Available = false;  // identical values: no statistics
  DrawHistogram(canvas, s);
  EXPECT_TRUE(canvas.Shapes().empty());
}

TEST(Kernel, SliderFactorRunsFromLowToHigh) {
  EXPECT_EQ(BandwidthFactor(0, 0.3, 1.7), 0.3);
  EXPECT_EQ(BandwidthFactor(50, 0.3, 1.7), 1.0);
  EXPECT_DOUBLE_EQ(BandwidthFactor(100, 0.3, 1.7), 1.7);
  EXPECT_DOUBLE_EQ(BandwidthFactor(25, 0.3, 1.7), 0.65);
  EXPECT_EQ(SliderAtFactorOne(0.3, 1.7), 50);
}

TEST(Kernel, BaseBandwidthIsRoundedBeforeTheFactor) {
  // sd 2, n 20: 2 (4/60)^0.2 = 1.16362... rounds to 1.16; the factor 2.5 comes after.
  EXPECT_EQ(BaseBandwidth(1.0, 2.0, 20), 1.16);
  EXPECT_EQ(BaseBandwidth(2.5, 2.0, 20), 2.5 * 1.16);
}

TEST(Kernel, AbscissaeSpanTheBinsInHundredths) {
  const CurveValues t = DensityAbscissae(-1.0, 9.0);
  EXPECT_EQ(t[0], -1.0);
  EXPECT_EQ(t[100], 9.0);
  EXPECT_DOUBLE_EQ(t[37], 2.7);
  const CurveValues c = CumulativeAbscissae(-1.0, 9.0);
  EXPECT_EQ(c[0], -1.0);
  EXPECT_DOUBLE_EQ(c[100], 9.0);
}

// The sum over the data in their order, then one division by n.
CurveValues OneThreadDensities(const std::vector<double>& data, const CurveValues& t, double h) {
  CurveValues d{};
  DistributionContext ctx;
  for (std::size_t i = 0; i < t.size(); ++i) {
    double sum = 0.0;
    for (double x : data) sum += NormalPDF(ctx, t[i], x, h);
    d[i] = sum / static_cast<double>(data.size());
  }
  return d;
}

TEST(Kernel, TheSecondCoreGivesTheSameCurveToTheLastBit) {
  std::vector<double> data;
  for (int j = 0; j < 5000; ++j) data.push_back(std::sin(j * 0.7) * 3.0 + j * 0.001);
  const CurveValues t = DensityAbscissae(-4.0, 9.0);
  const CurveValues threaded = KernelDensities(data, t, 0.4);
  const CurveValues plain = OneThreadDensities(data, t, 0.4);
  for (int i = 0; i < kCurvePoints; ++i) EXPECT_EQ(threaded[i], plain[i]) << i;
}

TEST(Kernel, DensityOfASmallSampleIsTheMeanOfNormalDensities) {
  // Reference: tools/chart_references.py (mpmath, 40 digits).
  const std::vector<double> data = {1.0, 2.0, 2.5, 4.0};
  const CurveValues t = DensityAbscissae(0.0, 5.0);
  const CurveValues d = KernelDensities(data, t, 0.5);
  // The program's Pi (3.14159265358979) differs from pi in the 15th digit.
  EXPECT_NEAR(d[0], 0.027063141729236362, 1e-14);
  EXPECT_NEAR(d[40], 0.34751890082976448, 1e-14);
  EXPECT_NEAR(d[100], 0.026996229654295344, 1e-14);
}

TEST(Kernel, ABandwidthOfZeroFails) {
  const std::vector<double> data = {1.0, 2.0};
  EXPECT_THROW(KernelDensities(data, DensityAbscissae(0, 3), 0.0), NumericalFailure);
}

TEST(Kernel, SegmentsJoinTheHundredAndOnePointsAndShow) {
  const Statistics s = FiveBins();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  CurveValues d{};
  for (int i = 0; i < kCurvePoints; ++i) d[i] = 0.001 * i;
  d[50] = 100.0;  // far above the axis: kept finite, far outside
  PlaceKernelCurve(canvas, d, s);
  const auto segments = KernelSegments(canvas);
  for (int i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    const OverlayLine& segment = segments[i - 1];
    EXPECT_TRUE(segment.Visible);
    EXPECT_EQ(segment.From.X, (i - 1) * W / 100);
    EXPECT_EQ(segment.To.X, i * W / 100);
    EXPECT_EQ(segment.To.Y, H * (1 - d[i] / s.DensityAxisTop));
    if (i > 1) {
      EXPECT_EQ(segment.From, segments[i - 2].To);
    }
  }
  EXPECT_TRUE(canvas.Shapes().empty());  // overlay items, nothing painted
}

TEST(DensityCurve, RedTwoPixelLinesThroughTheHundredAndOneDensities) {
  const Statistics s = FiveBins();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  std::vector<double> asked;
  DrawDensityCurve(canvas, s, [&](double x) {
    asked.push_back(x);
    return x == 5.0 ? 1e308 : 0.02 * x;  // a spike beyond the canvas is clamped
  });
  ASSERT_EQ(asked.size(), 101u);
  EXPECT_EQ(asked[0], 0.0);
  EXPECT_EQ(asked[100], 10.0);
  const std::vector<LineShape> lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0].Stroke, (Pen{kFittedColour, 2, LineStyle::Solid}));
  EXPECT_EQ(lines[0].From, (CanvasPoint{0, H}));
  EXPECT_EQ(lines[10].To, (CanvasPoint{11 * W / 100, H * (1 - 0.02 * asked[11] / 0.27)}));
  for (const LineShape& line : lines) {
    EXPECT_TRUE(std::isfinite(line.From.Y) && std::isfinite(line.To.Y));
    EXPECT_GE(line.To.Y, -Canvas::kMargin);
  }
}

TEST(DensityCurve, AFailedEvaluationEndsTheCurve) {
  const Statistics s = FiveBins();
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  EXPECT_THROW(DrawDensityCurve(canvas, s,
                                [](double x) {
                                  if (x > 4.0) Fail("overflow");
                                  return 0.1;
                                }),
               NumericalFailure);
  EXPECT_EQ(canvas.Lines().size(), 40u);
}

}  // namespace
}  // namespace kalvemir
