// Paste, Clear, Refresh and Quit on the application model, and the states they leave.
#include <string>

#include "app/chart_commands.h"
#include "app/clear_results.h"
#include "app/fit_menus.h"
#include "app/workbench_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

// The commands the state table names, with their state after each transition.
struct Expected {
  // A command the data state table names.
  Command command;
  // Whether that command must be enabled in the state under test.
  bool enabled;
};

// Checks only the listed commands, and labels each failure with the given state text and the
// command name.
void ExpectStates(const Workbench& wb, std::initializer_list<Expected> expected, const char* state) {
  for (const Expected& e : expected) {
    EXPECT_EQ(wb.commands.IsEnabled(e.command), e.enabled) << state << ": " << CommandName(e.command);
  }
}

// The controls the Empty row of the state table touches, with Paste, Quit and Help on and the rest
// off.
const std::initializer_list<Expected> kEmpty = {
    {Command::Paste, true},         {Command::Quit, true},          {Command::Help, true},
    {Command::Bootstrap, false},    {Command::EVA, false},          {Command::Refresh, false},
    {Command::Clear, false},        {Command::Chart, false},        {Command::FunctionType, false},
    {Command::Penalty, false},      {Command::Distribution, false}, {Command::History, false},
    {Command::TimeSeries, false},   {Command::GridScroll, false},
};

// The Loaded row combined with the Described row. The fit charts PDF, CDF, PPplot and QQplot and
// the bootstrap charts stay off until a fit or bootstrap. Refresh stays off until a chart is
// shown.
const std::initializer_list<Expected> kLoaded = {
    {Command::Paste, false},        {Command::Quit, true},          {Command::Help, true},
    {Command::Bootstrap, true},     {Command::EVA, true},           {Command::Refresh, false},
    {Command::Clear, true},         {Command::Chart, true},         {Command::FunctionType, true},
    {Command::Penalty, true},       {Command::Distribution, true},  {Command::History, true},
    {Command::TimeSeries, true},    {Command::Histogram, true},     {Command::KernelDensity, true},
    {Command::EDF, true},           {Command::KernelCumulative, true}, {Command::PDF, false},
    {Command::CDF, false},          {Command::PPplot, false},       {Command::QQplot, false},
    {Command::BootstrapCharts, false}, {Command::GridScroll, true},
};

// CDFfit and CramerVonMises are checked by default, and the bandwidth factors start at 0.3 and
// 1.7.
TEST_F(WorkbenchTest, StartUpIsTheEmptyState) {
  ExpectStates(wb, kEmpty, "start-up");
  EXPECT_TRUE(wb.commands.IsChecked(Command::CDFfit));
  EXPECT_TRUE(wb.commands.IsChecked(Command::CramerVonMises));
  EXPECT_FALSE(wb.commands.IsChecked(Command::QFfit));
  EXPECT_EQ(wb.commands.EvaCaption, "EVA");
  EXPECT_EQ(wb.BandwidthFactorLow, 0.3);
  EXPECT_EQ(wb.BandwidthFactorHigh, 1.7);
}

// The grid maximum works out to the sample size minus 19. Here 20 − 19 = 1, so the grid can only
// sit at position 1. A successful paste empties the clipboard.
TEST_F(WorkbenchTest, PasteOfTwentyValuesLoadsAndEmptiesTheClipboard) {
  PasteValues(OneToTwenty());
  ExpectStates(wb, kLoaded, "loaded");
  EXPECT_EQ(wb.dataset.SampleSize, 20);
  EXPECT_EQ(wb.dataset.PastedSampleSize, 20);
  EXPECT_EQ(wb.dataset.GridMinimum, 1);
  EXPECT_EQ(wb.dataset.GridMaximum, 1);  // exactly 20 lines: range 1 to 1
  EXPECT_EQ(wb.dataset.GridPosition, 1);
  EXPECT_TRUE(wb.dataset.GridShown);
  EXPECT_EQ(host.clipboard, "");
  EXPECT_FALSE(wb.PleaseWaitVisible);
  EXPECT_EQ(host.pointer, Pointer::Default);
  EXPECT_GE(host.repaint_calls, 1);
}

