// The Chart menu commands on the model: what they show and hide, the kernel strips, the
// Q-Q range labels, the Weibull warning, the pointer readout, Refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/chart_commands.h"
#include "app/fit_command.h"
#include "app/workbench_fixture.h"
#include "charts/pointer_readout.h"
#include "fit/fit_settings.h"
#include "stats/rounding.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

// Fixture for the chart commands, with helpers that count the visible kernel segments and check
// which single canvas is shown.
class ChartCommandsTest : public WorkbenchTest {
 protected:
  // Rivers with a gamma fit gives every chart something to draw; the fit's messages are dropped so
  // each test sees only its own.
  void PasteRiversAndFitGamma() {
    PasteText(ReadSample("rivers"));
    FitCommand(wb, DistributionId::Gamma);
    ASSERT_TRUE(wb.commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Gamma)]);
    host.messages.clear();
  }
  RecordingCanvas& Drawing(CanvasId id) { return wb.charts[id].Drawing; }
  int VisibleSegments(CanvasId id) {
    int visible = 0;
    // Kernel curves are overlay segments switched visible, so counting the visible ones shows
    // whether a curve is on show.
    for (const OverlayLine& segment : KernelSegments(Drawing(id))) visible += segment.Visible ? 1 : 0;
    return visible;
  }
  void ExpectOnlyVisible(CanvasId shown) {
    for (int i = 0; i < kCanvasCount; ++i) {
      EXPECT_EQ(wb.charts.Canvases[static_cast<std::size_t>(i)].Visible, i == static_cast<int>(shown)) << i;
    }
  }
};

using ChartCommand = void (*)(Workbench&);
struct CommandCase {
  const char* name;
  ChartCommand command;
  CanvasId canvas;
  // Set for the two Q-Q commands, which do not hide the points-above and points-below labels.
  bool keeps_range_labels;
};

// Each Chart command with the canvas it must show.
const CommandCase kCommands[] = {
    {"histogram", &HistogramChart, CanvasId::Histogram, false},
    {"kernel", &KernelDensityChart, CanvasId::Histogram, false},
    {"PDF", &PdfChart, CanvasId::Histogram, false},
    {"EDF", &EdfChart, CanvasId::Cumulative, false},
    {"cumulative kernel", &KernelCumulativeChart, CanvasId::Cumulative, false},
    {"CDF", &CdfChart, CanvasId::Cumulative, false},
    {"P-P", &PPplotChart, CanvasId::PPplot, false},
    {"Q-Q data", &QQdataChart, CanvasId::QQplot, true},
    {"Q-Q centiles", &QQcentilesChart, CanvasId::QQplot, true},
};

TEST_F(ChartCommandsTest, EveryCommandShowsItsCanvasAloneAndEnablesRefresh) {
  PasteRiversAndFitGamma();
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.name);
    // Everything is made visible and Refresh disabled first, so the test sees each command hide
    // the rest and enable Refresh itself.
    for (ChartCanvas& canvas : wb.charts.Canvases) canvas.Visible = true;
    wb.charts.Bandwidth.Visible = wb.charts.CumulativeBandwidth.Visible = true;
    wb.charts.PointsAboveVisible = wb.charts.PointsBelowVisible = true;
    wb.frames.BootstrapVisible = true;
    wb.commands.Enable(Command::Refresh, false);
    const std::size_t before = Drawing(c.canvas).Shapes().size();
    c.command(wb);
    ExpectOnlyVisible(c.canvas);
    EXPECT_TRUE(wb.commands.IsEnabled(Command::Refresh));
    EXPECT_FALSE(wb.frames.BootstrapVisible);
    // Only the kernel commands show a bandwidth strip, each its own, and they are not held to
    // adding shapes.
    const bool kernel = c.command == &KernelDensityChart || c.command == &KernelCumulativeChart;
    EXPECT_EQ(wb.charts.Bandwidth.Visible, c.command == &KernelDensityChart);
    EXPECT_EQ(wb.charts.CumulativeBandwidth.Visible, c.command == &KernelCumulativeChart);
    if (!c.keeps_range_labels) {
      EXPECT_FALSE(wb.charts.PointsAboveVisible);
      EXPECT_FALSE(wb.charts.PointsBelowVisible);
    }
    // Nothing is cleared: what a command paints goes over what was there.
    if (!kernel) {
      EXPECT_GT(Drawing(c.canvas).Shapes().size(), before);
    }
    // No command erases its canvas before painting.
    EXPECT_EQ(Drawing(c.canvas).EraseCount(), 0);
  }
  EXPECT_TRUE(host.messages.empty()) << host.Texts().front();
}

