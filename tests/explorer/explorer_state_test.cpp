// The explorer window's behaviour without a window: selecting a distribution, the
// sliders' Scroll and Change, Keep, Refresh and the pointer readout.
#include "explorer/explorer_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvemir {
namespace {

using Id = DistributionId;

// Records the gamma function's messages.
class Messages : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { shown.push_back(text); }
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Counts the live overlay segments that are visible; segments are numbered 1 to kCurveSegments,
// not from 0.
int VisibleSegments(const ExplorerState& s) {
  int n = 0;
  for (int i = 1; i <= kCurveSegments; ++i) n += s.Segment(i).Visible ? 1 : 0;
  return n;
}

// Keeps the canvas's drawn lines of one stroke colour in drawing order, so index k of the result
// is the k-th line of that colour.
std::vector<LineShape> LinesOf(const ExplorerState& s, ChartColour colour) {
  std::vector<LineShape> found;
  for (const LineShape& line : s.Canvas.Lines()) {
    if (line.Stroke.Colour == colour) found.push_back(line);
  }
  return found;
}

class ExplorerStateTest : public ::testing::Test {
 protected:
  // Routes each selection through the fixture's sink, so any message a selection raises lands in
  // messages.shown, which the tests check stays empty.
  void Select(Id id) { SelectDistribution(state, id, &messages); }
  ExplorerState state;
  Messages messages;
};

// Before any selection nothing is drawn, and the canvas is 6000 by 6000 twips, the span every
// coordinate below is measured against.
TEST_F(ExplorerStateTest, StartsEmpty) {
  EXPECT_FALSE(state.Selected.has_value());
  EXPECT_FALSE(state.PlotActive);
  EXPECT_FALSE(state.KeepEnabled);
  for (const ExplorerRow& row : state.Rows) EXPECT_FALSE(row.Visible);
  for (Indicator i : state.Indicators) EXPECT_EQ(i, Indicator::Background);
  EXPECT_EQ(VisibleSegments(state), 0);
  EXPECT_TRUE(state.Canvas.Shapes().empty());
  EXPECT_EQ(state.Canvas.Width(), 6000.0);
  EXPECT_EQ(state.Canvas.Height(), 6000.0);
}

// With the normal defaults m 0 and s 2, the peak density is 1 / (2 sqrt(2 pi)) = 0.19947. On a y
// axis topping at 0.4 that gives Y = 6000 (1 - 0.19947 / 0.4) = 3007.9. Each of the 500 segments
// spans 6000 / 500 = 12 twips, so segment 250 ends at X = 3000.
TEST_F(ExplorerStateTest, SelectingNormalDrawsItsCurveAndKeyValues) {
  Select(Id::Normal);
  EXPECT_EQ(state.Selected, Id::Normal);
  EXPECT_EQ(state.IndicatorOf(Id::Normal), Indicator::Red);
  EXPECT_TRUE(state.PlotActive);
  EXPECT_TRUE(state.KeepEnabled);
  EXPECT_EQ(state.Rows[0].Caption, "m ");
  EXPECT_EQ(state.Rows[0].Font, kGreekFont);
  EXPECT_EQ(state.Rows[0].Text, "0");
  EXPECT_EQ(state.Rows[1].Text, "2");
  EXPECT_EQ(state.Rows[1].SliderValue, 50);
  EXPECT_TRUE(state.Rows[0].Visible && state.Rows[1].Visible);
  EXPECT_FALSE(state.Rows[2].Visible || state.Rows[3].Visible);
  EXPECT_EQ(state.Axes.XaxisMin, -5.0);
  EXPECT_EQ(state.Axes.YaxisMax, 0.4);
  // 500 red segments two pixels wide; segment 250 ends at the peak, about 3008 twips.
  EXPECT_EQ(VisibleSegments(state), kCurveSegments);
  const OverlayLine& peak = state.Segment(250);
  EXPECT_EQ(peak.Colour, kLiveCurveColour);
  EXPECT_EQ(peak.Width, 2);
  EXPECT_EQ(peak.To.X, 3000.0);
  EXPECT_NEAR(peak.To.Y, 3008.0, 1.0);
  EXPECT_EQ(state.Segment(1).From.X, 0.0);
  EXPECT_EQ(state.Segment(500).To.X, 6000.0);
  EXPECT_EQ(state.Keys.Mean, "0");
  EXPECT_EQ(state.Keys.StdDev, "2");
  EXPECT_EQ(state.Keys.Skewness, "0");
  EXPECT_EQ(state.Keys.Kurtosis, "3");
  EXPECT_TRUE(messages.shown.empty());
}

// The key values and the curve come from the rounded text in the box, 5.78, so a fresh PlotCurve
// with 5.78 and the same axes must give identical points.
TEST_F(ExplorerStateTest, CurveAndKeyValuesUseTheDisplayedValues) {
  Select(Id::Frechet);
  EXPECT_EQ(state.Rows[2].Text, "5.78");
  EXPECT_EQ(state.Keys.Mean, "1.14");  // with d = 5.78, not 5.777...
  DistributionContext ctx;
  const ExplorerCurve expected = PlotCurve(ctx, Id::Frechet, {0, 1, 5.78, 0}, state.Axes);
  EXPECT_EQ(state.Curve.Points, expected.Points);
}

TEST_F(ExplorerStateTest, AnotherSelectionStartsFromItsDefaults) {
  Select(Id::Normal);
  // Moving s's slider to position 100 shows 3; the next selection of Normal must bring back 2 at
  // position 50.
  ScrollSlider(state, 1, 100, &messages);
  EXPECT_EQ(state.Rows[1].Text, "3");
  Select(Id::Weibull3);
  EXPECT_EQ(state.IndicatorOf(Id::Normal), Indicator::Background);
  EXPECT_EQ(state.IndicatorOf(Id::Weibull3), Indicator::Red);
  EXPECT_EQ(state.Rows[2].Caption, "d ");
  EXPECT_EQ(state.Rows[2].SliderMin, 5);
  EXPECT_EQ(state.Rows[2].Text, "5");
  EXPECT_FALSE(state.Rows[3].Visible);
  Select(Id::Normal);
  EXPECT_EQ(state.Rows[1].Text, "2");
  EXPECT_EQ(state.Rows[1].SliderValue, 50);
}

// Weibull's third row runs from position 5, read as 0.5, to position 100, read as 10.
TEST_F(ExplorerStateTest, WeibullSliderEnds) {
  Select(Id::Weibull3);
  ChangeSlider(state, 2, 5, &messages);
  EXPECT_EQ(state.Rows[2].Text, "0.5");
  ChangeSlider(state, 2, 100, &messages);
  EXPECT_EQ(state.Rows[2].Text, "10");
  // A position below the slider's Min cannot be reached.
  ChangeSlider(state, 2, 0, &messages);
  EXPECT_EQ(state.Rows[2].SliderValue, 5);
  EXPECT_EQ(state.Rows[2].Text, "0.5");
}

// With PlotActive false, Change leaves even the text untouched, while Scroll updates the text and
// redraws regardless.
TEST_F(ExplorerStateTest, ScrollRedrawsWhateverPlotActiveIsButChangeOnlyWhenSet) {
  Select(Id::Normal);
  const auto before = state.Curve.Points;
  state.PlotActive = false;
  ChangeSlider(state, 0, 100, &messages);
  EXPECT_EQ(state.Rows[0].Text, "0");
  EXPECT_EQ(state.Curve.Points, before);
  ScrollSlider(state, 0, 100, &messages);
  EXPECT_EQ(state.Rows[0].Text, "5");
  // m = 5 shifts the peak to x = 5, the right edge, so the last segment ends at the same 3008
  // twips height the centred peak had.
  EXPECT_NE(state.Curve.Points, before);
  // mu = 5 puts the peak at the right edge.
  EXPECT_NEAR(state.Segment(500).To.Y, 3008.0, 1.0);
  state.PlotActive = true;
  // Position 0 gives m = -5, moving the peak to the left edge, and the key values follow the new
  // text.
  ChangeSlider(state, 0, 0, &messages);
  EXPECT_EQ(state.Rows[0].Text, "-5");
  EXPECT_NEAR(state.Segment(1).From.Y, 3008.0, 1.0);
  EXPECT_EQ(state.Keys.Mean, "-5");
}

// Keep hides the red overlay and copies the curve as green canvas lines. Segment k runs from
// Curve.Points[k] to Points[k+1], so Points holds kCurveSegments + 1 entries.
TEST_F(ExplorerStateTest, KeepAccumulatesGreenCopies) {
  Select(Id::Normal);
  KeepCurve(state);
  EXPECT_EQ(VisibleSegments(state), 0);
  EXPECT_EQ(state.IndicatorOf(Id::Normal), Indicator::Green);
  EXPECT_TRUE(state.KeepEnabled);
  const std::vector<LineShape> kept = LinesOf(state, kKeptCurveColour);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kCurveSegments));
  EXPECT_EQ(kept[0].From, state.Curve.Points[0]);
  EXPECT_EQ(kept[249].To, state.Curve.Points[250]);
  // Moving a slider redraws the live curve in red over the green copy.
  ChangeSlider(state, 1, 0, &messages);
  EXPECT_EQ(VisibleSegments(state), kCurveSegments);
  // Another distribution: the green copy and indicator stay, the red one moves.
  Select(Id::Gamma);
  EXPECT_EQ(state.IndicatorOf(Id::Normal), Indicator::Green);
  EXPECT_EQ(state.IndicatorOf(Id::Gamma), Indicator::Red);
  // A second Keep appends another kCurveSegments green lines; the first copy stays in the canvas.
  KeepCurve(state);
  EXPECT_EQ(LinesOf(state, kKeptCurveColour).size(), static_cast<std::size_t>(2 * kCurveSegments));
  EXPECT_EQ(state.IndicatorOf(Id::Gamma), Indicator::Green);
  // The gamma copy starts at the bottom edge: its density at x = 0 is 0.
  EXPECT_EQ(LinesOf(state, kKeptCurveColour)[kCurveSegments].From, (CanvasPoint{0.0, 6000.0}));
}

