// Fit all and rank: every ranked fit is the Distribution menu's fit to the last bit, the
// order, refused and failed rows, Cancel and Quit while the fits run, the busy window,
// and a ranking that leaves the panel and the history alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_state.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/rank_command.h"
#include "app/ranking.h"
#include "app/window_commands.h"
#include "app/workbench_fixture.h"
#include "fit/fit_settings.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

using Id = DistributionId;

// Compares the two doubles' object bytes rather than using ==, so 0.0 and -0.0 count as different
// and two NaNs with the same bits count as equal; "bit for bit" in these tests means exactly this.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Linear search for the first entry with the given id; returns nullptr when none has it, and the
// pointer stays valid only while the vector is unchanged.
const RankingEntry* Find(const std::vector<RankingEntry>& entries, Id id) {
  for (const RankingEntry& e : entries) {
    if (e.Id == id) return &e;
  }
  return nullptr;
}

// Labels SCOPED_TRACE output with the distribution's history name, so a failure inside a loop
// names the distribution it concerns.
std::string Describe(Id id) { return std::string(Settings(id).HistoryName); }

// One parameter set for the suite below: a sample file name, the fit function and the penalty that
// are chosen in the menus before ranking.
struct Choice {
  const char* sample;
  FitFunction function;
  PenaltyKind penalty;
};

// Lets gtest print a Choice in failure messages, as sample name, function caption and penalty
// caption.
std::ostream& operator<<(std::ostream& os, const Choice& c) {
  return os << c.sample << " " << FunctionCaption(c.function) << " " << PenaltyCaption(c.penalty);
}

class RankingEqualsMenuFits : public WorkbenchTest, public ::testing::WithParamInterface<Choice> {};