TEST_F(ChartCommandsTest, WithoutStatisticsNoCommandDoesAnything) {
  std::string same;
  // Twenty-five identical values: the paste leaves no statistics.
  for (int i = 0; i < 25; ++i) same += "7\r\n";
  PasteText(same);  // "All values identical!"
  host.messages.clear();
  for (const CommandCase& c : kCommands) c.command(wb);
  // Without statistics neither the chart commands nor a slider change may draw, show a canvas or
  // give a message.
  BandwidthChange(wb, 10);
  for (const ChartCanvas& canvas : wb.charts.Canvases) {
    EXPECT_FALSE(canvas.Visible);
    EXPECT_TRUE(canvas.Drawing.Shapes().empty());
  }
  EXPECT_EQ(VisibleSegments(CanvasId::Histogram), 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChartCommandsTest, KernelPutsTheSliderAtFiftyAndShowsTheBandwidthOfTheCurveDrawn) {
  PasteRiversAndFitGamma();
  // The base bandwidth is the kernel width factor times the three-figure rounding of s × (4 /
  // (3n))^0.2.
  const double base =
      wb.stats.KernelWidthFactor * RoundToThreeFigures(wb.stats.StdDev * std::pow(4.0 / (3.0 * wb.dataset.SampleSize), 0.2));
  wb.charts.Bandwidth.Slider = 50;  // already at 50 from an earlier use
  // The box holds junk, so the test sees the command rewrite the text even when the slider does
  // not move.
  wb.charts.Bandwidth.Text = "999";
  KernelDensityChart(wb);
  EXPECT_EQ(wb.charts.BaseBandwidth, base);
  EXPECT_EQ(wb.charts.Bandwidth.Slider, 50);
  EXPECT_EQ(wb.charts.Bandwidth.Text, NumberText(RoundToThreeFigures(base)));
  EXPECT_EQ(VisibleSegments(CanvasId::Histogram), 100);
  const OverlayLine first = KernelSegments(Drawing(CanvasId::Histogram))[0];

  // Dragging redraws without touching the box; a completed change shows the bandwidth.
  BandwidthScroll(wb, 0);
  EXPECT_EQ(wb.charts.Bandwidth.Text, NumberText(RoundToThreeFigures(base)));
  EXPECT_EQ(wb.charts.Bandwidth.Slider, 0);
  EXPECT_NE(KernelSegments(Drawing(CanvasId::Histogram))[0].From, first.From);
  // A completed change at 0 shows 0.3 × base, at 100 shows 1.7 × base, and back at 50 shows the
  // base itself.
  BandwidthChange(wb, 0);
  EXPECT_EQ(wb.charts.Bandwidth.Text, NumberText(RoundToThreeFigures(0.3 * base)));
  BandwidthChange(wb, 100);
  EXPECT_EQ(wb.charts.Bandwidth.Text, NumberText(RoundToThreeFigures(base * 1.7)));
  BandwidthChange(wb, 50);
  EXPECT_EQ(wb.charts.Bandwidth.Text, NumberText(RoundToThreeFigures(base)));
  EXPECT_EQ(KernelSegments(Drawing(CanvasId::Histogram))[0].From, first.From);  // the same curve again

  // The histogram hides the strip; the green curve stays over the bars.
  HistogramChart(wb);
  EXPECT_FALSE(wb.charts.Bandwidth.Visible);
  EXPECT_EQ(VisibleSegments(CanvasId::Histogram), 100);
}

TEST_F(ChartCommandsTest, TheCumulativeKernelHasItsOwnSliderAndStartsAboveTheBottom) {
  PasteRiversAndFitGamma();
  // The cumulative slider is reset to 50 from 12, while the density slider keeps its value of 33.
  wb.charts.CumulativeBandwidth.Slider = 12;
  KernelCumulativeChart(wb);
  EXPECT_EQ(wb.charts.CumulativeBandwidth.Slider, 50);
  EXPECT_EQ(wb.charts.Bandwidth.Slider, 33);  // the density strip's own, untouched
  EXPECT_EQ(VisibleSegments(CanvasId::Cumulative), 100);
  EXPECT_EQ(VisibleSegments(CanvasId::Histogram), 0);
  const auto segments = KernelSegments(Drawing(CanvasId::Cumulative));
  // Y grows downwards and 5280 is probability 0, so the curve starts above the bottom edge and
  // ends within 2% of the canvas height from the top.
  EXPECT_LT(segments[0].From.Y, 5280.0);
  EXPECT_NEAR(segments[99].To.Y, 0.0, 5280 * 0.02);  // ends near probability 1
  CumulativeBandwidthChange(wb, 0);
  // The cumulative slider at 0 also gives 0.3 times the shared base bandwidth.
  EXPECT_EQ(wb.charts.CumulativeBandwidth.Text, NumberText(RoundToThreeFigures(0.3 * wb.charts.BaseBandwidth)));
}

TEST_F(ChartCommandsTest, QQdataLabelsTheCountsAndHidesALabelWithNothingToSay) {
  PasteRiversAndFitGamma();
  wb.charts.PointsAboveVisible = true;  // from an earlier plot
  host.repaint_calls = 0;
  QQdataChart(wb);
  const QQCounts counts = wb.charts.LastQQ;
  // One of the n values gives no Q-Q point; every other one is drawn, above the range or below it,
  // and each drawn point causes one repaint.
  EXPECT_EQ(counts.Above + counts.Below + counts.Drawn, wb.dataset.SampleSize - 1);
  EXPECT_EQ(host.repaint_calls, counts.Drawn);
  // A label shows only when it has at least one point to count.
  EXPECT_EQ(wb.charts.PointsAboveVisible, counts.Above >= 1);
  EXPECT_EQ(wb.charts.PointsBelowVisible, counts.Below >= 1);
  // Rivers has a long upper tail: some of the largest values predicted off the top.
  const std::size_t circles = Drawing(CanvasId::QQplot).Circles().size();
  EXPECT_EQ(circles, static_cast<std::size_t>(counts.Drawn));
  // The single line is the interquartile line; the points are circles.
  EXPECT_EQ(Drawing(CanvasId::QQplot).Lines().size(), 1u);  // the interquartile line

  // Fitted quantiles far below the data: every point below the range.
  wb.commands.DistributionChecked.fill(false);
  // A uniform fit on [−1e6, −1e6 + 1] predicts every quantile far below the data, and the caption
  // counts all n − 1 points.
  wb.commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Uniform)] = true;
  Value(wb.fit.Parameters, Parameter::Xmin) = -1e6;
  Value(wb.fit.Parameters, Parameter::Xmax) = -1e6 + 1;
  QQdataChart(wb);
  EXPECT_EQ(wb.charts.LastQQ.Below, wb.dataset.SampleSize - 1);
  EXPECT_TRUE(wb.charts.PointsBelowVisible);
  EXPECT_FALSE(wb.charts.PointsAboveVisible);
  EXPECT_EQ(wb.charts.PointsBelowCaption, std::to_string(wb.dataset.SampleSize - 1) + " points below range");
  // Another chart hides the labels; the Q-Q centiles plot keeps them.
  QQcentilesChart(wb);
  EXPECT_TRUE(wb.charts.PointsBelowVisible);
  PPplotChart(wb);
  EXPECT_FALSE(wb.charts.PointsBelowVisible);
}