// Refresh clears the selection, indicators, key values and overlay, and paints over the kept
// copies rather than removing them.
TEST_F(ExplorerStateTest, RefreshEmptiesEverything) {
  Select(Id::Normal);
  KeepCurve(state);
  Select(Id::Lognormal);
  RefreshExplorer(state);
  EXPECT_FALSE(state.Selected.has_value());
  EXPECT_FALSE(state.PlotActive);
  EXPECT_FALSE(state.KeepEnabled);
  for (const ExplorerRow& row : state.Rows) EXPECT_FALSE(row.Visible);
  for (Indicator i : state.Indicators) EXPECT_EQ(i, Indicator::Background);
  EXPECT_EQ(VisibleSegments(state), 0);
  EXPECT_EQ(state.Keys.Mean, "");
  EXPECT_EQ(state.Keys.Kurtosis, "");
  // Level lines of the background colour every 10 twips from 0 to 6000, across the canvas,
  // after the kept copy.
  const std::vector<LineShape> erase = LinesOf(state, kCanvasBackground);
  // 601 lines, because 0 to 6000 in steps of 10 includes both ends: 6000 / 10 + 1.
  ASSERT_EQ(erase.size(), 601u);
  for (std::size_t k = 0; k < erase.size(); ++k) {
    EXPECT_EQ(erase[k].From, (CanvasPoint{0.0, 10.0 * static_cast<double>(k)}));
    EXPECT_EQ(erase[k].To, (CanvasPoint{6000.0, 10.0 * static_cast<double>(k)}));
  }
  // The last shape drawn is an erasing line, so the erasing comes after the kept copy and covers
  // it.
  EXPECT_EQ(std::get<LineShape>(state.Canvas.Shapes().back()).Stroke.Colour, kCanvasBackground);
  // The sliders are hidden: moving one does nothing.
  ScrollSlider(state, 0, 10, &messages);
  ChangeSlider(state, 0, 10, &messages);
  EXPECT_EQ(VisibleSegments(state), 0);
  EXPECT_EQ(state.Keys.Mean, "");
  EXPECT_FALSE(state.KeepEnabled);
}

