// The abstract canvas: drawing state, clamping before drawing, erase, overlay items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "charts/chart_canvases.h"
#include "charts/recording_canvas.h"

namespace kalvemir {
namespace {

// An infinite coordinate, used to check that clamping and dropping handle ends that are not
// finite.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each shape records the colour passed with it, plus the line width and style set before the call.
TEST(Canvas, ShapesCarryTheLineWidthAndStyleInForceWhenDrawn) {
  RecordingCanvas canvas(6000, 4000);  // any size, not only the main window's squares
  EXPECT_EQ(canvas.Width(), 6000);
  EXPECT_EQ(canvas.Height(), 4000);
  canvas.Line({0, 0}, {100, 100}, kDataColour);
  canvas.SetLineWidth(2);
  canvas.SetLineStyle(LineStyle::Dotted);
  canvas.Circle({50, 60}, 30, kKernelColour);
  canvas.Disc({50, 60}, 15, kCanvasBackground);
  ASSERT_EQ(canvas.Shapes().size(), 3u);
  // The line was drawn before both setters ran, so it carries the defaults: width 1, solid.
  EXPECT_EQ(canvas.Lines()[0], (LineShape{{0, 0}, {100, 100}, Pen{kDataColour, 1, LineStyle::Solid}}));
  EXPECT_EQ(canvas.Circles()[0], (CircleShape{{50, 60}, 30, Pen{kKernelColour, 2, LineStyle::Dotted}}));
  // A disc stores its fill colour in a pen as well, with the current width and style included.
  EXPECT_EQ(canvas.Discs()[0], (DiscShape{{50, 60}, 15, Pen{kCanvasBackground, 2, LineStyle::Dotted}}));
}

TEST(Canvas, EraseForgetsThePaintingSetsSolidAndKeepsOverlayAndCaptions) {
  RecordingCanvas canvas = MakeChartCanvas(CanvasId::Histogram);
  KernelSegments(canvas)[0].Visible = true;
  canvas.SetLineStyle(LineStyle::Dotted);
  canvas.SetLineWidth(2);
  canvas.Line({0, 0}, {100, 100}, kDataColour);
  canvas.Erase();
  EXPECT_TRUE(canvas.Shapes().empty());
  // EraseCount counts calls, so a test can tell whether a drawing erased the canvas.
  EXPECT_EQ(canvas.EraseCount(), 1);
  // The dotted style set before erasing goes back to solid.
  EXPECT_EQ(canvas.Style(), LineStyle::Solid);
  EXPECT_EQ(canvas.LineWidth(), 2);  // the width is the chart's business
  // Overlay items such as kernel segments survive erase and keep their visibility.
  EXPECT_TRUE(KernelSegments(canvas)[0].Visible);
  // The two captions of a chart canvas survive erase as well.
  EXPECT_EQ(canvas.Captions().size(), 2u);
}

// One line to draw, whether the canvas keeps it, and the endpoints expected after cutting;
// want_from and want_to are read only when kept is true.
struct ClipCase {
  const char* name;
  CanvasPoint from, to;
  bool kept;
  CanvasPoint want_from, want_to;
};

class LineClamping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(LineClamping, LinesAreCutToTheCanvasWithItsMargin) {
  const ClipCase& c = GetParam();
  RecordingCanvas canvas(5280, 5280);
  canvas.Line(c.from, c.to, kFittedColour);
  // A line lying wholly outside the margin, or one with a NaN end, is dropped instead of being
  // recorded.
  ASSERT_EQ(canvas.Lines().size(), c.kept ? 1u : 0u) << c.name;
  if (!c.kept) return;
  const LineShape line = canvas.Lines()[0];
  EXPECT_NEAR(line.From.X, c.want_from.X, 1e-6) << c.name;
  EXPECT_NEAR(line.From.Y, c.want_from.Y, 1e-6) << c.name;
  EXPECT_NEAR(line.To.X, c.want_to.X, 1e-6) << c.name;
  EXPECT_NEAR(line.To.Y, c.want_to.Y, 1e-6) << c.name;
}

// The margin is 60 twips around the 5280-twip square.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineClamping,
    ::testing::Values(ClipCase{"inside stays exact", {0.1, 5280}, {5280, 0.3}, true, {0.1, 5280}, {5280, 0.3}},
                      ClipCase{"on the edges", {0, 0}, {5280, 0}, true, {0, 0}, {5280, 0}},
                      ClipCase{"upright line out of the top", {100, 2000}, {100, -1e300}, true, {100, 2000}, {100, -60}},
                      ClipCase{"level line out of both sides", {-1e12, 300}, {1e12, 300}, true, {-60, 300}, {5340, 300}},
                      ClipCase{"slanted through a corner", {-5340, -5340}, {10620, 10620}, true, {-60, -60}, {5340, 5340}},
                      ClipCase{"infinite end", {100, 2000}, {100, kInf}, true, {100, 2000}, {100, 5340}},
                      ClipCase{"entirely above", {0, -100}, {5280, -100}, false, {}, {}},
                      ClipCase{"entirely left, slanted", {-1000, 0}, {-61, 5280}, false, {}, {}},
                      ClipCase{"not a number", {std::nan(""), 0}, {100, 100}, false, {}, {}}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and underscores, so every other
      // character of the case name becomes '_'.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(Canvas, CirclesThatCannotShowAreDropped) {
  RecordingCanvas canvas(5280, 5280);
  canvas.Circle({5280, 5280}, 30, kDataColour);   // centre on the corner: part shows
  canvas.Circle({-89, 100}, 30, kDataColour);     // just within reach of the margin
  canvas.Circle({-91, 100}, 30, kDataColour);     // beyond it
  canvas.Circle({100, 1e300}, 30, kDataColour);   // far below
  canvas.Circle({100, kInf}, 30, kDataColour);
  canvas.Disc({100, std::nan("")}, 15, kDataColour);
  // Two circles are kept: the corner one, and the one at -89, whose right edge at -59 reaches past
  // the margin at -60. The circle at -91 ends at -61, and the circles with centres that are not
  // finite are dropped.
  ASSERT_EQ(canvas.Circles().size(), 2u);
  EXPECT_EQ(canvas.Circles()[1].Centre, (CanvasPoint{-89, 100}));
  // The disc with a NaN centre is dropped the same way a circle would be.
  EXPECT_TRUE(canvas.Discs().empty());
}

TEST(Canvas, PlayedShapesKeepTheirOwnPens) {
  RecordingCanvas source(5280, 5280);
  source.SetLineWidth(2);
  source.SetLineStyle(LineStyle::Dotted);
  source.Line({0, 0}, {10, 10}, kKernelColour);
  source.SetLineWidth(1);
  source.SetLineStyle(LineStyle::Solid);
  source.Circle({5, 5}, 30, kDataColour);
  source.Disc({5, 5}, 15, kCanvasBackground);

  RecordingCanvas target(5280, 5280);
  target.SetLineWidth(2);  // the target's own state plays no part
  // Replays source's shapes from index 0 onward, each with the pen it was recorded with.
  PlayShapes(source, 0, target);
  EXPECT_EQ(target.Lines(), source.Lines());
  EXPECT_EQ(target.Circles(), source.Circles());
  EXPECT_EQ(target.Discs(), source.Discs());

  RecordingCanvas tail(5280, 5280);
  // Starting from index 1 skips the line, which was the first shape, and leaves the circle and the
  // disc.
  PlayShapes(source, 1, tail);
  EXPECT_EQ(tail.Shapes().size(), 2u);
  EXPECT_TRUE(tail.Lines().empty());
}

TEST(ChartCanvases, EachHasItsCaptionsAndOverlayItemsHidden) {
  // Walks every CanvasId by casting 0 through kCanvasCount - 1, so it relies on the ids being
  // contiguous from 0.
  for (int i = 0; i < kCanvasCount; ++i) {
    const auto id = static_cast<CanvasId>(i);
    RecordingCanvas canvas = MakeChartCanvas(id);
    SCOPED_TRACE(std::string(CanvasName(id)));
    EXPECT_EQ(canvas.Width(), 5280);
    EXPECT_EQ(canvas.Height(), 5280);
    EXPECT_TRUE(canvas.Shapes().empty());
    const OverlayLine& horizontal = CrosshairHorizontal(canvas);
    const OverlayLine& vertical = CrosshairVertical(canvas);
    // Both crosshair lines start at the top-left corner; the horizontal one spans the width, the
    // vertical one the height.
    EXPECT_EQ(horizontal.From, (CanvasPoint{0, 0}));
    EXPECT_EQ(horizontal.To, (CanvasPoint{5280, 0}));
    EXPECT_EQ(vertical.To, (CanvasPoint{0, 5280}));
    EXPECT_EQ(horizontal.Colour, kCrosshairColour);
    EXPECT_EQ(horizontal.Width, 1);
    EXPECT_TRUE(horizontal.Pointer);
    EXPECT_FALSE(horizontal.Visible);
    EXPECT_FALSE(vertical.Visible);
    // Only the histogram and cumulative canvases carry the 100 kernel segments; they start hidden
    // and are two pixels wide.
    const bool kernel = id == CanvasId::Histogram || id == CanvasId::Cumulative;
    EXPECT_EQ(KernelSegments(canvas).size(), kernel ? 100u : 0u);
    for (const OverlayLine& segment : KernelSegments(canvas)) {
      EXPECT_FALSE(segment.Visible);
      EXPECT_EQ(segment.Colour, kKernelColour);
      EXPECT_EQ(segment.Width, 2);
    }
    // Only the three bootstrap canvases carry two markers: 0 for the calculated point, 1 for the
    // fitted one.
    const bool bootstrap = id == CanvasId::VarMean || id == CanvasId::Centiles || id == CanvasId::KurtSkew;
    ASSERT_EQ(Markers(canvas).size(), bootstrap ? 2u : 0u);
    if (bootstrap) {
      EXPECT_EQ(Markers(canvas)[0].Fill, kKernelColour);  // calculated: green
      EXPECT_EQ(Markers(canvas)[1].Fill, kFittedColour);  // fitted: red
      EXPECT_EQ(Markers(canvas)[0].Size, 120);
      EXPECT_EQ(Markers(canvas)[0].Border, (ChartColour{255, 255, 255}));
    }
    // Every canvas has exactly two captions; the checks below show that their text and positions
    // differ from canvas to canvas.
    ASSERT_EQ(canvas.Captions().size(), 2u);
  }
  RecordingCanvas pp = MakeChartCanvas(CanvasId::PPplot);
  EXPECT_EQ(pp.Captions()[0].Text, "expected\ndistribution");
  EXPECT_EQ(pp.Captions()[1].Position, (CanvasPoint{4440, 4800}));
  EXPECT_TRUE(pp.Captions()[1].Centred);
  RecordingCanvas qq = MakeChartCanvas(CanvasId::QQplot);
  EXPECT_EQ(qq.Captions()[0].Position, (CanvasPoint{30, 30}));
  EXPECT_EQ(qq.Captions()[1].Text, "observed\nvalue");
  RecordingCanvas cumulative = MakeChartCanvas(CanvasId::Cumulative);
  EXPECT_EQ(cumulative.Captions()[1].Position, (CanvasPoint{4740, 4980}));
}

}  // namespace
}  // namespace kalvemir