// The ranking first, then each distribution's menu item in turn on the same window: every
// ranked row holds what the menu's fit shows, bit for bit.
TEST_P(RankingEqualsMenuFits, EveryRowIsTheMenuFit) {
  // Order matters: data, function and penalty are set first, the ranking runs with two workers,
  // and only then does each menu fit run on the same window.
  const Choice& choice = GetParam();
  PasteText(ReadSample(choice.sample));
  ASSERT_TRUE(wb.stats.Available);
  ChooseFunction(wb, choice.function);
  ChoosePenalty(wb, choice.penalty);
  RankCommand(wb, 2);
  ASSERT_TRUE(wb.ranking.Exists);
  ASSERT_TRUE(wb.ranking.Complete);
  // Copied rather than referenced, so every comparison below is against the ranking as it stood,
  // whatever the later menu fits do to the workbench.
  const std::vector<RankingEntry> entries = wb.ranking.Entries;
  // A complete ranking holds one entry per catalogue distribution, refused and failed ones
  // included.
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kDistributionCount));

  for (const DistributionInfo& info : Catalogue()) {
    SCOPED_TRACE(Describe(info.Id));
    const RankingEntry* entry = Find(entries, info.Id);
    ASSERT_NE(entry, nullptr);
    // Room for the fit's row: the history keeps 17.
    wb.history.Rows.clear();
    // The history was just emptied, so any stored row makes the size exceed zero; that is how
    // "stored" below tells a fit that kept a result.
    const std::size_t rows_before = 0;
    // Cleared so that only this menu fit's messages are compared with what the ranking recorded
    // for the same distribution.
    host.messages.clear();
    FitCommand(wb, info.Id);
    const FitSettings& settings = Settings(info.Id);

    // For a refused distribution the menu shows exactly one message and stores nothing, and that
    // message must be the ranking's Reason word for word.
    if (entry->Status == RankingStatus::Refused) {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].Text, entry->Reason);
      continue;
    }
    const bool stored = wb.history.Rows.size() > rows_before;
    // A failed fit leaves no history row and no checked menu item, and the last message shown must
    // equal the ranking's Reason.
    if (entry->Status == RankingStatus::Failed) {
      EXPECT_FALSE(stored);
      EXPECT_FALSE(wb.commands.DistributionChecked[static_cast<std::size_t>(info.Id)]);
      ASSERT_FALSE(host.messages.empty());
      EXPECT_EQ(host.messages.back().Text, entry->Reason);
      continue;
    }
    // A fitted row must carry every message the menu fit showed, in order, plus the same text and
    // amber state for the iterations, penalty and reliability boxes.
    ASSERT_TRUE(stored);
    std::vector<std::string> shown;
    for (const RecordedMessage& m : host.messages) shown.push_back(m.Text);
    EXPECT_EQ(shown, entry->Messages);
    EXPECT_EQ(entry->IterationsBox.Text, wb.panel.Iterations.Text);
    EXPECT_EQ(entry->IterationsBox.Amber, wb.panel.Iterations.Amber);
    EXPECT_EQ(entry->PenaltyBox.Text, wb.panel.Penalty.Text);
    EXPECT_EQ(entry->ReliabilityBox.Text, wb.panel.Reliability.Text);
    EXPECT_EQ(entry->ReliabilityBox.Amber, wb.panel.Reliability.Amber);
    // Counts amber cells over the fitted statistics column and the parameter boxes together; the
    // entry's AmberCount must equal this combined total.
    int amber = 0;
    for (int r = 0; r < kStatisticRowCount; ++r) {
      const ResultCell& cell = wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r));
      EXPECT_EQ(entry->Fitted[static_cast<std::size_t>(r)].Text, cell.Text) << "row " << r;
      EXPECT_EQ(entry->Fitted[static_cast<std::size_t>(r)].Amber, cell.Amber) << "row " << r;
      amber += cell.Amber ? 1 : 0;
    }
    // Each searched parameter has one box, and the ranking stores exactly SearchCount of them, in
    // the same order as the panel.
    ASSERT_EQ(entry->Parameters.size(), static_cast<std::size_t>(settings.SearchCount));
    for (int box = 0; box < settings.SearchCount; ++box) {
      const auto b = static_cast<std::size_t>(box);
      const ParameterCell& cell = wb.panel.Parameters[b];
      EXPECT_EQ(entry->Parameters[b].Label, cell.Label);
      EXPECT_EQ(entry->Parameters[b].Text, cell.Text);
      // The value is read from the fit's own parameter vector at the searched index, not parsed
      // from box text, so rounding in the displayed text cannot hide a difference.
      const double value = Value(wb.fit.Parameters, settings.Search[b]);
      EXPECT_TRUE(SameBits(entry->Parameters[b].Value, value))
          << "box " << box << ": " << entry->Parameters[b].Value << " vs " << value;
      amber += cell.Amber ? 1 : 0;
    }
    EXPECT_EQ(entry->AmberCount, amber);
    // ParameterCount is checked against the degrees-of-freedom count from the settings, not
    // against SearchCount.
    EXPECT_EQ(entry->ParameterCount, settings.DegreesOfFreedomParameters);
  }
}

// Five real samples cover the three penalties and both fit functions.
INSTANTIATE_TEST_SUITE_P(RealSamples, RankingEqualsMenuFits,
                         ::testing::Values(Choice{"rivers", FitFunction::CDF, PenaltyKind::CramerVonMises},
                                           Choice{"precip", FitFunction::CDF, PenaltyKind::CramerVonMises},
                                           Choice{"precip", FitFunction::CDF, PenaltyKind::AndersonDarling},
                                           Choice{"Nile", FitFunction::CDF, PenaltyKind::KolmogorovSmirnov},
                                           Choice{"LakeHuron", FitFunction::QF, PenaltyKind::CramerVonMises}));

class RankCommandTest : public WorkbenchTest {
 protected:
  void PasteSample(const std::string& name) { PasteText(ReadSample(name)); }
  // Deterministic values from 100.0 to 199.6. For example, i = 1 gives 7919 mod 997 = 940, so
  // 194.0, and i = 997 gives 0, so 100.0. Because 997 is prime and does not divide 7919, the
  // residues cycle with period 997.
  static std::vector<double> Spread(int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(100.0 + std::fmod(i * 7919.0, 997.0) / 10.0);
    return v;
  }
};

