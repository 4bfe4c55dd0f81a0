// Extreme value analysis in the window model: the EVA button, the frame's choices, both
// Highlights, both Replaces and Restore, with their messages and states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/eva_commands.h"
#include "app/fit_command.h"
#include "app/frame_commands.h"
#include "app/workbench_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

constexpr const char* kTooFewValues =
    "Sample size far too small to identify extreme values.\nIdeally sample should include at least 150 values.";
constexpr const char* kTooFewEvents =
    "Number of exceedances far too small for statitical analysis.\nIdeally there should be well in excess of 30.";

std::vector<double> OneTo(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

class EvaTest : public WorkbenchTest {
 protected:
  // Pastes the values and opens the frame.
  void Open(const std::vector<double>& values) {
    PasteValues(values);
    // Messages from the paste are dropped here, so later size checks and ExpectMessages see only
    // what EVA and the commands after it report.
    host.messages.clear();
    EvaButton(wb);
    ASSERT_TRUE(wb.frames.EvaVisible);
  }
  // Lists the 1-based grid positions coloured cyan, in grid order. GridColours index 0 is position
  // 1, so for OneTo(n) each listed position equals the value stored there.
  std::vector<int> CyanPositions() const {
    std::vector<int> cyan;
    for (std::size_t i = 0; i < wb.dataset.GridColours.size(); ++i) {
      if (wb.dataset.GridColours[i] == GridColour::Cyan) cyan.push_back(static_cast<int>(i) + 1);
    }
    return cyan;
  }
  bool Enabled(Command c) const { return wb.commands.IsEnabled(c); }
  // Compares the texts of every recorded message, in order. An empty list asserts that nothing was
  // shown at all.
  void ExpectMessages(const std::vector<std::string>& texts) const { EXPECT_EQ(host.Texts(), texts); }
};

// --- The EVA button ------------------------------------------------------------------

TEST_F(EvaTest, FiftyValuesAreTooFewAndTheFrameStaysClosed) {
  // Fifty values are below the size EVA accepts. The message warns that ideally there should be at
  // least 150.
  PasteValues(OneTo(50));
  host.messages.clear();
  // The bootstrap frame is made visible first to show that EVA hides it even when it then refuses
  // the sample.
  wb.frames.BootstrapVisible = true;
  EvaButton(wb);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, kTooFewValues);
  EXPECT_FALSE(wb.frames.EvaVisible);
  EXPECT_FALSE(wb.frames.BootstrapVisible) << "the bootstrap frame is hidden first";
  // A refused sample gets no automatic limit, so the limit box stays empty.
  EXPECT_EQ(wb.eva.Limit, "");
}

TEST_F(EvaTest, OneToHundredOpensWithTheAutomaticLimitAndPeriod) {
  Open(OneTo(100));
  ExpectMessages({});
  // On 1..100 the automatic limit 69 leaves the values 70..100 above it, which gives the 31
  // events. Period 3 cuts 33 whole periods from 99 values, and the 100th value is left over.
  EXPECT_EQ(wb.eva.Limit, "69");
  EXPECT_EQ(wb.eva.Events, "31");
  EXPECT_EQ(wb.eva.EventCount, 31);
  EXPECT_EQ(wb.eva.Period, "3");
  EXPECT_EQ(wb.eva.Periods, "33");
  // Opening fills in the counts but prepares neither Replace. Both Use commands wait for a
  // Highlight.
  EXPECT_FALSE(Enabled(Command::UseExceedanceData));
  EXPECT_FALSE(Enabled(Command::UsePeriodData));
  EXPECT_TRUE(CyanPositions().empty()) << "opening highlights nothing";

  // Pressing EVA again toggles the frame closed. The limit already found stays in the box.
  EvaButton(wb);
  EXPECT_FALSE(wb.frames.EvaVisible) << "a second click closes the frame";
  EXPECT_EQ(wb.eva.Limit, "69");
}