// Text that is empty or only whitespace gives "No data on clipboard". A value beyond the double
// range, such as 1e400, or -1.8e308 below the lowest double, names its line. In every case the
// clipboard is kept and the window stays Empty.
TEST_F(WorkbenchTest, RefusedPastesChangeNothingAndKeepTheClipboard) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"", "No data on clipboard"}, Case{" \t ", "No data on clipboard"},
                        Case{"1\r\n2\r\n1e400\r\n4\r\n", "Value too large on line 3"},
                        Case{"-1.8e308\n", "Value too large on line 1"}}) {
    host.messages.clear();
    PasteText(c.text);
    ASSERT_EQ(host.messages.size(), 1u) << c.text;
    EXPECT_EQ(host.messages[0].Icon, K::Error);
    EXPECT_EQ(host.messages[0].Text, c.message);
    EXPECT_EQ(host.clipboard, c.text);
    EXPECT_EQ(wb.dataset.SampleSize, 0);
    ExpectStates(wb, kEmpty, c.text);
  }
}

TEST_F(WorkbenchTest, TooFewValuesOnlyEnableClearAndANewPasteReplacesThem) {
  // Two values put the window in the too-few-values state. An information message is shown, the
  // grid and the panel's sample size stay empty, and Paste remains enabled, which is why the
  // second paste below is accepted.
  PasteText("5\r\n7");  // the last line without a break is read: two values
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text,
            "Sample size far too small for statitical analysis.\nIdeally sample should include at least 30 values.");
  EXPECT_EQ(wb.dataset.SampleSize, 2);
  EXPECT_FALSE(wb.dataset.GridShown);
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Clear));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Paste));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::Distribution));
  EXPECT_EQ(wb.panel.SampleSize.Text, "");

  PasteValues(OneToTwenty());
  ExpectStates(wb, kLoaded, "after a second paste");
}

// Clear answered Yes after too few values returns to Empty, and a full paste then loads as usual.
TEST_F(WorkbenchTest, ClearAfterTooFewValuesStartsAfresh) {
  PasteText("1\r\n2\r\n");
  host.answers = {true};
  Clear(wb);
  ExpectStates(wb, kEmpty, "after clear");
  PasteValues(OneToTwenty());
  ExpectStates(wb, kLoaded, "after paste");
}

// Only the first 10000 lines are kept, and the grid maximum is 10000 − 19 = 9981. Statistics are
// still computed on the kept values.
TEST_F(WorkbenchTest, MoreThanTenThousandLinesKeepTheFirstTenThousand) {
  std::string text;
  for (int i = 1; i <= 10050; ++i) text += std::to_string(i) + "\r\n";
  PasteText(text);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages[0].Text, "Maximum number of 10000 values pasted, remainder ignored");
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(wb.dataset.SampleSize, 10000);
  EXPECT_EQ(wb.dataset.PastedSampleSize, 10000);
  EXPECT_EQ(wb.dataset.PastedData.size(), 10000u);
  EXPECT_EQ(wb.dataset.PastedData.back(), 10000.0);
  EXPECT_EQ(wb.dataset.GridMaximum, 9981);
  EXPECT_TRUE(wb.stats.Available);
}

TEST_F(WorkbenchTest, HostileTextsNeverLeaveInfinityOrNaNInThePanel) {
  // The explicit length of 5 keeps the embedded NUL, where a constructor from a C string would
  // stop at it.
  std::string nul_text("1\0x\r\n", 5);
  std::string random_bytes;
  // Pseudo-random bytes from a fixed seed, so every run pastes the same text.
  unsigned state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    random_bytes += static_cast<char>(state >> 16);
  }
  std::string long_lines;
  // There are 25 lines, each 100000 copies of one digit, with the digit cycling from 0 to 9.
  for (int i = 0; i < 25; ++i) long_lines += std::string(100000, static_cast<char>('0' + i % 10)) + "\r\n";
  std::string mixed;
  // Signed values mixed with commas, units, grouped digits and a D exponent.
  for (int i = 0; i < 30; ++i) mixed += (i % 2 ? "-" : "+") + std::to_string(i) + ",5 kg 1 000 3D2\r\n";
  for (const std::string& text : {nul_text + nul_text, random_bytes, long_lines, mixed}) {
    // Each text gets a fresh host and workbench, so one text's result cannot affect the next.
    FakeHost h;
    h.answers = {true};
    Workbench w(h);
    StartUp(w);
    h.clipboard = text;
    Paste(w);
    // Only the three result columns are checked, over every statistic row, for an "inf" or "nan"
    // substring.
    for (int column = 0; column < 3; ++column) {
      for (int r = 0; r < kStatisticRowCount; ++r) {
        const std::string& t = w.panel.Cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)].Text;
        EXPECT_EQ(t.find("inf"), std::string::npos) << t;
        EXPECT_EQ(t.find("nan"), std::string::npos) << t;
      }
    }
  }
}