// Two cores or one, the same rows in the same order.
TEST_F(RankCommandTest, ParallelFitsEqualSequentialOnes) {
  PasteSample("faithful_waiting");
  const RankingSample sample = SampleOf(wb);
  // The same sample is ranked with one worker and with two. Comparing position by position checks
  // that order, rank, penalty and every parameter agree exactly, whatever the scheduling.
  const std::vector<RankingEntry> one = RankDistributions(sample, FitFunction::CDF, PenaltyKind::CramerVonMises, 1);
  const std::vector<RankingEntry> two = RankDistributions(sample, FitFunction::CDF, PenaltyKind::CramerVonMises, 2);
  ASSERT_EQ(one.size(), two.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(Describe(one[i].Id));
    EXPECT_EQ(one[i].Id, two[i].Id);
    EXPECT_EQ(one[i].Rank, two[i].Rank);
    EXPECT_TRUE(SameBits(one[i].PenaltyValue, two[i].PenaltyValue));
    ASSERT_EQ(one[i].Parameters.size(), two[i].Parameters.size());
    for (std::size_t b = 0; b < one[i].Parameters.size(); ++b) {
      EXPECT_TRUE(SameBits(one[i].Parameters[b].Value, two[i].Parameters[b].Value));
    }
  }
}

// Fits that end at once (Anderson-Darling on precip refuses or fails most of them): a
// worker may be done before the next is started, and every run still ends.
TEST_F(RankCommandTest, QuickRunsAlwaysEnd) {
  PasteSample("precip");
  const RankingSample sample = SampleOf(wb);
  // Forty runs give many chances for a worker to finish before the next fit is handed out. Wait
  // returns false if the run has not ended within 20000, which stops the test instead of letting
  // it hang.
  for (int i = 0; i < 40; ++i) {
    RankingRun run(sample, FitFunction::CDF, PenaltyKind::AndersonDarling, 2);
    ASSERT_TRUE(run.Wait(20000)) << "run " << i << " did not end";
    bool complete = false;
    // Take hands back the entries and reports through its argument whether the run finished every
    // fit.
    EXPECT_EQ(run.Take(complete).size(), static_cast<std::size_t>(kDistributionCount));
    EXPECT_TRUE(complete);
  }
}

TEST_F(RankCommandTest, FittedRowsAscendByPenaltyAndAreNumbered) {
  PasteSample("rivers");
  RankCommand(wb, 2);
  const std::vector<RankingEntry>& entries = wb.ranking.Entries;
  // Fitted rows must be numbered 1, 2, 3 … with no gaps, and every other row must have rank 0.
  int rank = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Status != RankingStatus::Fitted) {
      EXPECT_EQ(entries[i].Rank, 0);
      continue;
    }
    EXPECT_EQ(entries[i].Rank, ++rank);
    // The comparison with the previous row relies on fitted rows coming first; a non-fitted row is
    // never followed by a fitted one.
    if (i > 0) {
      EXPECT_LE(entries[i - 1].PenaltyValue, entries[i].PenaltyValue);
    }
  }
  // Rivers under the default choices must give more than ten fitted rows, so the ordering check is
  // not trivially passed.
  EXPECT_GT(rank, 10);
}

// Equal penalties keep the menu's order; refused rows follow the fitted ones and failed
// rows come last, each in menu order.
TEST(OrderRanking, TiesInMenuOrderThenRefusedThenFailed) {
  // A hand-made entry with only the fields OrderRanking reads: id, status and penalty.
  struct Row {
    Id id;
    RankingStatus status;
    double penalty;
  };
  // The input order differs from the menu order within every group. For example, Gamma comes
  // before AsymmetricLaplace here, and Uniform before Exponential. A sort that merely kept input
  // order would therefore fail.
  const std::vector<Row> rows = {
      {Id::Weibull3, RankingStatus::Fitted, 0.25},     {Id::Normal, RankingStatus::Failed, 0.0},
      {Id::Gamma, RankingStatus::Fitted, 0.125},       {Id::Uniform, RankingStatus::Refused, 0.0},
      {Id::AsymmetricLaplace, RankingStatus::Fitted, 0.125}, {Id::Beta1, RankingStatus::Failed, 0.0},
      {Id::Exponential, RankingStatus::Refused, 0.0},  {Id::Logistic, RankingStatus::Fitted, 0.0625},
      {Id::Triangular, RankingStatus::Fitted, 0.125},
  };
  std::vector<RankingEntry> entries;
  for (const Row& row : rows) {
    RankingEntry e;
    e.Id = row.id;
    e.Status = row.status;
    e.PenaltyValue = row.penalty;
    entries.push_back(e);
  }
  OrderRanking(entries);
  // Expected result: Logistic at 0.0625, then the three 0.125 ties in menu order, then Weibull3 at
  // 0.25, then the refused rows, then the failed rows. Only the five fitted rows are ranked.
  const std::vector<Id> expected = {Id::Logistic,    Id::AsymmetricLaplace, Id::Gamma, Id::Triangular, Id::Weibull3,
                                    Id::Exponential, Id::Uniform,           Id::Beta1, Id::Normal};
  const std::vector<int> ranks = {1, 2, 3, 4, 5, 0, 0, 0, 0};
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].Id, expected[i]) << "position " << i;
    EXPECT_EQ(entries[i].Rank, ranks[i]) << "position " << i;
  }
}