TEST_F(ExplorerStateTest, PointerReadoutOnlyWhilePlotActive) {
  // Before any selection, hovering shows neither the readout nor the crosshair lines.
  PointerOverExplorerCanvas(state, {3000, 3000});
  EXPECT_FALSE(state.Readout.Visible);
  EXPECT_FALSE(state.Canvas.Items().Lines[kExplorerHorizontal].Visible);
  Select(Id::Normal);
  struct Case {
    CanvasPoint at;
    const char* x;
    const char* y;
  };
  // x = -5 + X / 6000 x 10, y = (1 - Y / 6000) x 0.4, three figures.
  const Case cases[] = {{{0, 6000}, "-5", "0"}, {{6000, 0}, "5", "0.4"}, {{2000, 1500}, "-1.67", "0.3"},
                        {{3000, 3008}, "0", "0.199"}};
  for (const Case& c : cases) {
    PointerOverExplorerCanvas(state, c.at);
    EXPECT_TRUE(state.Readout.Visible);
    EXPECT_TRUE(state.CrosshairPointer);
    EXPECT_EQ(state.Readout.XText, c.x);
    EXPECT_EQ(state.Readout.YText, c.y);
    const OverlayLine& h = state.Canvas.Items().Lines[kExplorerHorizontal];
    const OverlayLine& v = state.Canvas.Items().Lines[kExplorerVertical];
    EXPECT_TRUE(h.Visible && v.Visible);
    // The crosshair spans the full canvas through the pointer: the horizontal line at the
    // pointer's Y and the vertical line at its X.
    EXPECT_EQ(h.From, (CanvasPoint{0, c.at.Y}));
    EXPECT_EQ(h.To, (CanvasPoint{6000, c.at.Y}));
    EXPECT_EQ(v.From, (CanvasPoint{c.at.X, 0}));
    EXPECT_EQ(v.To, (CanvasPoint{c.at.X, 6000}));
    EXPECT_EQ(h.Colour, kExplorerCrosshairColour);
  }
  // Leaving the canvas hides the readout and both crosshair lines and restores the ordinary
  // pointer.
  PointerOffExplorerCanvas(state);
  EXPECT_FALSE(state.Readout.Visible);
  EXPECT_FALSE(state.CrosshairPointer);
  EXPECT_FALSE(state.Canvas.Items().Lines[kExplorerVertical].Visible);
}