TEST_F(EvaTest, TheBootstrapButtonClosesTheFrame) {
  Open(OneTo(100));
  // Toggling the bootstrap frame, then pressing EVA, shows that the two frames exclude each other
  // in both directions.
  ToggleBootstrapFrame(wb);
  EXPECT_FALSE(wb.frames.EvaVisible);
  EXPECT_TRUE(wb.frames.BootstrapVisible);
  EvaButton(wb);
  EXPECT_TRUE(wb.frames.EvaVisible);
  EXPECT_FALSE(wb.frames.BootstrapVisible);
}

TEST_F(EvaTest, IdenticalValuesHaveNoStatisticsAndTheButtonDoesNothing) {
  // Sixty equal values leave no statistics. The paste's own message was cleared, so the empty
  // message list proves that EVA adds none.
  PasteValues(std::vector<double>(60, 3.0));
  host.messages.clear();
  EvaButton(wb);
  EXPECT_FALSE(wb.frames.EvaVisible);
  ExpectMessages({});
  EXPECT_EQ(wb.eva.Limit, "");
}

TEST_F(EvaTest, ReopeningKeepsALimitWhoseCountFoundThirtyEvents) {
  Open(OneTo(100));
  EditLimit(wb, "60");  // not highlighted: the last count is still the automatic one
  // Closing and reopening the frame. The edited limit 60 survives because the last counted event
  // total, 31 from opening, reached thirty; its Events box stays empty because 60 was never
  // highlighted.
  EvaButton(wb);
  EvaButton(wb);
  EXPECT_EQ(wb.eva.Limit, "60");
  EXPECT_EQ(wb.eva.Events, "");

  // Highlighted with few events: reopening searches the automatic limit afresh.
  EditLimit(wb, "90");
  // Limit 90 leaves 91..100, ten events. This is below thirty, so the next reopening searches for
  // the limit again.
  ASSERT_TRUE(HighlightExceedances(wb));
  EXPECT_EQ(wb.eva.EventCount, 10);
  EXPECT_TRUE(Enabled(Command::UseExceedanceData));
  EvaButton(wb);
  EvaButton(wb);
  EXPECT_EQ(wb.eva.Limit, "69");
  EXPECT_EQ(wb.eva.Events, "31");
  EXPECT_FALSE(Enabled(Command::UseExceedanceData)) << "the Replace prepared for 90 no longer applies";
}

// --- Direction and typing ---------------------------------------------------------------

TEST_F(EvaTest, LessThanSearchesTheLimitFromBelowWhateverTheBoxHolds) {
  Open(OneTo(100));
  // A Highlight at 50 colours 51..100 and prepares the exceedance Replace. The colours are kept to
  // compare after the direction changes.
  EditLimit(wb, "50");
  ASSERT_TRUE(HighlightExceedances(wb));
  const std::vector<int> cyan = CyanPositions();
  ASSERT_TRUE(Enabled(Command::UseExceedanceData));

  ChooseDirection(wb, Direction::LessThan);
  // LessThan ignores the 50 in the box and searches from below. The limit 31 leaves 1..30, thirty
  // events, while the grid keeps the colours from the Highlight at 50.
  EXPECT_EQ(wb.eva.Limit, "31");
  EXPECT_EQ(wb.eva.Events, "30");
  EXPECT_EQ(wb.eva.EventCount, 30);
  EXPECT_FALSE(Enabled(Command::UseExceedanceData));
  EXPECT_EQ(CyanPositions(), cyan) << "the grid keeps its colours";

  // Returning to GreaterThan searches from above again and restores 69 and 31.
  ChooseDirection(wb, Direction::GreaterThan);
  EXPECT_EQ(wb.eva.Limit, "69");
  EXPECT_EQ(wb.eva.Events, "31");
}