// Answering No still hides the bootstrap frame, but it keeps the data and command states. The mean
// of 1 to 20 stays at 10.5.
TEST_F(WorkbenchTest, ClearAnsweredNoKeepsEverythingButHidesTheFrames) {
  PasteValues(OneToTwenty());
  wb.frames.BootstrapVisible = true;
  host.messages.clear();
  host.answers = {false};
  Clear(wb);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Question);
  EXPECT_EQ(host.messages[0].Text, "Are you sure you want to clear all data?");
  EXPECT_FALSE(wb.frames.BootstrapVisible);
  ExpectStates(wb, kLoaded, "clear answered no");
  EXPECT_EQ(Calculated(StatisticRow::Mean), "10.5");
}

TEST_F(WorkbenchTest, ClearAnsweredYesReturnsToTheEmptyState) {
  PasteValues(OneToTwenty());
  // The window is dirtied on purpose, with a QF function, a checked distribution, an enabled PDF,
  // filled cells, EVA fields, a drawn chart and visible overlays, so each reset Clear makes can be
  // seen.
  ChooseFunction(wb, FitFunction::QF);
  wb.commands.DistributionChecked[3] = true;
  wb.commands.Enable(Command::PDF);
  wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Mean) = {"10", true};
  wb.panel.Cell(ResultColumn::Confidence, StatisticRow::Mean) = {"1", false};
  wb.eva.Limit = "3";
  wb.eva.Period = "4";
  wb.charts[CanvasId::Histogram].Visible = true;
  wb.charts[CanvasId::Histogram].Drawing.Line({0, 0}, {100, 100}, kDataColour);
  KernelSegments(wb.charts[CanvasId::Cumulative].Drawing)[5].Visible = true;
  Markers(wb.charts[CanvasId::VarMean].Drawing)[1].Visible = true;
  // The erase count is recorded so the check below can prove Clear erased the histogram drawing.
  const int erased = wb.charts[CanvasId::Histogram].Drawing.EraseCount();
  wb.DiscreteWarned = true;
  host.answers = {true};
  Clear(wb);
  ExpectStates(wb, kEmpty, "after clear");
  for (Command c : {Command::Histogram, Command::KernelDensity, Command::EDF, Command::PDF}) {
    EXPECT_FALSE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  EXPECT_TRUE(wb.commands.IsChecked(Command::CDFfit));
  EXPECT_FALSE(wb.commands.IsChecked(Command::QFfit));
  EXPECT_TRUE(wb.commands.IsChecked(Command::CramerVonMises));
  // With CDFfit back in force, Anderson-Darling and Kolmogorov-Smirnov are enabled again; choosing
  // QF disables them.
  EXPECT_TRUE(wb.commands.IsEnabled(Command::AndersonDarling));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::KolmogorovSmirnov));
  EXPECT_FALSE(wb.commands.DistributionChecked[3]);
  for (int column = 0; column < 3; ++column) {
    for (const ResultCell& cell : wb.panel.Cells[static_cast<std::size_t>(column)]) {
      EXPECT_EQ(cell.Text, "");
      EXPECT_FALSE(cell.Amber);
    }
  }
  EXPECT_EQ(wb.panel.SampleSize.Text, "");
  EXPECT_EQ(wb.eva.Limit, "");
  EXPECT_EQ(wb.eva.Period, "");
  EXPECT_FALSE(wb.charts[CanvasId::Histogram].Visible);
  EXPECT_GT(wb.charts[CanvasId::Histogram].Drawing.EraseCount(), erased);
  EXPECT_TRUE(wb.charts[CanvasId::Histogram].Drawing.Shapes().empty());
  EXPECT_FALSE(KernelSegments(wb.charts[CanvasId::Cumulative].Drawing)[5].Visible);
  EXPECT_FALSE(Markers(wb.charts[CanvasId::VarMean].Drawing)[1].Visible);
  EXPECT_FALSE(wb.DiscreteWarned);
  EXPECT_FALSE(wb.history.Exists);
  EXPECT_FALSE(wb.dataset.GridShown);
  EXPECT_FALSE(wb.stats.Available);

  // A new paste works as from the start, the discreteness message included.
  host.messages.clear();
  PasteValues(OneToTwenty());
  ExpectStates(wb, kLoaded, "after a new paste");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].Text.find("discrete"), std::string::npos);
  EXPECT_TRUE(wb.history.Exists);
  // The history exists again after the paste but holds no rows.
  EXPECT_TRUE(wb.history.Rows.empty());
}

