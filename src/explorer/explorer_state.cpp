// Kalvemir - the explorer window's behaviour.
#include "explorer/explorer_state.h"

#include <algorithm>

#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

constexpr double kSide = kExplorerCanvasTwips;
// Refresh paints the canvas over in level lines this far apart; two pixels wide, so that
// no pixel row between two of them keeps a trace of what was drawn.
constexpr double kEraseStep = 10.0;
constexpr int kEraseWidth = 2;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The shown parameters: the leading number of each used row's box.
ShownParameters ReadShown(const ExplorerState& state, int count) {
  ShownParameters p{};
  for (int i = 0; i < count; ++i) p[At(i)] = ReadLeadingNumber(state.Rows[At(i)].Text).Value;
  return p;
}

// A segment as the overlay holds it: cut to the canvas and its margin, so that a density
// far above the axis still draws a line that leaves the canvas at the top.
void PlaceSegment(OverlayLine& line, CanvasPoint from, CanvasPoint to) {
  const double m = Canvas::kMargin;
  if (!ClipSegment(from, to, -m, -m, kSide + m, kSide + m)) {
    // Wholly outside: laid along the margin, where it cannot show.
    auto clamp = [m](CanvasPoint p) {
      return CanvasPoint{std::clamp(p.X, -m, kSide + m), std::clamp(p.Y, -m, kSide + m)};
    };
    from = clamp(from);
    to = clamp(to);
  }
  line.From = from;
  line.To = to;
}

void WriteRowValue(ExplorerRow& row) {
  row.Text = NumberText(SliderParameter(row.Low, row.High, row.SliderMin, row.SliderMax, row.SliderValue));
}

void MoveSlider(ExplorerState& state, int row, int value, bool scroll, MessageSink* messages) {
  if (row < 0 || row >= kExplorerRows) return;
  ExplorerRow& r = state.Rows[At(row)];
  if (!r.Visible) return;  // a hidden slider cannot be moved
  r.SliderValue = std::clamp(value, r.SliderMin, r.SliderMax);
  if (!scroll && !state.PlotActive) return;
  WriteRowValue(r);
  PlotPDF(state, messages);
}

}  // namespace

RecordingCanvas MakeExplorerCanvas() {
  RecordingCanvas canvas(kSide, kSide);
  auto& lines = canvas.Items().Lines;
  OverlayLine crosshair;
  crosshair.Colour = kExplorerCrosshairColour;
  crosshair.Pointer = true;
  lines.push_back(crosshair);  // horizontal
  lines.push_back(crosshair);  // vertical
  OverlayLine segment;
  segment.Colour = kLiveCurveColour;
  segment.Width = 2;
  lines.insert(lines.end(), kCurveSegments, segment);
  return canvas;
}

void SelectDistribution(ExplorerState& state, DistributionId id, MessageSink* messages) {
  for (Indicator& indicator : state.Indicators) {
    if (indicator == Indicator::Red) indicator = Indicator::Background;
  }
  state.Selected = id;
  state.IndicatorOf(id) = Indicator::Red;

  // The rows are set up without drawing anything.
  state.PlotActive = false;
  state.Keys = {};
  const ExplorerSetup& setup = SetupOf(id);
  for (int i = 0; i < kExplorerRows; ++i) {
    ExplorerRow& row = state.Rows[At(i)];
    if (i >= setup.RowCount) {
      row.Visible = false;
      continue;
    }
    const ExplorerRowSetup& s = setup.Rows[At(i)];
    row.Caption = std::string(s.Caption);
    row.Font = std::string(s.Font);
    row.Low = s.Low;
    row.High = s.High;
    row.SliderMin = s.SliderMin;
    row.SliderMax = kSliderMax;
    row.SliderValue = s.SliderValue;
  }
  for (int i = 0; i < setup.RowCount; ++i) {
    WriteRowValue(state.Rows[At(i)]);
    state.Rows[At(i)].Visible = true;
  }
  state.Axes = {setup.XaxisMin, setup.XaxisMax, setup.YaxisMax};
  state.PlotActive = true;
  PlotPDF(state, messages);
}

