// Kalvemir - the Chart > bootstrap menu: the scatter charts of the last bootstrap run.
#include "app/bootstrap_chart_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "app/bootstrap_command.h"
#include "app/chart_commands.h"
#include "app/fitted_distribution.h"
#include "app/workbench.h"
#include "bootstrap/ellipse.h"
#include "bootstrap/feasible_region.h"
#include "charts/bootstrap_charts.h"
#include "stats/number_reading.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// A box's number as the chart reads it back.
double BoxNumber(const std::string& text) { return ReadLeadingNumber(text).Value; }

// The fitted box's number, when a fit exists and the box is not empty.
std::optional<double> FittedNumber(const Workbench& wb, StatisticRow row) {
  // A fit exists while its PDF chart can be drawn.
  if (!wb.commands.IsEnabled(Command::PDF)) return std::nullopt;
  const std::string& text = wb.panel.Cell(ResultColumn::Fitted, row).Text;
  if (text.empty()) return std::nullopt;
  return BoxNumber(text);
}

ScatterAxisData Axis(const Workbench& wb, StatisticRow row, const std::vector<double>& trials) {
  return {BoxNumber(wb.panel.Cell(ResultColumn::Calculated, row).Text), FittedNumber(wb, row), trials};
}

// The ellipse at the level the confidence box holds now; none for a level outside 1..99
// (the box is checked only when a run starts) or when its arithmetic fails.
std::optional<EllipseOutline> TrialEllipse(Workbench& wb, const ScatterAxisData& h, const ScatterAxisData& v) {
  const double c = BoxWholeNumber(wb.frames.BootstrapConfidence);
  if (!(c >= 1.0 && c <= 99.0)) return std::nullopt;
  try {
    return Ellipse(h.Trials, v.Trials, static_cast<int>(c), wb.context);
  } catch (const NumericalFailure&) {
    return std::nullopt;
  }
}

// Steps shared by every bootstrap chart: the ranges with their margins (empty ranges,
// which draw nothing, when they leave the double range) and the ellipse.
void Prepare(Workbench& wb, ScatterChart& chart) {
  chart.Ellipse = TrialEllipse(wb, chart.Horizontal, chart.Vertical);
  const std::span<const double> ex = chart.Ellipse ? std::span<const double>(chart.Ellipse->X) : std::span<const double>();
  const std::span<const double> ey = chart.Ellipse ? std::span<const double>(chart.Ellipse->Y) : std::span<const double>();
  try {
    chart.X = WithMargins(ScatterRange(chart.Horizontal, ex));
    chart.Y = WithMargins(ScatterRange(chart.Vertical, ey));
  } catch (const NumericalFailure&) {
    chart.X = chart.Y = AxisRange{};
  }
}

bool RunAvailable(const Workbench& wb) { return wb.stats.Available && wb.bootstrap.Trials.NumberOfTrials >= 2; }

}  // namespace

void VarMeanChart(Workbench& wb) {
  if (!RunAvailable(wb)) return;
  ShowChart(wb, CanvasId::VarMean);
  const BootstrapTrials& trials = wb.bootstrap.Trials;
  ScatterChart chart;
  chart.Horizontal = Axis(wb, StatisticRow::Mean, trials.BootMean);
  chart.Vertical = Axis(wb, StatisticRow::Variance, trials.BootVariance);
  Prepare(wb, chart);
  BootstrapAxes& axes = wb.charts.Bootstrap;
  axes.MeanAxisMin = chart.X.Low;
  axes.MeanAxisMax = chart.X.High;
  axes.VarianceAxisMin = chart.Y.Low;
  axes.VarianceAxisMax = chart.Y.High;
  DrawScatterChart(wb.charts[CanvasId::VarMean].Drawing, chart, ScatterOrder::MarkersFirst);
}

void CentilesChart(Workbench& wb) {
  if (!RunAvailable(wb)) return;
  ShowChart(wb, CanvasId::Centiles);
  const std::vector<double> centile99 = wb.bootstrap.Trials.CentileColumn(99);
  const std::vector<double> centile1 = wb.bootstrap.Trials.CentileColumn(1);
  ScatterChart chart;
  chart.Horizontal = Axis(wb, StatisticRow::Centile99, centile99);
  chart.Vertical = Axis(wb, StatisticRow::Centile1, centile1);
  Prepare(wb, chart);
  BootstrapAxes& axes = wb.charts.Bootstrap;
  axes.Centile99AxisMin = chart.X.Low;
  axes.Centile99AxisMax = chart.X.High;
  axes.Centile1AxisMin = chart.Y.Low;
  axes.Centile1AxisMax = chart.Y.High;
  DrawScatterChart(wb.charts[CanvasId::Centiles].Drawing, chart, ScatterOrder::PointsFirst);
}

void KurtSkewChart(Workbench& wb) {
  if (!RunAvailable(wb)) return;
  ShowChart(wb, CanvasId::KurtSkew);
  const BootstrapTrials& trials = wb.bootstrap.Trials;
  ScatterChart chart;
  chart.Horizontal = Axis(wb, StatisticRow::Skewness, trials.BootSkewness);
  chart.Vertical = Axis(wb, StatisticRow::Kurtosis, trials.BootKurtosis);
  Prepare(wb, chart);
  BootstrapAxes& axes = wb.charts.Bootstrap;
  axes.SkewnessAxisMin = chart.X.Low;
  axes.SkewnessAxisMax = chart.X.High;
  axes.KurtosisAxisMin = chart.Y.Low;
  axes.KurtosisAxisMax = chart.Y.High;

  std::optional<FeasibleRegion> region;
  const std::optional<DistributionId> fitted = CheckedDistribution(wb);
  if (fitted && chart.Horizontal.Fitted && chart.Vertical.Fitted) {
    const int box = SweptParameterBox(*fitted);
    const double shape = box > 0 ? BoxNumber(wb.panel.Parameters[static_cast<std::size_t>(box - 1)].Text) : 0.0;
    region = ComputeFeasibleRegion(*fitted, shape, &wb.host);
  }
  DrawKurtSkewChart(wb.charts[CanvasId::KurtSkew].Drawing, chart, region ? &*region : nullptr);
}

}  // namespace kalvemir