TEST_F(EvaTest, EditsEmptyTheirCountAndWithdrawTheirReplace) {
  Open(OneTo(100));
  ASSERT_TRUE(HighlightExceedances(wb));
  ASSERT_TRUE(Enabled(Command::UseExceedanceData));
  // Any limit edit empties the event count and withdraws the Replace prepared for the old limit.
  EditLimit(wb, "6");
  EXPECT_EQ(wb.eva.Limit, "6");
  EXPECT_EQ(wb.eva.Events, "");
  EXPECT_FALSE(Enabled(Command::UseExceedanceData));

  // The field is written directly, without the edit handler. The Highlight then counts 5 periods
  // of 20 and offers the period Replace.
  wb.eva.Period = "20";
  ASSERT_TRUE(HighlightPeriodExtremes(wb));
  ASSERT_TRUE(Enabled(Command::UsePeriodData));
  // A period edit behaves like a limit edit: the count is emptied and the period Replace is
  // withdrawn.
  EditPeriod(wb, "2");
  EXPECT_EQ(wb.eva.Periods, "");
  EXPECT_FALSE(Enabled(Command::UsePeriodData));

  EditPeriod(wb, "20");
  ASSERT_TRUE(HighlightPeriodExtremes(wb));
  // Choosing minima withdraws the Replace prepared for maxima. It does not empty the count, since
  // the period length is unchanged.
  ChoosePeriodKind(wb, PeriodKind::Minima);
  EXPECT_FALSE(Enabled(Command::UsePeriodData));
  EXPECT_EQ(wb.eva.Periods, "5") << "the period option keeps the count";
}

// --- Exceedance Highlight ------------------------------------------------------------

TEST_F(EvaTest, ExceedanceHighlightColoursTheEventsAndOffersReplace) {
  Open(OneTo(100));
  wb.commands.Enable(Command::UsePeriodData);  // as after a period Highlight
  ASSERT_TRUE(HighlightExceedances(wb));
  ExpectMessages({});
  // With limit 69 the events sit at positions 70..100.
  std::vector<int> expected;
  for (int i = 70; i <= 100; ++i) expected.push_back(i);
  EXPECT_EQ(CyanPositions(), expected);
  EXPECT_EQ(wb.eva.Events, "31");
  EXPECT_EQ(wb.eva.EventCount, 31);
  ASSERT_EQ(wb.eva.Exceedances.size(), 31u);
  // Exceedances are value minus limit, in data order: 70 - 69 = 1 first and 100 - 69 = 31 last.
  EXPECT_EQ(wb.eva.Exceedances.front(), 1.0);
  EXPECT_EQ(wb.eva.Exceedances.back(), 31.0);
  EXPECT_TRUE(Enabled(Command::UseExceedanceData));
  // The exceedance Highlight withdraws the period Replace that was enabled beforehand, so only one
  // Replace is offered at a time.
  EXPECT_FALSE(Enabled(Command::UsePeriodData));

  // A new Highlight whitens what is no longer beyond the limit.
  ChooseDirection(wb, Direction::LessThan);
  // With LessThan the limit becomes 31. The values 1..30 turn cyan and 70..100 turn white again;
  // the first exceedance is 31 - 1 = 30.
  ASSERT_TRUE(HighlightExceedances(wb));
  expected.clear();
  for (int i = 1; i <= 30; ++i) expected.push_back(i);
  EXPECT_EQ(CyanPositions(), expected);
  EXPECT_EQ(wb.eva.Exceedances.front(), 30.0) << "limit - value for less than, in data order";
}

TEST_F(EvaTest, FourEventsAreTooFewAndFiveAreEnough) {
  Open(OneTo(100));
  // Limit 96 leaves 97..100, four events. This draws the Information message and no Replace,
  // though the events are still coloured.
  EditLimit(wb, "96");
  ASSERT_TRUE(HighlightExceedances(wb));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, kTooFewEvents);
  EXPECT_EQ(wb.eva.Events, "4");
  EXPECT_EQ(CyanPositions(), (std::vector<int>{97, 98, 99, 100})) << "the few events are still shown";
  EXPECT_FALSE(Enabled(Command::UseExceedanceData));

  host.messages.clear();
  // Limit 95 adds 96 for five events. That is enough for the Replace, and no message is shown.
  EditLimit(wb, "95");
  ASSERT_TRUE(HighlightExceedances(wb));
  ExpectMessages({});
  EXPECT_TRUE(Enabled(Command::UseExceedanceData));
}

