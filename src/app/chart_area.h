// Kalvemir - visibility of the chart canvases and their companions.
#pragma once

#include <array>
#include <string_view>

namespace kalvemir {

enum class Canvas { Histogram, Cumulative, PPplot, QQplot, KurtSkew, VarMean, Centiles };
inline constexpr int kCanvasCount = 7;

// "picHistogram", ...; the cross-hair lines are "lin<stem>Horizontal"/"lin<stem>Vertical".
std::string_view CanvasName(Canvas canvas);
std::string_view CanvasStem(Canvas canvas);

struct CanvasState {
  bool Visible = false;
  bool CrosshairVisible = false;
  bool Dotted = false;   // current line style
  int EraseCount = 0;    // bumped by every erase, so the window knows to clear its image
};

struct ChartArea {
  std::array<CanvasState, kCanvasCount> Canvases;
  bool KernelSegmentsVisible = false;            // histogram canvas
  bool CumulativeKernelSegmentsVisible = false;  // cumulative canvas
  bool BandwidthFrameVisible = false;
  bool CumulativeBandwidthFrameVisible = false;
  bool PointsAboveVisible = false;
  bool PointsBelowVisible = false;
  bool XaxisVisible = false;  // pointer readouts
  bool YaxisVisible = false;
  // Calculated and fitted markers of the three bootstrap charts.
  bool BootstrapMarkersVisible = false;

  CanvasState& operator[](Canvas c) { return Canvases[static_cast<std::size_t>(c)]; }
  const CanvasState& operator[](Canvas c) const { return Canvases[static_cast<std::size_t>(c)]; }
};

}  // namespace kalvemir
