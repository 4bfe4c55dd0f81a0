// Kalvemir - what the time-series window shows: the model's coefficients, noise and
// explained share, and its four charts with their limit boxes and pointer readouts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "charts/recording_canvas.h"
#include "charts/time_series_drawing.h"
#include "timeseries/time_series_charts.h"

namespace kalvemir {

enum class TimeSeriesChartKind { Trend, CUSUM, Pearson, Model };
inline constexpr int kTimeSeriesChartCount = 4;
// Coefficient rows the window has; a longer model shows only the first ones.
inline constexpr int kCoefficientRows = 15;

// The readout boxes travel over these spans as the pointer crosses the plot area.
inline constexpr double kHorizontalReadoutTravel = 5880.0;
inline constexpr double kVerticalReadoutTravel = 5250.0;

// txtCoeff(a) with its labels lblX ("X") and lblIndex ("n-3" for lag 3).
struct CoefficientRow {
  bool Visible = false;
  std::string Text;
  std::string Index;
};

struct ReadoutBox {
  bool Visible = false;
  std::string Text;
  // Left edge (horizontal readout) or top (vertical readout), in canvas twips.
  double Position = 0.0;
};

struct TimeSeriesChartState {
  // The limit boxes, as texts (the readouts read them back).
  std::string HorizontalLower;
  std::string HorizontalUpper;
  std::string VerticalLower;
  std::string VerticalUpper;
  // The values the last analysis drew, and the canvas they were drawn on.
  TimeSeriesChart Series;
  RecordingCanvas Drawing = MakeTimeSeriesCanvas();
  ReadoutBox Horizontal;
  ReadoutBox Vertical;
};

// The window exists from the first analysis that shows it until Close, Clear, an EVA
// replacement or Quit discards it (then everything here returns to its defaults).
struct TimeSeriesState {
  bool Exists = false;
  bool Visible = false;
  // Bumped every time an analysis shows the window, which then takes the focus.
  int ShowCount = 0;
  std::array<CoefficientRow, kCoefficientRows> Rows;
  std::string Noise;      // txtWhiteNoise
  std::string Explained;  // txtExplained, e.g. "87%"
  TimeSeriesChartKind Shown = TimeSeriesChartKind::Trend;
  std::array<TimeSeriesChartState, kTimeSeriesChartCount> Charts;
  Pointer PointerShape = Pointer::Default;  // over the window's canvases

  // The model of the last analysis (the window shows at most 15 of its coefficients).
  bool Analysed = false;  // an analysis ran on statistics; MaxLag is set
  int MaxLag = 0;
  std::vector<int> Lags;
  std::vector<double> Coefficients;

  TimeSeriesChartState& operator[](TimeSeriesChartKind k) { return Charts[static_cast<std::size_t>(k)]; }
  const TimeSeriesChartState& operator[](TimeSeriesChartKind k) const { return Charts[static_cast<std::size_t>(k)]; }
};

// Control names: "picTrend", the readouts ("txtTrendSample", "txtTrendMeasured"), the
// limit boxes ("txtTrendSampleLower", ...), and the buttons' captions ("Trend").
std::string_view TimeSeriesCanvasName(TimeSeriesChartKind kind);
std::string_view TimeSeriesButtonCaption(TimeSeriesChartKind kind);
std::string_view TimeSeriesButtonTooltip(TimeSeriesChartKind kind);
std::string_view HorizontalReadoutName(TimeSeriesChartKind kind);
std::string_view VerticalReadoutName(TimeSeriesChartKind kind);
// Lower and upper limit boxes of the horizontal and vertical axes.
std::array<std::string_view, 4> LimitBoxNames(TimeSeriesChartKind kind);
// Axis captions: "sample", "measured", ...
std::string_view HorizontalCaption(TimeSeriesChartKind kind);
std::string_view VerticalCaption(TimeSeriesChartKind kind);

}  // namespace kalvemir
