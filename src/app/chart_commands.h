// Kalvemir - the Chart menu items, the kernel bandwidth sliders and the pointer readout.
#pragma once

#include "charts/chart_canvases.h"

namespace kalvemir {

struct Workbench;

// Makes the canvas visible and hides the six others, both bandwidth strips, the
// bootstrap panel and (unless keep_range_labels) both range labels; enables Refresh.
void ShowChart(Workbench& wb, CanvasId canvas, bool keep_range_labels = false);

// Chart > density. Every chart command does nothing without statistics. A numerical
// failure while a chart is drawn ends the command with "Sorry. Unexpected error"; what
// was drawn stays.
void HistogramChart(Workbench& wb);
// Computes the base bandwidth and the kernel curve, puts the slider at factor 1 (50) and
// shows the bandwidth in the strip.
void KernelDensityChart(Workbench& wb);
// The density of the checked distribution; the Weibull-III warning when one of its
// evaluations failed.
void PdfChart(Workbench& wb);
// hsbBandwidth: Scroll (while dragged) redraws the curve for the slider's bandwidth;
// Change also shows the bandwidth in the box.
void BandwidthScroll(Workbench& wb, int slider);
void BandwidthChange(Workbench& wb, int slider);

// Chart > cumulative.
void EdfChart(Workbench& wb);
void KernelCumulativeChart(Workbench& wb);
void CdfChart(Workbench& wb);
void CumulativeBandwidthScroll(Workbench& wb, int slider);
void CumulativeBandwidthChange(Workbench& wb, int slider);

// Chart > P-P, Chart > Q-Q > data, Chart > Q-Q > centiles. The Q-Q data plot lets the
// window repaint after each point drawn and stops when Quit was confirmed meanwhile.
void PPplotChart(Workbench& wb);
void QQdataChart(Workbench& wb);
void QQcentilesChart(Workbench& wb);

// The pointer moved over a canvas, at this position in canvas twips: the cross-hair
// follows it and the readout shows the data values there.
void PointerOverCanvas(Workbench& wb, CanvasId canvas, CanvasPoint at);

}  // namespace kalvemir
