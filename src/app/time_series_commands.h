// Kalvemir - the Time Series menu item and the time-series window's own commands.
#pragma once

#include "app/time_series_state.h"

namespace kalvemir {

struct Workbench;

// The Time Series menu item: fits the autoregressive model to the working data in
// grid order and shows it in the time-series window (coefficients, noise, explained
// share, the four charts). Every run starts by hiding the coefficient rows and
// emptying the boxes and charts of an earlier run. "The data are not a time series"
// (information) when no lag is significant or the equations are singular; then the
// window is not shown. Does nothing without statistics.
void RunTimeSeries(Workbench& wb);

// Trend, CUSUM, Pearson, Model: show that canvas and hide the other three.
void ShowTimeSeriesChart(Workbench& wb, TimeSeriesChartKind kind);

// Close: discards the window and its contents.
void CloseTimeSeries(Workbench& wb);

// The pointer moved over a canvas, at (x, y) canvas twips: inside the plot area the
// pointer becomes a cross-hair and the canvas's two readouts show the values under
// it (read against the limit boxes); outside, both are hidden and the pointer is the
// default one.
void TimeSeriesPointerMove(Workbench& wb, TimeSeriesChartKind kind, double x, double y);

// The pointer left a canvas or moved over a button: default pointer, readouts hidden.
void TimeSeriesPointerLeft(Workbench& wb, TimeSeriesChartKind kind);
void TimeSeriesPointerOverButton(Workbench& wb);

}  // namespace kalvemir