TEST_F(EvaTest, ALimitTooLargeForADoubleChangesNothing) {
  Open(OneTo(100));
  ASSERT_TRUE(HighlightExceedances(wb));
  const std::vector<int> cyan = CyanPositions();
  // A 1 followed by 400 zeros is about 1e400, beyond the largest double (near 1.8e308). Reading
  // the limit fails.
  EditLimit(wb, "1" + std::string(400, '0'));
  // The Highlight returns false with an Error message. The colours and EventCount from the earlier
  // Highlight remain; the Replace stays off because the edit already withdrew it.
  EXPECT_FALSE(HighlightExceedances(wb));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text, "Sorry. Unexpected error");
  EXPECT_EQ(CyanPositions(), cyan);
  EXPECT_EQ(wb.eva.EventCount, 31);
  EXPECT_FALSE(Enabled(Command::UseExceedanceData));
}

// --- Period Highlight ----------------------------------------------------------------

struct PeriodCase {
  // Holds the text typed into the period box, the expected number of whole periods, and whether
  // the period Replace should then be enabled.
  const char* period;
  int periods;
  bool replace;
};

TEST_F(EvaTest, PeriodHighlightOfOneToHundred) {
  Open(OneTo(100));
  // 3 gives 33 whole periods, 25 gives 4, 20 gives 5 and 1 gives 100. Only the case with four
  // periods leaves the period Replace off.
  for (const PeriodCase& c : {PeriodCase{"3", 33, true}, PeriodCase{"25", 4, false}, PeriodCase{"20", 5, true},
                              PeriodCase{"1", 100, true}}) {
    EditPeriod(wb, c.period);
    // The exceedance Replace is re-enabled before each case. Its state afterwards shows whether
    // the period Highlight displaced it.
    wb.commands.Enable(Command::UseExceedanceData);  // as after an exceedance Highlight
    ASSERT_TRUE(HighlightPeriodExtremes(wb)) << c.period;
    ExpectMessages({});
    EXPECT_EQ(wb.eva.Periods, std::to_string(c.periods)) << c.period;
    EXPECT_EQ(wb.eva.PeriodExtremes.size(), static_cast<std::size_t>(c.periods)) << c.period;
    EXPECT_EQ(Enabled(Command::UsePeriodData), c.replace) << c.period;
    // Four periods or fewer leave the exceedance Replace alone.
    EXPECT_EQ(Enabled(Command::UseExceedanceData), !c.replace) << c.period;
  }
}

TEST_F(EvaTest, PeriodHighlightColoursEachWholePeriodAndLeavesTheRest) {
  Open(OneTo(100));
  ChooseDirection(wb, Direction::LessThan);
  ASSERT_TRUE(HighlightExceedances(wb));  // 1..30 cyan
  EditPeriod(wb, "30");                   // refused: at most 25
  // 24 gives four whole periods of 24, covering 1..96. The values 97..100 lie outside every
  // period.
  EditPeriod(wb, "24");
  ChoosePeriodKind(wb, PeriodKind::Minima);
  ASSERT_TRUE(HighlightPeriodExtremes(wb));
  EXPECT_EQ(wb.eva.Periods, "4");
  // Periods 1..24, 25..48, 49..72, 73..96 are white but for their minimum; 97..100 keep
  // what the exceedance Highlight gave them (white).
  EXPECT_EQ(CyanPositions(), (std::vector<int>{1, 25, 49, 73}));
  // PeriodExtremes holds the minimum of each period, in period order.
  EXPECT_EQ(wb.eva.PeriodExtremes, (std::vector<double>{1, 25, 49, 73}));

  ChooseDirection(wb, Direction::GreaterThan);
  // With GreaterThan the Highlight whitens 1..30 and colours 70..100. The period Highlight that
  // follows keeps minima, so it whitens 1..96 except 1, 25, 49 and 73, while 97..100 stay cyan.
  ASSERT_TRUE(HighlightExceedances(wb));  // 70..100 cyan
  ASSERT_TRUE(HighlightPeriodExtremes(wb));
  std::vector<int> expected = {1, 25, 49, 73, 97, 98, 99, 100};
  EXPECT_EQ(CyanPositions(), expected) << "values after the last whole period keep their colours";
}