TEST_F(ChartCommandsTest, QuitDuringTheQQdataPlotStopsItAtTheNextPoint) {
  PasteRiversAndFitGamma();
  const std::size_t before = Drawing(CanvasId::QQplot).Shapes().size();
  wb.charts.PointsAboveCaption = "untouched";
  // The window manager's close was confirmed during the first repaint.
  wb.QuitRequested = true;
  QQdataChart(wb);
  // So the plot stops after its first point: one new shape, captions untouched and no
  // interquartile line.
  EXPECT_EQ(Drawing(CanvasId::QQplot).Shapes().size() - before, 1u);
  EXPECT_EQ(wb.charts.PointsAboveCaption, "untouched");
  EXPECT_TRUE(Drawing(CanvasId::QQplot).Lines().empty());
}

TEST_F(ChartCommandsTest, WeibullWarningOnlyForAWeibullDensityThatFailed) {
  PasteRiversAndFitGamma();
  wb.context.WeibullDensityFailed = true;  // left over from an earlier plot
  PdfChart(wb);
  // The leftover flag brings no warning because the checked fit is gamma, not Weibull-III.
  EXPECT_TRUE(host.messages.empty());

  // A Weibull-III fit whose density overflows above the lower part of the range.
  wb.commands.DistributionChecked.fill(false);
  wb.commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Weibull3)] = true;
  Value(wb.fit.Parameters, Parameter::Alpha) = wb.stats.BinStart - 1.0;
  Value(wb.fit.Parameters, Parameter::Beta) = 1.0;
  Value(wb.fit.Parameters, Parameter::Delta) = 500.0;
  const std::size_t before = Drawing(CanvasId::Histogram).Lines().size();
  PdfChart(wb);
  // Exactly one information message follows the failed Weibull-III density.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, "Parameters in Weibull-III distribution\ncause an error when plotting PDF");
  EXPECT_EQ(Drawing(CanvasId::Histogram).Lines().size(), before + 100);  // the whole curve, 0 where it failed
}