TEST_F(ExplorerStateTest, SegmentsFarAboveTheCanvasAreCutAtItsMargin) {
  // Chi-squared with f = 1 rises without bound towards a: its first segments start far
  // above the canvas; the overlay holds them cut to the canvas and its margin.
  Select(Id::ChiSquared);
  // Position 0 on chi-squared's third row reads as f = 1.
  ChangeSlider(state, 2, 0, &messages);
  EXPECT_EQ(state.Rows[2].Text, "1");
  for (int i = 1; i <= kCurveSegments; ++i) {
    const OverlayLine& s = state.Segment(i);
    for (const CanvasPoint& p : {s.From, s.To}) {
      EXPECT_GE(p.Y, -Canvas::kMargin) << i;
      EXPECT_LE(p.Y, 6000.0 + Canvas::kMargin) << i;
    }
  }
  // The stored curve point itself lies beyond the margin; only the overlay copy is cut, so
  // Curve.Points keeps the unclipped value.
  EXPECT_LT(state.Curve.Points[1].Y, -Canvas::kMargin);
}

TEST_F(ExplorerStateTest, CurveFailureEndsTheSegmentsAndKeepsTheKeyValues) {
  // Lognormal with b edited to 0: the box reads 0 and the density divides by it after x = 0.
  Select(Id::Lognormal);
  // The box text is edited directly, not through a slider, so PlotPDF reads b = 0 from the text.
  state.Rows[1].Text = "0";
  PlotPDF(state, &messages);
  // Count 1 means only the point at x = 0 was computed before the failure, so no segment has two
  // ends and none is shown.
  EXPECT_EQ(state.Curve.Count, 1);
  EXPECT_EQ(VisibleSegments(state), 0);
  // exp(1.5 + 0) = 4.48 ...
  EXPECT_EQ(state.Keys.Mean, "4.48");
  EXPECT_EQ(state.Keys.StdDev, "0");
}

}  // namespace
}  // namespace kalvemir
