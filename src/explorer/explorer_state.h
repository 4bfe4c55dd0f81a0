// Kalvemir - what the explorer window shows and what its controls do, without a window:
// the selected distribution, the parameter rows, the canvas with its live curve and kept
// copies, the key values and the pointer readout.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "charts/recording_canvas.h"
#include "distributions/catalogue.h"
#include "distributions/message_sink.h"
#include "explorer/explorer_curve.h"
#include "explorer/explorer_key_values.h"
#include "explorer/explorer_setup.h"

namespace kalvemir {

// The fill of a distribution's indicator circle.
enum class Indicator { Background, Red, Green };

inline constexpr ChartColour kLiveCurveColour{255, 0, 0};
inline constexpr ChartColour kKeptCurveColour{0, 255, 0};
inline constexpr ChartColour kExplorerCrosshairColour{255, 0, 0};

// Overlay lines of the explorer canvas: the cross-hair, then the 500 curve segments.
inline constexpr std::size_t kExplorerHorizontal = 0;
inline constexpr std::size_t kExplorerVertical = 1;
inline constexpr std::size_t kFirstSegment = 2;

// lblParameter(i), hsbParameter(i) and txtParameter(i).
struct ExplorerRow {
  bool Visible = false;
  std::string Caption;  // as set up: "a ", "d1 ", "Xmode"
  std::string Font;     // kGreekFont or kRomanFont
  double Low = 0.0;     // ParameterLow(i)
  double High = 0.0;    // ParameterHigh(i)
  int SliderMin = 0;
  int SliderMax = kSliderMax;
  int SliderValue = 0;
  std::string Text;  // the value box
};

// txtXaxis and txtYaxis.
struct ExplorerReadout {
  bool Visible = false;
  CanvasPoint At;  // the pointer, in canvas twips
  std::string XText;
  std::string YText;
};

// The 6000-twip canvas with its overlay: the red cross-hair (hidden) and the 500 red
// curve segments, two pixels wide (hidden).
RecordingCanvas MakeExplorerCanvas();

struct ExplorerState {
  std::optional<DistributionId> Selected;  // the option button that is on
  std::array<Indicator, kDistributionCount> Indicators{};  // by DistributionId
  std::array<ExplorerRow, kExplorerRows> Rows;
  bool PlotActive = false;
  ExplorerAxes Axes;  // XaxisMin, XaxisMax, YaxisMax
  RecordingCanvas Canvas = MakeExplorerCanvas();
  // The curve as last drawn, in canvas twips (what the segments show).
  ExplorerCurve Curve;
  ExplorerKeyValues Keys;  // txtMean, txtStdDev, txtSkewness, txtKurtosis
  bool KeepEnabled = false;
  ExplorerReadout Readout;
  bool CrosshairPointer = false;

  Indicator& IndicatorOf(DistributionId id) { return Indicators[static_cast<std::size_t>(id)]; }
  Indicator IndicatorOf(DistributionId id) const { return Indicators[static_cast<std::size_t>(id)]; }
  OverlayLine& Segment(int i) { return Canvas.Items().Lines[kFirstSegment + static_cast<std::size_t>(i - 1)]; }
  const OverlayLine& Segment(int i) const { return Canvas.Items().Lines[kFirstSegment + static_cast<std::size_t>(i - 1)]; }
};

// The click of a distribution's option button: the red indicator moves to it (green ones
// stay), the key values are emptied, its rows are set up from their defaults (the others
// hidden), the canvas ranges are set, and the curve is drawn.
void SelectDistribution(ExplorerState& state, DistributionId id, MessageSink* messages);

// Draws the selected distribution's curve from the values in the parameter boxes (their
// leading numbers), as 500 red segments, computes the key values and enables Keep. A
// density that fails ends the curve at the point before it. Gamma-function messages go
// to `messages`. Does nothing when no distribution is selected.
void PlotPDF(ExplorerState& state, MessageSink* messages);

// The thumb of row `row` dragged to `value`: the box takes the mapped value and the curve
// is redrawn, whether or not PlotActive is set.
void ScrollSlider(ExplorerState& state, int row, int value, MessageSink* messages);
// A completed change of row `row`'s slider to `value` (a click, a key, the release of the
// thumb): as ScrollSlider, but only while PlotActive is set.
void ChangeSlider(ExplorerState& state, int row, int value, MessageSink* messages);

// Paints the live curve onto the canvas in green, hides the segments and turns the
// selected distribution's indicator green.
void KeepCurve(ExplorerState& state);

// Erases the canvas in horizontal lines of the background colour 10 twips apart, hides
// the curve and the rows, deselects every option, resets every indicator, empties the key
// values, clears PlotActive and disables Keep.
void RefreshExplorer(ExplorerState& state);

// The pointer at `at` (canvas twips) over the canvas: while PlotActive, the cross-hair
// and the readouts follow it.
void PointerOverExplorerCanvas(ExplorerState& state, CanvasPoint at);
// The pointer elsewhere on the window: cross-hair and readouts hidden, normal pointer.
void PointerOffExplorerCanvas(ExplorerState& state);

}  // namespace kalvemir