// Quit returns true without asking whenever no full dataset is loaded. That covers the empty
// window and the too-few-values case.
TEST_F(WorkbenchTest, QuitAsksOnlyWhenADatasetIsLoaded) {
  EXPECT_TRUE(Quit(wb));  // empty: no question
  EXPECT_TRUE(host.messages.empty());

  FakeHost h;
  Workbench loaded(h);
  StartUp(loaded);
  h.clipboard = "1\r\n2\r\n";
  Paste(loaded);
  h.messages.clear();
  EXPECT_TRUE(Quit(loaded));  // too few values: Paste still enabled, no question
  EXPECT_TRUE(h.messages.empty());
}

// A No answer makes Quit return false and leaves QuitRequested, the states and the history
// untouched. A later Yes returns true and sets QuitRequested.
TEST_F(WorkbenchTest, QuitAnsweredNoLeavesEverythingAsItWas) {
  PasteValues(OneToTwenty());
  host.messages.clear();
  host.answers = {false};
  EXPECT_FALSE(Quit(wb));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Question);
  EXPECT_EQ(host.messages[0].Text, "Data will be deleted. Are\nyou sure you want to exit?");
  EXPECT_FALSE(wb.QuitRequested);
  ExpectStates(wb, kLoaded, "quit answered no");
  EXPECT_TRUE(wb.history.Exists);

  host.answers = {true};
  EXPECT_TRUE(Quit(wb));
  EXPECT_TRUE(wb.QuitRequested);
}

// Refresh hides every canvas, sets its line style back to Solid, erases it exactly once and hides
// the kernel segments and the bandwidth and point labels. It leaves markers, command states and
// panel values alone.
TEST_F(WorkbenchTest, RefreshHidesEveryChartAndLeavesPanelAndMenus) {
  PasteValues(OneToTwenty());
  for (ChartCanvas& canvas : wb.charts.Canvases) {
    canvas.Visible = true;
    canvas.Drawing.SetLineStyle(LineStyle::Dotted);
    canvas.Drawing.Circle({10, 10}, 30, kDataColour);
    for (OverlayLine& segment : KernelSegments(canvas.Drawing)) segment.Visible = true;
    for (OverlayMarker& marker : Markers(canvas.Drawing)) marker.Visible = true;
  }
  // The chained assignments set both frames, and both point labels, to visible in one statement.
  wb.charts.Bandwidth.Visible = wb.charts.CumulativeBandwidth.Visible = true;
  wb.charts.PointsAboveVisible = wb.charts.PointsBelowVisible = true;
  // This copy is taken so the enabled states after Refresh can be compared with those before it.
  const CommandStates before = wb.commands;
  Refresh(wb);
  for (const ChartCanvas& canvas : wb.charts.Canvases) {
    EXPECT_FALSE(canvas.Visible);
    EXPECT_EQ(canvas.Drawing.Style(), LineStyle::Solid);
    EXPECT_EQ(canvas.Drawing.EraseCount(), 1);
    EXPECT_TRUE(canvas.Drawing.Shapes().empty());
    for (const OverlayLine& segment : KernelSegments(canvas.Drawing)) EXPECT_FALSE(segment.Visible);
    for (const OverlayMarker& marker : canvas.Drawing.Items().Markers) {
      EXPECT_TRUE(marker.Visible);  // markers are left as they are
    }
  }
  // The overlay lists survive the erase: the histogram still has 100 kernel segments and KurtSkew
  // still has 2 markers.
  EXPECT_EQ(KernelSegments(wb.charts[CanvasId::Histogram].Drawing).size(), 100u);
  EXPECT_EQ(wb.charts[CanvasId::KurtSkew].Drawing.Items().Markers.size(), 2u);
  EXPECT_FALSE(wb.charts.Bandwidth.Visible);
  EXPECT_FALSE(wb.charts.CumulativeBandwidth.Visible);
  EXPECT_FALSE(wb.charts.PointsAboveVisible);
  EXPECT_FALSE(wb.charts.PointsBelowVisible);
  EXPECT_EQ(wb.commands.Enabled, before.Enabled);
  EXPECT_EQ(Calculated(StatisticRow::Mean), "10.5");
}

// DisableAll switches off the commands a running computation must block and leaves History,
// TimeSeries, Quit and Help on. Paste is already off from the Loaded state. EnableAll turns the
// blocked commands back on, Refresh included.
TEST_F(WorkbenchTest, DisableAllAndEnableAllTouchOnlyTheirCommands) {
  PasteValues(OneToTwenty());
  DisableAll(wb);
  for (Command c : {Command::Chart, Command::FunctionType, Command::Penalty, Command::Distribution,
                    Command::BandwidthFrame, Command::CumulativeBandwidthFrame, Command::Bootstrap, Command::EVA,
                    Command::Refresh, Command::Clear}) {
    EXPECT_FALSE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  EXPECT_FALSE(wb.commands.IsEnabled(Command::BootstrapFrame));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::EvaFrame));
  for (Command c : {Command::History, Command::TimeSeries, Command::Quit, Command::Help}) {
    EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  EXPECT_FALSE(wb.commands.IsEnabled(Command::Paste));
  EnableAll(wb);
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Refresh));  // a finished fit leaves Refresh enabled
  EXPECT_TRUE(wb.commands.IsEnabled(Command::BootstrapFrame));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Distribution));
}