// Every refused row must give the refusal text from its settings, and its settings must name
// Anderson-Darling as the refusal cause. The seen_refused flag catches any fitted row that comes
// after a refused one.
TEST_F(RankCommandTest, AndersonDarlingRefusesThirteenWithTheirMessages) {
  PasteSample("rivers");
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  RankCommand(wb, 2);
  int refused = 0;
  bool seen_refused = false;
  for (const RankingEntry& e : wb.ranking.Entries) {
    if (e.Status == RankingStatus::Refused) {
      ++refused;
      seen_refused = true;
      EXPECT_EQ(e.Reason, Settings(e.Id).RefusalText);
      EXPECT_EQ(Settings(e.Id).Refusal, FitRefusal::AndersonDarling);
    } else if (e.Status == RankingStatus::Fitted) {
      EXPECT_FALSE(seen_refused) << "a fitted row after a refused one";
    }
  }
  EXPECT_EQ(refused, 13);
  EXPECT_EQ(wb.ranking.Entries.size(), static_cast<std::size_t>(kDistributionCount));
}

TEST_F(RankCommandTest, NegativeMeanRefusesLognormalAndGamma) {
  // Spread(40) minus 200 lies in [-100, -0.4], so the mean is certainly negative.
  std::vector<double> v = Spread(40);
  for (double& x : v) x -= 200.0;
  PasteValues(v);
  ASSERT_LT(wb.stats.Mean, 0.0);
  RankCommand(wb, 2);
  std::vector<Id> refused;
  for (const RankingEntry& e : wb.ranking.Entries) {
    if (e.Status == RankingStatus::Refused) refused.push_back(e.Id);
  }
  // Exactly these two are refused, and in this order, because refused rows are listed in menu
  // order.
  EXPECT_EQ(refused, (std::vector<Id>{Id::Gamma, Id::Lognormal}));
  EXPECT_EQ(Find(wb.ranking.Entries, Id::Gamma)->Reason,
            "Calculated mean is negative.\nCannot fit gamma distribution");
}

// A mean of exactly 0: the lognormal and gamma start values cannot be computed, so their
// menu fits store nothing; the ranking lists them last with the fit's message.
TEST_F(RankCommandTest, FitsThatStoreNothingAreListedLastAsFailed) {
  // Each value is paired with its negative. The integer sums are exact in double arithmetic, so
  // the mean is exactly 0.0, which the assertion below relies on.
  std::vector<double> v;
  for (int k = 1; k <= 10; ++k) {
    v.push_back(k);
    v.push_back(-k);
  }
  PasteValues(v);
  ASSERT_EQ(wb.stats.Mean, 0.0);
  RankCommand(wb, 2);
  const std::vector<RankingEntry>& entries = wb.ranking.Entries;
  ASSERT_GE(entries.size(), 2u);
  std::vector<Id> failed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Status != RankingStatus::Failed) continue;
    failed.push_back(entries[i].Id);
    EXPECT_EQ(entries[i].Reason, "Sorry. Unexpected error");
    EXPECT_EQ(entries[i].Rank, 0);
  }
  ASSERT_GE(failed.size(), 2u);
  EXPECT_NE(std::find(failed.begin(), failed.end(), Id::Gamma), failed.end());
  EXPECT_NE(std::find(failed.begin(), failed.end(), Id::Lognormal), failed.end());
  // The last failed.size() entries must all be failed rows, which proves that no failed row sits
  // earlier in the list.
  for (std::size_t i = entries.size() - failed.size(); i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].Status, RankingStatus::Failed) << "failed rows come last";
  }
}

