// The Chart > bootstrap menu in the window model: what each chart reads (the last run,
// the boxes' texts, the current fit) and what it leaves on its canvas.
#include "app/bootstrap_chart_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/bootstrap_command.h"
#include "app/fit_command.h"
#include "app/workbench_fixture.h"
#include "charts/chart_canvases.h"
#include "stats/number_reading.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

// The side of each chart canvas in twips, used to turn axis values into expected coordinates.
constexpr double W = 5280.0;

class BootstrapChartTest : public WorkbenchTest {
 protected:
  // A fixed seed makes every run in these tests draw the same resamples.
  BootstrapChartTest() { wb.bootstrap.Seed = 7; }

  // The paste's messages are dropped so the run must add none of its own; sixty trials by default
  // give sixty points on each chart.
  void PasteAndRun(const std::string& sample, const std::string& trials = "60") {
    PasteText(ReadSample(sample));
    host.messages.clear();
    wb.frames.BootstrapTrials = trials;
    wb.frames.BootstrapConfidence = "95";
    ASSERT_EQ(StartBootstrap(wb), BootstrapStartResult::Completed);
  }
  const RecordingCanvas& Canvas(CanvasId id) { return wb.charts[id].Drawing; }
  // Reads the number at the start of a panel cell's text, so expected positions use the value as
  // shown, not the full-precision statistic.
  double Number(ResultColumn column, StatisticRow row) const {
    return ReadLeadingNumber(wb.panel.Cell(column, row).Text).Value;
  }
  std::vector<LineShape> RedLines(CanvasId id) {
    std::vector<LineShape> red;
    for (const LineShape& line : Canvas(id).Lines()) {
      if (line.Stroke.Colour == kFittedColour) red.push_back(line);
    }
    return red;
  }
};

// The bootstrap chart menu is disabled before a run, yet calling each chart directly must still
// leave its canvas hidden and empty.
TEST_F(BootstrapChartTest, NothingIsDrawnBeforeARunCompleted) {
  PasteText(ReadSample("rivers"));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::BootstrapCharts));
  for (auto chart : {&VarMeanChart, &CentilesChart, &KurtSkewChart}) chart(wb);
  for (CanvasId id : {CanvasId::VarMean, CanvasId::Centiles, CanvasId::KurtSkew}) {
    EXPECT_FALSE(wb.charts[id].Visible);
    EXPECT_TRUE(Canvas(id).Shapes().empty());
  }
}

TEST_F(BootstrapChartTest, VarianceAgainstMeanReadsTheBoxesAndEveryTrial) {
  PasteAndRun("rivers");
  EXPECT_TRUE(wb.commands.IsEnabled(Command::BootstrapCharts));
  VarMeanChart(wb);
  EXPECT_TRUE(wb.charts[CanvasId::VarMean].Visible);
  // Showing a bootstrap chart closes the bootstrap frame.
  EXPECT_FALSE(wb.frames.BootstrapVisible);
  const BootstrapAxes& axes = wb.charts.Bootstrap;
  const BootstrapTrials& trials = wb.bootstrap.Trials;
  // Every trial and the calculated point lie inside the ranges, clear of the margins.
  const auto [mean_lo, mean_hi] = std::minmax_element(trials.BootMean.begin(), trials.BootMean.end());
  EXPECT_LT(axes.MeanAxisMin, *mean_lo);
  EXPECT_GT(axes.MeanAxisMax, *mean_hi);
  const auto [var_lo, var_hi] = std::minmax_element(trials.BootVariance.begin(), trials.BootVariance.end());
  EXPECT_LT(axes.VarianceAxisMin, *var_lo);
  EXPECT_GT(axes.VarianceAxisMax, *var_hi);
  // The margins: a quarter of the span below, five sixteenths of it above.
  const double span = (axes.MeanAxisMax - axes.MeanAxisMin) / (1.0 + 0.25 + 0.3125);
  EXPECT_NEAR(*mean_lo - axes.MeanAxisMin, 0.25 * span, 0.25 * span) << "the ellipse may reach further";

  // One circle per trial; the hundred lines are the confidence ellipse, as they vanish when the
  // confidence level is one the run would refuse.
  ASSERT_EQ(Canvas(CanvasId::VarMean).Circles().size(), 60u);
  EXPECT_EQ(Canvas(CanvasId::VarMean).Lines().size(), 100u);
  const OverlayMarker& calculated = Markers(wb.charts[CanvasId::VarMean].Drawing)[0];
  EXPECT_TRUE(calculated.Visible);
  const double mean = Number(ResultColumn::Calculated, StatisticRow::Mean);
  const double variance = Number(ResultColumn::Calculated, StatisticRow::Variance);
  // X runs rightwards from the axis minimum and Y downwards from the maximum, so a larger variance
  // sits higher on the canvas.
  EXPECT_DOUBLE_EQ(calculated.Centre.X, W * (mean - axes.MeanAxisMin) / (axes.MeanAxisMax - axes.MeanAxisMin));
  EXPECT_DOUBLE_EQ(calculated.Centre.Y,
                   W * (axes.VarianceAxisMax - variance) / (axes.VarianceAxisMax - axes.VarianceAxisMin));
  // Marker 0 is the calculated point, marker 1 the fit, hidden while there is no fit.
  EXPECT_FALSE(Markers(wb.charts[CanvasId::VarMean].Drawing)[1].Visible) << "no fit";
}