TEST_F(WorkbenchTest, GridScrollsOverTheValues) {
  std::vector<double> values;
  for (int i = 1; i <= 25; ++i) values.push_back(i);
  PasteValues(values);
  // With 25 values the maximum is 25 − 19 = 6.
  EXPECT_EQ(wb.dataset.GridMaximum, 6);
  // ScrollGrid sets an absolute position clamped to the range 1 to 6. For example, 50 gives 6, and
  // -3 gives 1 rather than 6 − 3 = 3.
  ScrollGrid(wb, 6);
  EXPECT_EQ(wb.dataset.GridPosition, 6);
  ScrollGrid(wb, 50);
  EXPECT_EQ(wb.dataset.GridPosition, 6);
  ScrollGrid(wb, -3);
  EXPECT_EQ(wb.dataset.GridPosition, 1);
}

TEST_F(WorkbenchTest, PointerLeavingAChartHidesTheRightCrosshairs) {
  // Checks that both crosshair lines of a canvas are in the same state, then reports that state.
  const auto crosshair_shown = [this](CanvasId id) {
    Canvas& canvas = wb.charts[id].Drawing;
    EXPECT_EQ(CrosshairHorizontal(canvas).Visible, CrosshairVertical(canvas).Visible);
    return CrosshairHorizontal(canvas).Visible;
  };
  for (int i = 0; i < kCanvasCount; ++i) PointerOverCanvas(wb, static_cast<CanvasId>(i), {100, 200});
  EXPECT_TRUE(wb.charts.Readout.Visible);
  EXPECT_EQ(host.pointer, Pointer::Crosshair);
  // Over the panel or a frame, only the crosshairs on the four distribution charts are hidden. The
  // readout is hidden and the pointer returns to Default.
  PointerOverPanelOrFrame(wb);
  EXPECT_FALSE(crosshair_shown(CanvasId::Histogram));
  EXPECT_FALSE(crosshair_shown(CanvasId::Cumulative));
  EXPECT_FALSE(crosshair_shown(CanvasId::PPplot));
  EXPECT_FALSE(crosshair_shown(CanvasId::QQplot));
  EXPECT_TRUE(crosshair_shown(CanvasId::KurtSkew));  // bootstrap charts keep theirs
  EXPECT_TRUE(crosshair_shown(CanvasId::VarMean));
  EXPECT_TRUE(crosshair_shown(CanvasId::Centiles));
  EXPECT_FALSE(wb.charts.Readout.Visible);
  EXPECT_EQ(host.pointer, Pointer::Default);
  // The background hides the crosshairs on every canvas, the bootstrap charts included.
  PointerOverBackground(wb);
  for (int i = 0; i < kCanvasCount; ++i) EXPECT_FALSE(crosshair_shown(static_cast<CanvasId>(i)));
}

TEST_F(WorkbenchTest, FunctionAndPenaltyMenusKeepExactlyOneItemChecked) {
  ChoosePenalty(wb, PenaltyKind::KolmogorovSmirnov);
  EXPECT_EQ(CheckedPenalty(wb), PenaltyKind::KolmogorovSmirnov);
  // Choosing QF moves the penalty check back to CramerVonMises and disables Anderson-Darling and
  // Kolmogorov-Smirnov. Choosing CDF again enables both, with CramerVonMises still the one
  // checked.
  ChooseFunction(wb, FitFunction::QF);
  EXPECT_EQ(CheckedFunction(wb), FitFunction::QF);
  EXPECT_EQ(CheckedPenalty(wb), PenaltyKind::CramerVonMises);
  EXPECT_FALSE(wb.commands.IsChecked(Command::KolmogorovSmirnov));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::AndersonDarling));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::KolmogorovSmirnov));
  ChooseFunction(wb, FitFunction::CDF);
  EXPECT_TRUE(wb.commands.IsChecked(Command::CDFfit));
  EXPECT_FALSE(wb.commands.IsChecked(Command::QFfit));
  EXPECT_TRUE(wb.commands.IsChecked(Command::CramerVonMises));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::AndersonDarling));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::KolmogorovSmirnov));
}

}  // namespace
}  // namespace kalvemir::test
