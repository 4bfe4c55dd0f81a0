// Kalvemir - the Time Series menu item and the time-series window's own commands.
#include "app/time_series_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/workbench.h"
#include "charts/time_series_drawing.h"
#include "stats/numerical_failure.h"
#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/rounding.h"
#include "timeseries/time_series.h"
#include "timeseries/time_series_charts.h"

namespace kalvemir {
namespace {

constexpr const char* kNotATimeSeries = "The data are not a time series";
constexpr const char* kUnexpectedError = "Sorry. Unexpected error";

// Hides the coefficient rows and empties the boxes and charts of an earlier run.
void ClearWindow(TimeSeriesState& ts) {
  // Resetting each row also clears Visible, so a shorter new model shows no leftover rows.
  for (CoefficientRow& row : ts.Rows) row = CoefficientRow{};
  ts.Noise.clear();
  ts.Explained.clear();
  for (TimeSeriesChartState& chart : ts.Charts) {
    chart.HorizontalLower.clear();
    chart.HorizontalUpper.clear();
    chart.VerticalLower.clear();
    chart.VerticalUpper.clear();
    chart.Series = TimeSeriesChart{};
    chart.Drawing.Erase();
    chart.Horizontal = ReadoutBox{};
    chart.Vertical = ReadoutBox{};
  }
  // Analysis data go too, so a run that ends with a message leaves nothing of the earlier one.
  ts.Analysed = false;
  ts.MaxLag = 0;
  ts.Lags.clear();
  ts.Coefficients.clear();
}

// Draws a chart and fills its limit boxes; a chart with nothing to show leaves the
// boxes and the plot area empty.
void ShowChart(TimeSeriesChartState& state, TimeSeriesChart chart) {
  // An undrawn chart leaves its limit boxes as ClearWindow emptied them, while its drawing is
  // still updated and its series stored.
  if (chart.Drawn) {
    state.HorizontalLower = NumberText(chart.HorizontalLower);
    state.HorizontalUpper = NumberText(chart.HorizontalUpper);
    state.VerticalLower = NumberText(chart.VerticalLower);
    state.VerticalUpper = NumberText(chart.VerticalUpper);
  }
  DrawTimeSeriesChart(state.Drawing, chart);
  state.Series = std::move(chart);
}

void ShowCoefficients(Workbench& wb, const TimeSeriesModel& model) {
  TimeSeriesState& ts = wb.timeseries;
  // Rows fill in lag order. At the first coefficient past the last row, one error naming the total
  // k is shown and the rest are skipped.
  const int k = static_cast<int>(model.Lags.size());
  for (int a = 0; a < k; ++a) {
    if (a >= kCoefficientRows) {
      wb.host.ShowError("Only the first 15 coefficients\n(out of" + PlainNumber(k) +
                        ") will be displayed\n\nResult likely to be unreliable");
      return;
    }
    CoefficientRow& row = ts.Rows[static_cast<std::size_t>(a)];
    row.Text = NumberText(RoundToThreeFigures(model.Coefficients[static_cast<std::size_t>(a)]));
    // The row's index label, e.g. lag 3 gives "n-3".
    row.Index = "n-" + std::to_string(model.Lags[static_cast<std::size_t>(a)]);
    row.Visible = true;
  }
}

// The analysis proper; false when it ended with a message and the window stays as it is.
bool Analyse(Workbench& wb) {
  TimeSeriesState& ts = wb.timeseries;
  // Only the first SampleSize values of Data are analysed, with the mean and variance of the
  // current statistics.
  const int n = wb.dataset.SampleSize;
  const std::vector<double> x(wb.dataset.Data.begin(), wb.dataset.Data.begin() + n);
  // Set before the model, so they stay set even when the data turn out not to be a time series.
  ts.Analysed = true;
  ts.MaxLag = MaxLag(n);

  const TimeSeriesModel model = AnalyseTimeSeries(x, wb.stats.Mean, wb.stats.Variance);
  // The please-wait flag is cleared before the message. Returning false keeps RunTimeSeries from
  // showing the window.
  if (!model.IsTimeSeries) {
    wb.PleaseWaitVisible = false;
    wb.host.ShowInformation(kNotATimeSeries);
    return false;
  }
  ts.Lags = model.Lags;
  ts.Coefficients = model.Coefficients;
  ts.Noise = NumberText(RoundToThreeFigures(model.Noise));
  ShowCoefficients(wb, model);
  ts.Explained = NumberText(RoundToTwoFigures(model.ExplainedPercent)) + "%";

  // Deviations from the mean feed the CUSUM and Pearson charts; the trend and model charts take
  // the raw values.
  const std::vector<double> d = Deviations(x, wb.stats.Mean);
  ShowChart(ts[TimeSeriesChartKind::Trend], TrendChart(x));
  ShowChart(ts[TimeSeriesChartKind::CUSUM], CusumChart(d));
  ShowChart(ts[TimeSeriesChartKind::Pearson], PearsonChart(d, model.MaxLag, model.Lags));
  ShowChart(ts[TimeSeriesChartKind::Model], ModelChart(x, model.MaxLag, model.ModelledValues));
  return true;
}

void HideReadouts(TimeSeriesChartState& chart) {
  chart.Horizontal.Visible = false;
  chart.Vertical.Visible = false;
}

double ReadBox(const std::string& text) { return ReadLeadingNumber(text).Value; }

}  // namespace

// Repaint runs after the please-wait flag is set, so it is drawn before the analysis blocks.
// Exists, Visible and ShowCount change only when the analysis returns true. Every run first clears
// the window, so a failed run leaves it empty.
void RunTimeSeries(Workbench& wb) {
  if (!wb.stats.Available) return;
  ClearWindow(wb.timeseries);
  wb.PleaseWaitVisible = true;
  wb.host.Repaint();
  bool shown = false;
  try {
    shown = Analyse(wb);
  } catch (const NumericalFailure&) {
    // A noise of exactly zero, or values whose products leave the double range.
    wb.PleaseWaitVisible = false;
    wb.host.ShowError(kUnexpectedError);
    return;
  }
  wb.PleaseWaitVisible = false;
  if (!shown) return;
  TimeSeriesState& ts = wb.timeseries;
  ts.Exists = true;
  ts.Visible = true;
  ++ts.ShowCount;
}

// Ignored until a run has shown the window.
void ShowTimeSeriesChart(Workbench& wb, TimeSeriesChartKind kind) {
  if (!wb.timeseries.Exists) return;
  wb.timeseries.Shown = kind;
}

// Resets the whole state, Exists included, so the results are discarded rather than hidden.
void CloseTimeSeries(Workbench& wb) {
  wb.timeseries = TimeSeriesState{};
}

void TimeSeriesPointerMove(Workbench& wb, TimeSeriesChartKind kind, double x, double y) {
  TimeSeriesState& ts = wb.timeseries;
  TimeSeriesChartState& chart = ts[kind];
  // A position outside the plot rectangle counts as the pointer leaving the chart.
  if (x < kPlotLeft || x > kPlotRight || y < kPlotTop || y > kPlotBottom) {
    TimeSeriesPointerLeft(wb, kind);
    return;
  }
  ts.PointerShape = Pointer::Crosshair;
  try {
    const double u_lo = ReadBox(chart.HorizontalLower);
    const double u_hi = ReadBox(chart.HorizontalUpper);
    const double v_lo = ReadBox(chart.VerticalLower);
    const double v_hi = ReadBox(chart.VerticalUpper);
    // The fractions across and down scale the box limits. Example: a quarter across with limits 0
    // and 100 gives u = 25. The vertical value counts down from the upper limit because screen y
    // grows downward.
    const double across = Div(Sub(x, kPlotLeft), kPlotWidth);
    const double down = Div(Sub(y, kPlotTop), kPlotHeight);
    const double u = Add(u_lo, Mul(across, Sub(u_hi, u_lo)));
    const double v = Sub(v_hi, Mul(down, Sub(v_hi, v_lo)));
    // The model chart's horizontal value keeps three figures; the other charts floor it to a whole
    // index.
    chart.Horizontal.Text = kind == TimeSeriesChartKind::Model ? NumberText(RoundToThreeFigures(u))
                                                               : NumberText(std::floor(u));
    // The readout positions use the travel constants, not the plot width and height.
    chart.Horizontal.Position = kPlotLeft + across * kHorizontalReadoutTravel;
    chart.Vertical.Text = NumberText(RoundToThreeFigures(v));
    chart.Vertical.Position = kPlotTop + down * kVerticalReadoutTravel;
    chart.Horizontal.Visible = true;
    chart.Vertical.Visible = true;
  } catch (const NumericalFailure&) {
    // Limits beyond the double range: nothing sensible to read out.
    HideReadouts(chart);
  }
}

// Resets the pointer and hides this chart's readouts; their texts stay.
void TimeSeriesPointerLeft(Workbench& wb, TimeSeriesChartKind kind) {
  wb.timeseries.PointerShape = Pointer::Default;
  HideReadouts(wb.timeseries[kind]);
}

// Over a button only the pointer resets; the readouts stay as they were.
void TimeSeriesPointerOverButton(Workbench& wb) { wb.timeseries.PointerShape = Pointer::Default; }

}  // namespace kalvemir
