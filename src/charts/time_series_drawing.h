// Kalvemir - the four time-series charts on their canvases.
#pragma once

#include <string>

#include "charts/recording_canvas.h"
#include "timeseries/time_series_charts.h"

namespace kalvemir {

// A time-series canvas: the plot area with room for the vertical axis's boxes to its
// left and the horizontal axis's boxes below it (twips).
inline constexpr double kTimeSeriesCanvasWidth = 7560.0;
inline constexpr double kTimeSeriesCanvasHeight = 6150.0;
// The plot area, outlined in white; the axis limits map onto its edges.
inline constexpr double kPlotLeft = 960.0;
inline constexpr double kPlotRight = 7440.0;
inline constexpr double kPlotTop = 120.0;
inline constexpr double kPlotBottom = 5640.0;
inline constexpr double kPlotWidth = kPlotRight - kPlotLeft;   // 6480
inline constexpr double kPlotHeight = kPlotBottom - kPlotTop;  // 5520
// Radius of the dots of the Pearson and model charts (twips).
inline constexpr double kTimeSeriesDotRadius = 30.0;
inline constexpr ChartColour kPlotOutlineColour{255, 255, 255};
inline constexpr ChartColour kTimeSeriesColour{255, 0, 0};

// A blank time-series canvas.
RecordingCanvas MakeTimeSeriesCanvas();

// Where a value pair lies on the canvas: x = 960 + 6480 (u - u_lo) / (u_hi - u_lo),
// y = 5640 - 5520 (v - v_lo) / (v_hi - v_lo).
CanvasPoint PlotPosition(const TimeSeriesChart& chart, ChartPoint value);

// The white outline of the plot area, then the chart in red: a line through its Line
// values and a dot on each of its Points. A chart with nothing to show (Drawn false)
// leaves the plot area empty.
void DrawTimeSeriesChart(Canvas& canvas, const TimeSeriesChart& chart);

// The texts around a chart's plot area, for a chart that leaves the program.
struct TimeSeriesAxisTexts {
  std::string Horizontal;  // axis captions
  std::string Vertical;
  std::string HorizontalLower;  // limit boxes
  std::string HorizontalUpper;
  std::string VerticalLower;
  std::string VerticalUpper;
};

// A copy of the canvas with the axis captions and limits written where the window
// shows them in boxes and labels, so that a copied or saved chart carries its scale.
RecordingCanvas TimeSeriesChartForExport(const RecordingCanvas& canvas, const TimeSeriesAxisTexts& texts);

}  // namespace kalvemir