TEST_F(EvaTest, APeriodOutsideOneToAQuarterIsRefused) {
  Open(OneTo(100));
  ASSERT_TRUE(HighlightExceedances(wb));
  const std::vector<int> cyan = CyanPositions();
  // 26 exceeds a quarter of 100, 0 is below 1, and an empty box reads as no period. All three are
  // refused the same way.
  for (const char* period : {"26", "0", ""}) {
    host.messages.clear();
    EditPeriod(wb, period);
    // The focus counter is read after the edit, so the expected increase counts only the request
    // made by the refused Highlight.
    const int focus = wb.eva.PeriodFocusRequests;
    EXPECT_FALSE(HighlightPeriodExtremes(wb)) << period;
    ASSERT_EQ(host.messages.size(), 1u) << period;
    EXPECT_EQ(host.messages[0].Icon, K::Information);
    EXPECT_EQ(host.messages[0].Text, "Period must be between 1 and 25");
    EXPECT_EQ(wb.eva.PeriodFocusRequests, focus + 1) << "the focus goes to the period box";
    EXPECT_EQ(CyanPositions(), cyan) << "nothing is highlighted";
    EXPECT_EQ(wb.eva.Periods, "");
    // A refused period leaves the exceedance Replace that the earlier Highlight prepared.
    EXPECT_TRUE(Enabled(Command::UseExceedanceData));
  }
}

// --- Replace and Restore -------------------------------------------------------------

TEST_F(EvaTest, ReplaceByExceedancesMakesThemTheWorkingData) {
  Open(OneTo(100));
  ASSERT_TRUE(HighlightExceedances(wb));
  // A fit, a bootstrap column and a chart that the replacement clears.
  FitCommand(wb, DistributionId::Normal);
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  ASSERT_FALSE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Mean).Text.empty());
  // A confidence cell written by hand, a visible histogram and enabled bootstrap charts give the
  // Replace more state to clear.
  wb.panel.Cell(ResultColumn::Confidence, StatisticRow::Mean).Text = "1";
  wb.charts[CanvasId::Histogram].Visible = true;
  wb.commands.Enable(Command::BootstrapCharts);
  host.messages.clear();

  ReplaceByExceedanceData(wb);
  ExpectMessages({});  // 1..31 are discrete too, but the paste has said so already
  EXPECT_EQ(wb.dataset.SampleSize, 31);
  // The 31 exceedances 1..31 become the working data. Their mean is (1 + 31) / 2 = 16 and their
  // Xmax is 31.
  EXPECT_EQ(wb.dataset.Data, OneTo(31));
  EXPECT_EQ(Calculated(StatisticRow::Mean), "16");
  EXPECT_EQ(Calculated(StatisticRow::Xmax), "31");
  EXPECT_EQ(wb.panel.SampleSize.Text, "31");
  EXPECT_TRUE(wb.stats.Available);
  EXPECT_FALSE(wb.frames.EvaVisible);
  // While extremes are the working data, the EVA command turns into Restore.
  EXPECT_EQ(wb.commands.EvaCaption, "Restore");
  EXPECT_EQ(wb.commands.EvaTooltip, "Restore original data following EVA");
  EXPECT_TRUE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Mean).Text.empty());
  EXPECT_TRUE(wb.panel.Cell(ResultColumn::Confidence, StatisticRow::Mean).Text.empty());
  EXPECT_FALSE(wb.commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Normal)]);
  EXPECT_FALSE(wb.charts[CanvasId::Histogram].Visible);
  // The chart items that need a fit or a bootstrap are off after the Replace. The commands that
  // work on data alone stay on.
  for (Command c : {Command::PDF, Command::CDF, Command::PPplot, Command::QQplot, Command::BootstrapCharts}) {
    EXPECT_FALSE(Enabled(c)) << CommandName(c);
  }
  for (Command c : {Command::Histogram, Command::KernelDensity, Command::EDF, Command::EVA, Command::Distribution,
                    Command::Bootstrap, Command::Clear}) {
    EXPECT_TRUE(Enabled(c)) << CommandName(c);
  }
  // The history of the pasted data is discarded; row 0 holds the extremes' statistics.
  EXPECT_TRUE(wb.history.Rows.empty());
  EXPECT_FALSE(wb.history.Visible);
  EXPECT_EQ(wb.history.Row0[static_cast<std::size_t>(StatisticRow::Mean)], "16");
  // The grid still shows the pasted values with their marks.
  EXPECT_EQ(wb.dataset.PastedData, OneTo(100));
  EXPECT_EQ(CyanPositions().size(), 31u);
  EXPECT_EQ(CyanPositions().front(), 70);

  // Fits now work on the extremes and are stored in the new history.
  FitCommand(wb, DistributionId::Normal);
  EXPECT_EQ(wb.history.Rows.size(), 1u);
  // The new fit runs on the 31 extremes, not on the 100 pasted values.
  EXPECT_EQ(wb.stats.SortedData.size(), 31u);
}