TEST_F(ChartCommandsTest, RefreshHidesEverythingAndTheNextChartStartsBlank) {
  PasteRiversAndFitGamma();
  KernelDensityChart(wb);
  HistogramChart(wb);
  PdfChart(wb);
  KernelCumulativeChart(wb);
  QQdataChart(wb);
  PointerOverCanvas(wb, CanvasId::QQplot, {100, 100});
  Refresh(wb);
  // Refresh hides and empties every canvas, both kernel curves, both strips and both labels, while
  // the menus and the panel stay as they were.
  for (const ChartCanvas& canvas : wb.charts.Canvases) {
    EXPECT_FALSE(canvas.Visible);
    EXPECT_TRUE(canvas.Drawing.Shapes().empty());
  }
  EXPECT_EQ(VisibleSegments(CanvasId::Histogram), 0);
  EXPECT_EQ(VisibleSegments(CanvasId::Cumulative), 0);
  EXPECT_FALSE(wb.charts.Bandwidth.Visible || wb.charts.CumulativeBandwidth.Visible);
  EXPECT_FALSE(wb.charts.PointsAboveVisible || wb.charts.PointsBelowVisible);
  // Menus and panel as they were.
  EXPECT_TRUE(wb.commands.IsEnabled(Command::PDF));
  EXPECT_FALSE(Calculated(StatisticRow::Mean).empty());
  PdfChart(wb);
  EXPECT_EQ(Drawing(CanvasId::Histogram).Shapes().size(), 100u);  // only the curve
}

struct ReadoutCase {
  CanvasId canvas;
  CanvasPoint at;
  const char* x;
  const char* y;
};

