// Kalvemir - the seven chart canvases of the main window: names, captions, overlay items.
#include "charts/chart_canvases.h"

#include <array>
#include <cstddef>

namespace kalvemir {
namespace {

// CanvasName and CanvasStem index these arrays with the CanvasId value through an unchecked
// operator[], so both must list the canvases in the enum's order: Histogram, Cumulative, PPplot,
// QQplot, KurtSkew, VarMean, Centiles.
constexpr std::array<std::string_view, kCanvasCount> kStems{"Histogram", "Cumulative", "PPplot", "QQplot",
                                                            "KurtSkew",  "VarMean",    "Centiles"};
constexpr std::array<std::string_view, kCanvasCount> kNames{"picHistogram", "picCumulative", "picPPplot", "picQQplot",
                                                            "picKurtSkew",  "picVarMean",    "picCentiles"};

// Overlay lines: the two cross-hair lines first, then the kernel segments.
constexpr std::size_t kHorizontal = 0;
constexpr std::size_t kVertical = 1;
// Kernel segments begin at index 2, right after the two cross-hair lines, and KernelSegments
// relies on this layout.
constexpr std::size_t kFirstSegment = 2;

// Positions are twips on the 5280-twip square: the vertical axis caption near the top-left corner,
// the horizontal one near the bottom-right.
struct CaptionPair {
  CanvasCaption Vertical;    // top-left corner: the vertical axis
  CanvasCaption Horizontal;  // bottom-right corner: the horizontal axis
};

// The P-P and Q-Q captions have two centred lines each, so their horizontal caption starts higher
// (y 4800 rather than 4980) to leave room for the second line.
CaptionPair Captions(CanvasId canvas) {
  switch (canvas) {
    case CanvasId::Histogram: return {{"density", {60, 30}}, {"value", {4650, 4980}}};
    case CanvasId::Cumulative: return {{"distribution", {60, 30}}, {"value", {4740, 4980}}};
    case CanvasId::PPplot:
      return {{"expected\ndistribution", {60, 30}, true}, {"observed\ndistribution", {4440, 4800}, true}};
    case CanvasId::QQplot: return {{"expected\nvalue", {30, 30}, true}, {"observed\nvalue", {4500, 4800}, true}};
    case CanvasId::VarMean: return {{"variance", {60, 30}}, {"mean", {4650, 4980}}};
    case CanvasId::Centiles: return {{"centile 1", {60, 30}}, {"centile 99", {4440, 4980}}};
    case CanvasId::KurtSkew: return {{"kurtosis", {60, 30}}, {"skewness", {4440, 4980}}};
  }
  // A value outside the enumerators gives two empty captions at the origin.
  return {};
}

// Kernel segments go only to the density and cumulative canvases; markers go only to the three
// bootstrap canvases.
bool HasKernel(CanvasId canvas) { return canvas == CanvasId::Histogram || canvas == CanvasId::Cumulative; }
bool HasMarkers(CanvasId canvas) {
  return canvas == CanvasId::VarMean || canvas == CanvasId::Centiles || canvas == CanvasId::KurtSkew;
}

}  // namespace

std::string_view CanvasName(CanvasId canvas) { return kNames[static_cast<std::size_t>(canvas)]; }
std::string_view CanvasStem(CanvasId canvas) { return kStems[static_cast<std::size_t>(canvas)]; }

RecordingCanvas MakeChartCanvas(CanvasId canvas) {
  RecordingCanvas made(kChartCanvasTwips, kChartCanvasTwips);
  const CaptionPair captions = Captions(canvas);
  made.Captions() = {captions.Vertical, captions.Horizontal};

  std::vector<OverlayLine>& lines = made.Items().Lines;
  // Both cross-hairs start hidden at the origin, with Pointer set so an exported image leaves them
  // out; the horizontal one then runs along y 0 and the vertical one along x 0.
  OverlayLine crosshair{{0, 0}, {0, 0}, kCrosshairColour, 1, false, true};
  crosshair.To = {made.Width(), 0};
  lines.push_back(crosshair);
  crosshair.To = {0, made.Height()};
  lines.push_back(crosshair);
  if (HasKernel(canvas)) {
    // resize appends 100 hidden, green, two-pixel segments after the cross-hairs, 102 lines in
    // all; their Pointer flag is false, so they stay in exported images.
    lines.resize(kFirstSegment + kKernelSegmentCount, OverlayLine{{0, 0}, {0, 0}, kKernelColour, 2, false, false});
  }
  if (HasMarkers(canvas)) {
    // The order is fixed: the green calculated marker first, the red fitted one second, both 120
    // twips and hidden.
    made.Items().Markers = {OverlayMarker{{0, 0}, 120.0, kKernelColour}, OverlayMarker{{0, 0}, 120.0, kFittedColour}};
  }
  return made;
}

// at throws std::out_of_range on a canvas with fewer lines than MakeChartCanvas gives it.
OverlayLine& CrosshairHorizontal(Canvas& canvas) { return canvas.Items().Lines.at(kHorizontal); }
OverlayLine& CrosshairVertical(Canvas& canvas) { return canvas.Items().Lines.at(kVertical); }

std::span<OverlayLine> KernelSegments(Canvas& canvas) {
  std::vector<OverlayLine>& lines = canvas.Items().Lines;
  // Fewer than 102 lines gives an empty span, so callers that loop up to segments.size() quietly
  // do nothing on canvases without a kernel.
  if (lines.size() < kFirstSegment + kKernelSegmentCount) return {};
  return std::span<OverlayLine>(lines).subspan(kFirstSegment, kKernelSegmentCount);
}

std::span<const OverlayLine> KernelSegments(const Canvas& canvas) {
  const std::vector<OverlayLine>& lines = canvas.Items().Lines;
  if (lines.size() < kFirstSegment + kKernelSegmentCount) return {};
  return std::span<const OverlayLine>(lines).subspan(kFirstSegment, kKernelSegmentCount);
}

// The span covers the whole marker vector and becomes invalid if that vector is resized.
std::span<OverlayMarker> Markers(Canvas& canvas) { return canvas.Items().Markers; }

}  // namespace kalvemir