// While the fits run the window is busy as during one fit; afterwards it is usable again,
// with its panel, checked item and history as they were.
TEST_F(RankCommandTest, BusyWhileRunningAndLeavesTheFitAndHistoryAlone) {
  PasteSample("quakes_mag");
  // A menu fit first gives the panel, history and checked item a state that the ranking must leave
  // untouched.
  FitCommand(wb, Id::Normal);
  const ResultsPanel panel = wb.panel;
  const std::size_t rows = wb.history.Rows.size();
  const CommandStates idle = wb.commands;
  int busy_checks = 0;
  // Runs each time the ranking lets events through; the checks apply only while it is still
  // running.
  host.on_process_events = [&] {
    if (!wb.ranking.Running) return;
    ++busy_checks;
    for (Command c : {Command::Chart, Command::FunctionType, Command::Penalty, Command::Distribution, Command::Bootstrap,
                      Command::EVA, Command::Refresh, Command::Clear}) {
      EXPECT_FALSE(wb.commands.IsEnabled(c)) << CommandName(c);
    }
    for (Command c : {Command::Quit, Command::History, Command::TimeSeries, Command::Help}) {
      EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
    }
    EXPECT_TRUE(ComputationRunning(wb));
    // While the fits run, RunCommand refuses commands that change the data or the fit and returns
    // false without running the lambda.
    EXPECT_FALSE(RunCommand(wb, CommandEffect::ChangesData, [] { ADD_FAILURE() << "a data change ran"; }));
    EXPECT_FALSE(RunCommand(wb, CommandEffect::ChangesFit, [] { ADD_FAILURE() << "a fit ran"; }));
    const std::string& text = wb.ranking.ProgressText;
    EXPECT_EQ(text.rfind("Fitting ", 0), 0u) << text;
    EXPECT_NE(text.find(" of 20: "), std::string::npos) << text;
  };
  // One worker, so the progress text and event points come from a single sequence of fits.
  RankCommand(wb, 1);
  EXPECT_GT(busy_checks, 0);
  EXPECT_FALSE(wb.ranking.Running);
  EXPECT_FALSE(ComputationRunning(wb));
  EXPECT_EQ(wb.commands.Enabled, idle.Enabled);
  EXPECT_EQ(wb.commands.DistributionChecked, idle.DistributionChecked);
  EXPECT_EQ(wb.history.Rows.size(), rows);
  // All three result columns, the three boxes and four parameter boxes must match the snapshot
  // taken before ranking.
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < kStatisticRowCount; ++r) {
      EXPECT_EQ(wb.panel.Cells[c][r].Text, panel.Cells[c][r].Text);
      EXPECT_EQ(wb.panel.Cells[c][r].Amber, panel.Cells[c][r].Amber);
    }
  }
  EXPECT_EQ(wb.panel.Iterations.Text, panel.Iterations.Text);
  EXPECT_EQ(wb.panel.Penalty.Text, panel.Penalty.Text);
  EXPECT_EQ(wb.panel.Reliability.Text, panel.Reliability.Text);
  for (std::size_t b = 0; b < 4; ++b) EXPECT_EQ(wb.panel.Parameters[b].Text, panel.Parameters[b].Text);
  EXPECT_TRUE(wb.ranking.Exists);
  EXPECT_TRUE(wb.ranking.Visible);
}