TEST_F(ChartCommandsTest, ReadoutShowsTheDataValuesUnderThePointer) {
  // Nineteen whole numbers and 20.5; the expected histogram and Q-Q texts come from the bin range
  // and density top rounded to three figures.
  PasteText(ColumnText({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
                        "18", "19", "20.5"}));
  const Statistics& s = wb.stats;
  const std::string start = NumberText(RoundToThreeFigures(s.BinStart));
  const std::string end = NumberText(RoundToThreeFigures(s.BinEnd));
  const std::string top = NumberText(RoundToThreeFigures(s.DensityAxisTop));
  // Canvas corners map to axis ends with Y upwards: on the P-P plot (1320, 3960) is 1320 / 5280 =
  // 0.25 across and (5280 − 3960) / 5280 = 0.25 up; the histogram spans the bins and 0 to the
  // density top, the cumulative chart reads 0.5 at mid-height, and the Q-Q plot spans the bins on
  // both axes.
  const ReadoutCase cases[] = {
      {CanvasId::PPplot, {0, 0}, "0", "1"},       {CanvasId::PPplot, {5280, 5280}, "1", "0"},
      {CanvasId::PPplot, {1320, 3960}, "0.25", "0.25"},
      {CanvasId::Histogram, {0, 5280}, start.c_str(), "0"},
      {CanvasId::Histogram, {5280, 0}, end.c_str(), top.c_str()},
      {CanvasId::Cumulative, {5280, 2640}, end.c_str(), "0.5"},
      {CanvasId::QQplot, {0, 0}, start.c_str(), end.c_str()},
      {CanvasId::QQplot, {0, 5280}, start.c_str(), start.c_str()},
  };
  for (const ReadoutCase& c : cases) {
    SCOPED_TRACE(std::string(CanvasName(c.canvas)) + " " + std::to_string(c.at.X) + "," + std::to_string(c.at.Y));
    PointerOverCanvas(wb, c.canvas, c.at);
    EXPECT_TRUE(wb.charts.Readout.Visible);
    EXPECT_EQ(wb.charts.Readout.Canvas, c.canvas);
    EXPECT_EQ(wb.charts.Readout.XText, c.x);
    EXPECT_EQ(wb.charts.Readout.YText, c.y);
    // The pointer becomes a crosshair whose two lines cross the whole canvas through the pointer.
    EXPECT_EQ(host.pointer, Pointer::Crosshair);
    const OverlayLine& horizontal = CrosshairHorizontal(Drawing(c.canvas));
    const OverlayLine& vertical = CrosshairVertical(Drawing(c.canvas));
    EXPECT_TRUE(horizontal.Visible && vertical.Visible);
    EXPECT_EQ(horizontal.From, (CanvasPoint{0, c.at.Y}));
    EXPECT_EQ(horizontal.To, (CanvasPoint{5280, c.at.Y}));
    EXPECT_EQ(vertical.From, (CanvasPoint{c.at.X, 0}));
    EXPECT_EQ(vertical.To, (CanvasPoint{c.at.X, 5280}));
  }
  // The bootstrap canvases read their own ranges, as they stand.
  wb.charts.Bootstrap.MeanAxisMin = 10;
  wb.charts.Bootstrap.MeanAxisMax = 20;
  wb.charts.Bootstrap.VarianceAxisMin = 2;
  wb.charts.Bootstrap.VarianceAxisMax = 4;
  // At the bottom-right corner the mean reads its maximum, 20, and the variance its minimum, 2.
  PointerOverCanvas(wb, CanvasId::VarMean, {5280, 5280});
  EXPECT_EQ(wb.charts.Readout.XText, "20");
  EXPECT_EQ(wb.charts.Readout.YText, "2");
}

TEST(ReadoutPlacement, BoxesSlideFlushWithTheCanvasEdges) {
  // The readout boxes are 735 x 285 twips.
  const ReadoutPlacement left_top = PlaceReadout({0, 0}, 5280, 5280, 735, 735, 285);
  EXPECT_EQ(left_top.XBox, (CanvasPoint{0, 5280 + 30}));
  EXPECT_EQ(left_top.YBox, (CanvasPoint{-735 - 30, 0}));
  const ReadoutPlacement right_bottom = PlaceReadout({5280, 5280}, 5280, 5280, 735, 735, 285);
  EXPECT_DOUBLE_EQ(right_bottom.XBox.X + 735, 5280);  // the box's right edge on the canvas's
  EXPECT_DOUBLE_EQ(right_bottom.YBox.Y + 285, 5280);  // the box's bottom edge on the canvas's
  // Between the edges the boxes slide in proportion, left edge = x × (1 − box / canvas): at the
  // middle the 900-wide box starts at 2640 − 450 = 2190 and is centred on the pointer, and the Y
  // box likewise starts at 2640 − 150 = 2490.
  const ReadoutPlacement middle = PlaceReadout({2640, 2640}, 5280, 5280, 900, 900, 300);
  EXPECT_DOUBLE_EQ(middle.XBox.X, 2640 * (1 - 900.0 / 5280));
  EXPECT_DOUBLE_EQ(middle.YBox.Y, 2640 * (1 - 300.0 / 5280));
}

}  // namespace
}  // namespace kalvemir::test
