// Kalvemir - the seven chart canvases of the main window: names, captions, overlay items.
#pragma once

#include <span>
#include <string_view>

#include "charts/recording_canvas.h"

namespace kalvemir {

enum class CanvasId { Histogram, Cumulative, PPplot, QQplot, KurtSkew, VarMean, Centiles };
inline constexpr int kCanvasCount = 7;
// The canvases of the data and the fit (histogram, cumulative, P-P, Q-Q), before the
// bootstrap's.
inline constexpr int kDataCanvasCount = static_cast<int>(CanvasId::KurtSkew);

// Every chart canvas of the main window is a square of this many twips.
inline constexpr double kChartCanvasTwips = 5280.0;
// The kernel curves are drawn with this many overlay line segments.
inline constexpr int kKernelSegmentCount = 100;
// A data point is a circle of this radius (twips).
inline constexpr double kPointRadius = 30.0;

// "picHistogram", ...; the cross-hair lines are "lin<stem>Horizontal"/"lin<stem>Vertical".
std::string_view CanvasName(CanvasId canvas);
std::string_view CanvasStem(CanvasId canvas);

// A blank canvas with its axis captions and its overlay items, all hidden: the two
// cross-hair lines stretched across it (the horizontal one from x 0 to the width, the
// vertical one from y 0 to the height), the 100 kernel segments of the density and
// cumulative canvases, the calculated (green) and fitted (red) markers of the three
// bootstrap canvases.
RecordingCanvas MakeChartCanvas(CanvasId canvas);

// The overlay items of a canvas made by MakeChartCanvas.
OverlayLine& CrosshairHorizontal(Canvas& canvas);
OverlayLine& CrosshairVertical(Canvas& canvas);
// Segments 1..100 as elements 0..99; empty on canvases without a kernel curve.
std::span<OverlayLine> KernelSegments(Canvas& canvas);
std::span<const OverlayLine> KernelSegments(const Canvas& canvas);
// Calculated and fitted markers; empty on canvases without them.
std::span<OverlayMarker> Markers(Canvas& canvas);

}  // namespace kalvemir