void PlotPDF(ExplorerState& state, MessageSink* messages) {
  if (!state.Selected) return;
  const DistributionId id = *state.Selected;
  const ShownParameters shown = ReadShown(state, SetupOf(id).RowCount);
  DistributionContext ctx;
  ctx.Messages = messages;
  state.Curve = PlotCurve(ctx, id, shown, state.Axes);
  for (int i = 1; i <= kCurveSegments; ++i) {
    OverlayLine& segment = state.Segment(i);
    segment.Visible = i < state.Curve.Count;
    if (segment.Visible) PlaceSegment(segment, state.Curve.Points[At(i - 1)], state.Curve.Points[At(i)]);
  }
  DistributionContext keys;
  keys.Messages = messages;
  state.Keys = ComputeExplorerKeyValues(keys, id, shown);
  state.KeepEnabled = true;
}

void ScrollSlider(ExplorerState& state, int row, int value, MessageSink* messages) {
  MoveSlider(state, row, value, true, messages);
}

void ChangeSlider(ExplorerState& state, int row, int value, MessageSink* messages) {
  MoveSlider(state, row, value, false, messages);
}

void KeepCurve(ExplorerState& state) {
  if (!state.Selected) return;
  // From the start of segment 1 through the end of each segment: the polyline the red
  // segments showed, painted for good.
  for (int i = 1; i < state.Curve.Count; ++i) {
    state.Canvas.Line(state.Curve.Points[At(i - 1)], state.Curve.Points[At(i)], kKeptCurveColour);
  }
  for (int i = 1; i <= kCurveSegments; ++i) state.Segment(i).Visible = false;
  state.IndicatorOf(*state.Selected) = Indicator::Green;
}

void RefreshExplorer(ExplorerState& state) {
  const Pen erase{kCanvasBackground, kEraseWidth, LineStyle::Solid};
  for (double y = 0.0; y <= kSide; y += kEraseStep) state.Canvas.Draw(LineShape{{0.0, y}, {kSide, y}, erase});
  for (int i = 1; i <= kCurveSegments; ++i) state.Segment(i).Visible = false;
  for (ExplorerRow& row : state.Rows) row.Visible = false;
  state.Selected.reset();
  state.Indicators.fill(Indicator::Background);
  state.Keys = {};
  state.PlotActive = false;
  state.KeepEnabled = false;
}

void PointerOverExplorerCanvas(ExplorerState& state, CanvasPoint at) {
  if (!state.PlotActive) return;
  state.CrosshairPointer = true;
  auto& lines = state.Canvas.Items().Lines;
  OverlayLine& horizontal = lines[kExplorerHorizontal];
  horizontal.From = {0.0, at.Y};
  horizontal.To = {kSide, at.Y};
  horizontal.Visible = true;
  OverlayLine& vertical = lines[kExplorerVertical];
  vertical.From = {at.X, 0.0};
  vertical.To = {at.X, kSide};
  vertical.Visible = true;
  const ExplorerAxes& a = state.Axes;
  state.Readout.Visible = true;
  state.Readout.At = at;
  state.Readout.XText = NumberText(RoundToThreeFigures(a.XaxisMin + at.X / kSide * (a.XaxisMax - a.XaxisMin)));
  state.Readout.YText = NumberText(RoundToThreeFigures((1.0 - at.Y / kSide) * a.YaxisMax));
}

void PointerOffExplorerCanvas(ExplorerState& state) {
  state.CrosshairPointer = false;
  auto& lines = state.Canvas.Items().Lines;
  lines[kExplorerHorizontal].Visible = false;
  lines[kExplorerVertical].Visible = false;
  state.Readout.Visible = false;
}

}  // namespace kalvemir
