// Kalvemir - what the time-series window shows.
#include "app/time_series_state.h"

namespace kalvemir {
namespace {

// Names and captions for the controls of one chart kind. Limits holds, in order, the horizontal
// lower and upper limit boxes, then the vertical lower and upper ones.
struct ChartNames {
  std::string_view Canvas;
  std::string_view Caption;
  std::string_view Tooltip;
  std::string_view HorizontalReadout;
  std::string_view VerticalReadout;
  std::array<std::string_view, 4> Limits;
  std::string_view HorizontalCaption;
  std::string_view VerticalCaption;
};

// Names() indexes this table by the enumerator's value, so the entries must stay in the order
// Trend, CUSUM, Pearson, Model. Moving a row would give that chart another chart's controls.
constexpr std::array<ChartNames, kTimeSeriesChartCount> kNames{{
    {"picTrend", "Trend", "Plots data trend", "txtTrendSample", "txtTrendMeasured",
     {"txtTrendSampleLower", "txtTrendSampleUpper", "txtTrendMeasuredLower", "txtTrendMeasuredUpper"},
     "sample", "measured"},
    {"picCUSUM", "CUSUM", "Plots CUSUM", "txtSample", "txtCUSUM",
     {"txtSampleLower", "txtSampleUpper", "txtCUSUMlower", "txtCUSUMupper"}, "sample", "CUSUM"},
    {"picPearson", "Pearson", "Plots autocorrelation", "txtDelay", "txtPearson",
     {"txtDelayLower", "txtDelayUpper", "txtPearsonLower", "txtPearsonUpper"}, "delay", "Pearson"},
    {"picModel", "Model", "Plots modelled values against measured", "txtMeasured", "txtModelled",
     {"txtMeasuredLower", "txtMeasuredUpper", "txtModelledLower", "txtModelledUpper"}, "measured", "modelled"},
}};

// The index is the enumerator's value: Trend 0, CUSUM 1, Pearson 2, Model 3.
const ChartNames& Names(TimeSeriesChartKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

}  // namespace

// The accessors return views of string literals in a constexpr table, so the views stay valid for
// the whole run and callers may keep them.
std::string_view TimeSeriesCanvasName(TimeSeriesChartKind kind) { return Names(kind).Canvas; }
std::string_view TimeSeriesButtonCaption(TimeSeriesChartKind kind) { return Names(kind).Caption; }
std::string_view TimeSeriesButtonTooltip(TimeSeriesChartKind kind) { return Names(kind).Tooltip; }
std::string_view HorizontalReadoutName(TimeSeriesChartKind kind) { return Names(kind).HorizontalReadout; }
std::string_view VerticalReadoutName(TimeSeriesChartKind kind) { return Names(kind).VerticalReadout; }
// The array comes back by value in the table's order. For Pearson that is txtDelayLower,
// txtDelayUpper, txtPearsonLower, txtPearsonUpper.
std::array<std::string_view, 4> LimitBoxNames(TimeSeriesChartKind kind) { return Names(kind).Limits; }
std::string_view HorizontalCaption(TimeSeriesChartKind kind) { return Names(kind).HorizontalCaption; }
std::string_view VerticalCaption(TimeSeriesChartKind kind) { return Names(kind).VerticalCaption; }

}  // namespace kalvemir