TEST_F(EvaTest, ReplaceByIntervalsUsesTheGapsBetweenEvents) {
  std::vector<double> values(100, 1.0);
  // The background cycles through 1.0 to 1.6 with period 7, always below the limit 10.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = 1.0 + static_cast<double>(i % 7) / 10.0;
  // Five events at positions 10, 15, 40, 41 and 60, holding 60, 65, 90, 91 and 110.
  for (int at : {10, 15, 40, 41, 60}) values[static_cast<std::size_t>(at - 1)] = 50.0 + at;
  Open(values);
  EditLimit(wb, "10");
  ASSERT_TRUE(HighlightExceedances(wb));
  ASSERT_EQ(wb.eva.EventCount, 5);
  // Intervals are the gaps between event positions: 15 - 10 = 5, 40 - 15 = 25, 41 - 40 = 1 and 60
  // - 41 = 19. Five events give four values with mean 50 / 4 = 12.5.
  ChooseExceedanceUse(wb, ExceedanceUse::Intervals);
  ReplaceByExceedanceData(wb);
  EXPECT_EQ(wb.dataset.SampleSize, 4);
  EXPECT_EQ(wb.dataset.Data, (std::vector<double>{5, 25, 1, 19}));
  EXPECT_EQ(wb.eva.EventIntervals, (std::vector<double>{5, 25, 1, 19}));
  EXPECT_EQ(wb.commands.EvaCaption, "Restore");
  EXPECT_TRUE(wb.stats.Available);
  EXPECT_EQ(Calculated(StatisticRow::Mean), "12.5");
}

TEST_F(EvaTest, IdenticalIntervalsHaveNoStatisticsUntilRestore) {
  std::vector<double> values = OneTo(100);
  Open(values);
  // Limit 50 leaves 51..100, fifty consecutive events. Their 49 gaps are all 1, which is why the
  // Replace reports identical values.
  EditLimit(wb, "50");
  ASSERT_TRUE(HighlightExceedances(wb));
  ChooseExceedanceUse(wb, ExceedanceUse::Intervals);
  host.messages.clear();
  ReplaceByExceedanceData(wb);  // 49 intervals of 1
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text, "All values identical!");
  EXPECT_EQ(wb.dataset.SampleSize, 49);
  EXPECT_FALSE(wb.stats.Available);
  // The calculated column is emptied rather than left with the 1..100 statistics.
  EXPECT_EQ(Calculated(StatisticRow::Mean), "") << "the pasted data's values are gone from the column";
  FitCommand(wb, DistributionId::Normal);
  EXPECT_TRUE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Mean).Text.empty()) << "no fit without statistics";

  EXPECT_EQ(wb.commands.EvaCaption, "Restore");
  // Restore still works without statistics. It brings back the pasted 1..100 and their mean 50.5.
  EvaButton(wb);  // Restore works without statistics
  EXPECT_EQ(wb.commands.EvaCaption, "EVA");
  EXPECT_TRUE(wb.stats.Available);
  EXPECT_EQ(Calculated(StatisticRow::Mean), "50.5");
}