TEST_F(BootstrapChartTest, TheConfidenceBoxChangesTheEllipseButNotThePoints) {
  PasteAndRun("precip");
  CentilesChart(wb);
  const std::vector<CircleShape> points95 = Canvas(CanvasId::Centiles).Circles();
  const std::vector<LineShape> ellipse95 = Canvas(CanvasId::Centiles).Lines();
  const double span95 = wb.charts.Bootstrap.Centile99AxisMax - wb.charts.Bootstrap.Centile99AxisMin;
  // The confidence box is read each time the chart is drawn, so dropping it from 95 to 50 redraws
  // a smaller ellipse from the same trials.
  wb.frames.BootstrapConfidence = "50";
  CentilesChart(wb);
  const double span50 = wb.charts.Bootstrap.Centile99AxisMax - wb.charts.Bootstrap.Centile99AxisMin;
  EXPECT_LT(span50, span95) << "a smaller ellipse narrows the range";
  EXPECT_EQ(Canvas(CanvasId::Centiles).Circles().size(), points95.size()) << "a redraw replaces the drawing";
  EXPECT_NE(Canvas(CanvasId::Centiles).Lines(), ellipse95);
  // A level the run would refuse: the chart still draws the points, without an ellipse.
  wb.frames.BootstrapConfidence = "100";
  CentilesChart(wb);
  EXPECT_EQ(Canvas(CanvasId::Centiles).Circles().size(), 60u);
  EXPECT_TRUE(Canvas(CanvasId::Centiles).Lines().empty());
}

TEST_F(BootstrapChartTest, AGammaFitDrawsItsCurveThroughTheRedMarker) {
  PasteAndRun("precip");
  FitCommand(wb, DistributionId::Gamma);
  ASSERT_FALSE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Kurtosis).Text.empty());
  KurtSkewChart(wb);
  const OverlayMarker& fitted = Markers(wb.charts[CanvasId::KurtSkew].Drawing)[1];
  ASSERT_TRUE(fitted.Visible);
  const std::vector<LineShape> red = RedLines(CanvasId::KurtSkew);
  ASSERT_GT(red.size(), 10u);
  EXPECT_EQ(red.front().From, fitted.Centre) << "the first sweep starts on the marker";
  // The marker sits on whole twips at the fitted skewness and kurtosis.
  const BootstrapAxes& axes = wb.charts.Bootstrap;
  const double s = Number(ResultColumn::Fitted, StatisticRow::Skewness);
  EXPECT_EQ(fitted.Centre.X, std::nearbyint(W * (s - axes.SkewnessAxisMin) / (axes.SkewnessAxisMax - axes.SkewnessAxisMin)));
  // The variance and centile charts show the red marker too.
  VarMeanChart(wb);
  EXPECT_TRUE(Markers(wb.charts[CanvasId::VarMean].Drawing)[1].Visible);
}

TEST_F(BootstrapChartTest, ANormalFitIsAPointAndABurrFitFillsTheChartWithContours) {
  PasteAndRun("quakes_mag");
  FitCommand(wb, DistributionId::Normal);
  KurtSkewChart(wb);
  EXPECT_TRUE(Markers(wb.charts[CanvasId::KurtSkew].Drawing)[1].Visible);
  // A normal fit shows the red marker but no red line, whereas a Burr XII fit covers the chart
  // with more than a hundred red lines.
  EXPECT_TRUE(RedLines(CanvasId::KurtSkew).empty());
  FitCommand(wb, DistributionId::Burr12);
  ASSERT_FALSE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Kurtosis).Text.empty());
  KurtSkewChart(wb);
  EXPECT_GT(RedLines(CanvasId::KurtSkew).size(), 100u);
}

TEST_F(BootstrapChartTest, AnEmptyFittedBoxHidesTheRedMarkerAndTheRegion) {
  PasteAndRun("precip");
  FitCommand(wb, DistributionId::Gamma);
  KurtSkewChart(wb);
  ASSERT_TRUE(Markers(wb.charts[CanvasId::KurtSkew].Drawing)[1].Visible);
  // Clearing the fitted kurtosis text is enough to hide the red marker and region although the fit
  // is still in place: the chart goes by the panel's text, and the trial points and ellipse are
  // left as before.
  wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Kurtosis).Text.clear();
  KurtSkewChart(wb);
  EXPECT_FALSE(Markers(wb.charts[CanvasId::KurtSkew].Drawing)[1].Visible);
  EXPECT_TRUE(RedLines(CanvasId::KurtSkew).empty());
  EXPECT_EQ(Canvas(CanvasId::KurtSkew).Circles().size(), 60u);
  EXPECT_EQ(Canvas(CanvasId::KurtSkew).Lines().size(), 100u);
}

}  // namespace
}  // namespace kalvemir::test