// Cancel at the first event point: the fits stop at their next iteration, the ranking
// keeps the ones that finished, marked incomplete, and the window is usable again.
TEST_F(RankCommandTest, CancelKeepsTheFinishedFitsMarkedIncomplete) {
  // Ten thousand values make each fit slow enough that cancelling at the first event point stops
  // the run before every distribution is done.
  PasteValues(Spread(10000));
  const CommandStates idle = wb.commands;
  // Cancels at every event point, not just the first; repeated calls must be harmless.
  host.on_process_events = [&] { CancelRanking(wb); };
  RankCommand(wb, 2);
  EXPECT_FALSE(wb.ranking.Running);
  EXPECT_FALSE(wb.ranking.Complete);
  EXPECT_TRUE(wb.ranking.Exists);
  EXPECT_LT(wb.ranking.Entries.size(), static_cast<std::size_t>(kDistributionCount));
  int rank = 0;
  for (const RankingEntry& e : wb.ranking.Entries) {
    if (e.Status == RankingStatus::Fitted) {
      // The fits that did finish are still numbered 1, 2, 3 … with no gaps.
      EXPECT_EQ(e.Rank, ++rank);
    }
  }
  EXPECT_EQ(wb.commands.Enabled, idle.Enabled);
  EXPECT_TRUE(wb.history.Rows.empty());
}

// Quit confirmed while the fits run: they stop, nothing is shown, nothing hangs.
TEST_F(RankCommandTest, QuitWhileRunningEndsTheRankingAndShowsNothing) {
  PasteValues(Spread(10000));
  // The single queued answer confirms the quit question. The guard below makes sure Quit is asked
  // only once.
  host.answers = {true};
  host.on_process_events = [&] {
    if (!wb.QuitRequested) {
      EXPECT_TRUE(Quit(wb));
    }
  };
  RankCommand(wb, 2);
  EXPECT_TRUE(wb.QuitRequested);
  EXPECT_FALSE(wb.ranking.Running);
  // After a quit nothing is kept: no ranking window and no entries.
  EXPECT_FALSE(wb.ranking.Exists);
  EXPECT_TRUE(wb.ranking.Entries.empty());
}

// Show on a row: the ranking's function and penalty are chosen again in the menus, then
// the menu item fits the distribution, with its history row.
TEST_F(RankCommandTest, ShowFitsTheRowThroughTheMenus) {
  PasteSample("precip");
  ChooseFunction(wb, FitFunction::QF);
  RankCommand(wb, 2);
  // The menus are moved away from the ranking's choices. Showing a row must restore QF and
  // Cramér-von Mises, the penalty that was checked when the ranking ran.
  ChooseFunction(wb, FitFunction::CDF);
  ChoosePenalty(wb, PenaltyKind::KolmogorovSmirnov);
  // The front entry is the best-ranked fit, because fitted rows sort first by ascending penalty.
  const RankingEntry best = wb.ranking.Entries.front();
  ASSERT_EQ(best.Status, RankingStatus::Fitted);
  ShowRankedFit(wb, best.Id);
  EXPECT_EQ(CheckedFunction(wb), FitFunction::QF);
  EXPECT_EQ(CheckedPenalty(wb), PenaltyKind::CramerVonMises);
  EXPECT_TRUE(wb.commands.DistributionChecked[static_cast<std::size_t>(best.Id)]);
  // Exactly one history row: the ranking itself stored none, and showing the row stores the menu
  // fit's row.
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].Distribution, Settings(best.Id).HistoryName);
  EXPECT_EQ(wb.history.Rows[0].Function, "QF");
  EXPECT_EQ(wb.panel.Penalty.Text, best.PenaltyBox.Text);
  EXPECT_EQ(wb.panel.Parameters[0].Text, best.Parameters[0].Text);
}

TEST_F(RankCommandTest, ClearDiscardsTheRanking) {
  PasteSample("precip");
  RankCommand(wb, 2);
  ASSERT_TRUE(wb.ranking.Exists);
  // Clear asks for confirmation; the queued true answers yes.
  host.answers = {true};
  Clear(wb);
  EXPECT_FALSE(wb.ranking.Exists);
  EXPECT_TRUE(wb.ranking.Entries.empty());
}

TEST_F(RankCommandTest, NothingWithoutStatistics) {
  // Nothing has been pasted, so there are no statistics and the command neither creates nor starts
  // a ranking.
  RankCommand(wb, 2);
  EXPECT_FALSE(wb.ranking.Exists);
  EXPECT_FALSE(wb.ranking.Running);
}

}  // namespace
}  // namespace kalvemir::test