TEST_F(EvaTest, ReplaceByPeriodMaximaThenRestore) {
  Open(OneTo(100));
  // Period 20 cuts five whole periods covering all 100 values. Their maxima are 20, 40, 60, 80 and
  // 100, with mean 60.
  EditPeriod(wb, "20");
  ASSERT_TRUE(HighlightPeriodExtremes(wb));
  ReplaceByPeriodData(wb);
  EXPECT_EQ(wb.dataset.Data, (std::vector<double>{20, 40, 60, 80, 100}));
  EXPECT_EQ(wb.dataset.SampleSize, 5);
  EXPECT_EQ(Calculated(StatisticRow::Mean), "60");
  // The data took the period maxima, and the grid shows just those five positions in cyan.
  EXPECT_EQ(CyanPositions(), (std::vector<int>{20, 40, 60, 80, 100}));

  FitCommand(wb, DistributionId::Normal);
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EvaButton(wb);
  EXPECT_EQ(wb.dataset.SampleSize, 100);
  EXPECT_EQ(wb.dataset.Data, OneTo(100));
  EXPECT_TRUE(CyanPositions().empty()) << "Restore whitens the grid";
  EXPECT_EQ(Calculated(StatisticRow::Mean), "50.5");
  EXPECT_EQ(wb.commands.EvaCaption, "EVA");
  EXPECT_EQ(wb.commands.EvaTooltip, "Define extreme values");
  EXPECT_EQ(wb.eva.Limit, "");
  EXPECT_EQ(wb.eva.Events, "");
  EXPECT_EQ(wb.eva.Period, "20") << "the period box keeps its text";
  EXPECT_FALSE(wb.frames.EvaVisible);
  EXPECT_TRUE(wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Mean).Text.empty());
  for (Command c : {Command::PDF, Command::CDF, Command::PPplot, Command::QQplot, Command::BootstrapCharts,
                    Command::UseExceedanceData, Command::UsePeriodData}) {
    EXPECT_FALSE(Enabled(c)) << CommandName(c);
  }
  // Restore keeps the history, the fit of the extremes included.
  EXPECT_EQ(wb.history.Rows.size(), 1u);
  // Restore keeps the history rows but rewrites row 0 with the statistics of the restored data,
  // mean 50.5.
  EXPECT_EQ(wb.history.Row0[static_cast<std::size_t>(StatisticRow::Mean)], "50.5");

  // The frame opens again with a fresh automatic limit.
  EvaButton(wb);
  EXPECT_TRUE(wb.frames.EvaVisible);
  // After Restore the limit was emptied, so reopening searches for it again and finds 69.
  EXPECT_EQ(wb.eva.Limit, "69");
}

TEST_F(EvaTest, ReplaceAndRestoreKeepTheTenThousandValuesOfALongerPaste) {
  std::string text;
  // Each line is (i mod 997) followed by a point and (i mod 10), ending in CR LF. That makes 10001
  // lines, and the assertion below requires 10000 values to be kept.
  for (int i = 1; i <= 10001; ++i) text += std::to_string(i % 997) + "." + std::to_string(i % 10) + "\r\n";
  PasteText(text);
  ASSERT_EQ(wb.dataset.PastedSampleSize, 10000);
  EvaButton(wb);
  ASSERT_TRUE(HighlightExceedances(wb));
  ReplaceByExceedanceData(wb);
  ASSERT_EQ(wb.commands.EvaCaption, "Restore");
  // The Replace must shrink the sample. Restore then has to bring back all 10000 values, the size
  // box and the grid colours.
  EXPECT_LT(wb.dataset.SampleSize, 10000);
  EvaButton(wb);
  EXPECT_EQ(wb.dataset.SampleSize, 10000);
  EXPECT_EQ(wb.dataset.Data.size(), 10000u);
  EXPECT_EQ(wb.panel.SampleSize.Text, "10000");
  EXPECT_EQ(wb.dataset.GridColours.size(), 10000u);
}

TEST_F(EvaTest, ZeroInflatedDataTakeTheFirstSortedValueAsLimit) {
  std::vector<double> values(80, 0.0);
  // Eighty zeros, then the twenty values 1.5, 3, ..., 30.
  for (int i = 1; i <= 20; ++i) values.push_back(i * 1.5);
  Open(values);
  // The first sorted value, 0, becomes the limit. It leaves exactly the twenty positive values
  // above it.
  EXPECT_EQ(wb.eva.Limit, "0");
  EXPECT_EQ(wb.eva.Events, "20");
  ASSERT_TRUE(HighlightExceedances(wb));
  EXPECT_TRUE(Enabled(Command::UseExceedanceData));
  ReplaceByExceedanceData(wb);
  EXPECT_EQ(wb.dataset.SampleSize, 20);
  // Exceedances are value - 0, so the smallest is 1.5.
  EXPECT_EQ(Calculated(StatisticRow::Xmin), "1.5");
}

TEST_F(EvaTest, ExtremesOfNonDiscreteDataMayBeDiscrete) {
  std::vector<double> values;
  // The values are 0.37 times ((37 i) mod 100), plus 0, 0.011 or 0.022 by i mod 3. The paste
  // therefore raises no discrete warning.
  for (int i = 0; i < 100; ++i) values.push_back(0.37 * ((i * 37) % 100) + (i % 3) * 0.011);
  PasteValues(values);
  ASSERT_FALSE(wb.DiscreteWarned);
  EvaButton(wb);
  ASSERT_TRUE(HighlightExceedances(wb));
  ChooseExceedanceUse(wb, ExceedanceUse::Intervals);
  host.messages.clear();
  // Intervals are differences of whole positions, so they have resolution 1. This raises the
  // discrete warning once and sets DiscreteWarned.
  ReplaceByExceedanceData(wb);  // intervals of whole positions
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text,
            "Data appears to be discrete with a resolution of 1. This\nmay be caused by rounding off to too few decimal "
            "places.");
  EXPECT_TRUE(wb.DiscreteWarned);
}

TEST_F(EvaTest, TheFrameIgnoresClicksWhileHiddenOrGreyedOut) {
  Open(OneTo(100));
  ASSERT_TRUE(HighlightExceedances(wb));
  // With the frame greyed out, its Highlight returns false and the Replace, limit edit and
  // direction choice do nothing.
  wb.commands.Enable(Command::EvaFrame, false);  // a fit is running
  EXPECT_FALSE(HighlightPeriodExtremes(wb));
  ReplaceByExceedanceData(wb);
  EditLimit(wb, "3");
  ChooseDirection(wb, Direction::LessThan);
  EXPECT_EQ(wb.dataset.SampleSize, 100);
  EXPECT_EQ(wb.eva.Limit, "69");
  // The limit and direction are still those from opening.
  EXPECT_EQ(wb.eva.LimitDirection, Direction::GreaterThan);
  wb.commands.Enable(Command::EvaFrame);
  wb.frames.EvaVisible = false;
  // Re-enabled but hidden, the frame still ignores the Replace.
  ReplaceByExceedanceData(wb);
  EXPECT_EQ(wb.dataset.SampleSize, 100);
}

}  // namespace
}  // namespace kalvemir::test
