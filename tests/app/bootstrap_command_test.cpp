// The bootstrap run in the window model: validation, half-widths against the independent
// reference, amber centiles, window states while it runs, failures, Quit and Clear.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/bootstrap_command.h"
#include "app/fit_command.h"
#include "app/frame_commands.h"
#include "app/workbench_fixture.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

// The exact texts shown when a box holds a value out of range.
constexpr const char* kTooFew = "Number of trials must be at least 2";
constexpr const char* kTooMany = "Number of trials must be no more than 1000";
constexpr const char* kConfidence = "Confidence level must be between 1 and 99%";

class BootstrapTest : public WorkbenchTest {
 protected:
  BootstrapTest() { wb.bootstrap.Seed = 1; }

  // Fills the two boxes as the user would and starts the run with them.
  BootstrapStartResult Start(const std::string& trials, const std::string& confidence) {
    wb.frames.BootstrapTrials = trials;
    wb.frames.BootstrapConfidence = confidence;
    return StartBootstrap(wb);
  }
  const ResultCell& Confidence(StatisticRow row) const { return wb.panel.Cell(ResultColumn::Confidence, row); }
  // A cell counts as empty only when it has no text and is not marked amber.
  bool ColumnEmpty() const {
    for (int r = 0; r < kStatisticRowCount; ++r) {
      const ResultCell& cell = Confidence(static_cast<StatisticRow>(r));
      if (!cell.Text.empty() || cell.Amber) return false;
    }
    return true;
  }
};

// --- Validation -----------------------------------------------------------------------

struct BoxCase {
  const char* trials;
  const char* confidence;
  const char* message;  // nullptr: the run goes ahead
};

// Each case sets the two boxes and names the message it expects, or none.
class BootstrapBoxesTest : public BootstrapTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BootstrapBoxesTest, BoundariesOfTheTwoBoxes) {
  const BoxCase& c = GetParam();
  PasteValues(OneToTwenty());
  // A short run comes first, so a refused start can be seen to keep that run's arrays.
  ASSERT_EQ(Start("3", "95"), BootstrapStartResult::Completed);
  const std::vector<double> previous_means = wb.bootstrap.Trials.BootMean;
  host.messages.clear();

  const BootstrapStartResult result = Start(c.trials, c.confidence);
  if (c.message == nullptr) {
    EXPECT_EQ(result, BootstrapStartResult::Completed);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(Confidence(StatisticRow::Mean).Text.empty());
    return;
  }
  EXPECT_EQ(result, BootstrapStartResult::NotRun);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, c.message);
  EXPECT_TRUE(ColumnEmpty()) << "Start empties the column before it checks the boxes";
  EXPECT_EQ(wb.bootstrap.Trials.NumberOfTrials, 3) << "the previous run's arrays stay";
  EXPECT_EQ(wb.bootstrap.Trials.BootMean, previous_means);
  EXPECT_TRUE(wb.commands.IsEnabled(Command::BootstrapStart));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Clear));
}

// The cases cover both edges of each box: 2 and 1000 trials pass while 1, 0, empty, 1001 and a
// 32-digit number are refused; confidence 1 and 99 pass while 0, 100 and empty are refused. The
// last case has both boxes wrong and gets only the trials message, so that box is checked first.
INSTANTIATE_TEST_SUITE_P(Boxes, BootstrapBoxesTest,
                         ::testing::Values(BoxCase{"1", "95", kTooFew}, BoxCase{"2", "95", nullptr},
                                           BoxCase{"1000", "95", nullptr}, BoxCase{"1001", "95", kTooMany},
                                           BoxCase{"99999", "95", kTooMany}, BoxCase{"", "95", kTooFew},
                                           BoxCase{"0", "95", kTooFew},
                                           BoxCase{"99999999999999999999999999999999", "95", kTooMany},
                                           BoxCase{"50", "0", kConfidence}, BoxCase{"50", "100", kConfidence},
                                           BoxCase{"50", "", kConfidence}, BoxCase{"50", "1", nullptr},
                                           BoxCase{"50", "99", nullptr}, BoxCase{"1", "0", kTooFew}));

TEST_F(BootstrapTest, WithoutStatisticsStartDoesNothing) {
  // Identical values leave no statistics, so Start returns NotRun, shows nothing and, unlike a
  // refused box, does not empty the column: the planted 9 survives.
  PasteValues(std::vector<double>(25, 3.0));  // all values identical
  host.messages.clear();
  wb.panel.Cell(ResultColumn::Confidence, StatisticRow::Mean).Text = "9";
  EXPECT_EQ(Start("1", "95"), BootstrapStartResult::NotRun);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Confidence(StatisticRow::Mean).Text, "9");
}

// --- Half-widths against the independent implementation -----------------------------

struct ReferenceRun {
  std::string sample;
  int trials = 0;
  int confidence = 0;
  std::uint64_t seed = 0;
  bool failed = false;
  std::vector<std::pair<std::string, std::string>> boxes;  // key, text (with '*' when amber)
};

// Each line holds the sample name, trials, confidence level and seed, then either the word failed
// or one key=text pair per panel row, with a trailing star on an amber cell.
std::vector<ReferenceRun> ReadReference() {
  std::vector<ReferenceRun> runs;
  std::istringstream lines(ReadDataFile("bootstrap_reference.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ReferenceRun run;
    fields >> run.sample >> run.trials >> run.confidence >> run.seed;
    std::string box;
    while (fields >> box) {
      if (box == "failed") {
        run.failed = true;
        continue;
      }
      const std::size_t eq = box.find('=');
      run.boxes.emplace_back(box.substr(0, eq), box.substr(eq + 1));
    }
    runs.push_back(run);
  }
  return runs;
}

// The JSON keys of the rows, in panel order.
constexpr const char* kKeys[] = {"mean",      "std_devn",  "variance", "skewness",  "kurtosis",    "median",
                                 "quartile1", "quartile3", "centile1", "centile99", "lower_bound", "upper_bound"};

TEST_F(BootstrapTest, HalfWidthsAgreeWithTheIndependentImplementation) {
  const std::vector<ReferenceRun> runs = ReadReference();
  ASSERT_GE(runs.size(), 10u);
  for (const ReferenceRun& run : runs) {
    SCOPED_TRACE(run.sample + " seed " + std::to_string(run.seed));
    FakeHost run_host;
    Workbench bench(run_host);
    StartUp(bench);
    // This sample is built in place as nineteen 1s and a 2 rather than read from a file.
    if (run.sample == "nearly_constant") {
      run_host.clipboard = ColumnText(std::vector<std::string>(19, "1"));
      run_host.clipboard += "2\r\n";
    } else {
      run_host.clipboard = ReadSample(run.sample);
    }
    Paste(bench);
    run_host.messages.clear();
    bench.frames.BootstrapTrials = std::to_string(run.trials);
    bench.frames.BootstrapConfidence = std::to_string(run.confidence);
    bench.bootstrap.Seed = run.seed;
    const BootstrapStartResult result = StartBootstrap(bench);
    // A run that the reference records as failed must fail here too, with only the general error.
    if (run.failed) {
      EXPECT_EQ(result, BootstrapStartResult::Failed);
      EXPECT_EQ(run_host.Texts(), std::vector<std::string>{"Sorry. Unexpected error"});
      continue;
    }
    ASSERT_EQ(result, BootstrapStartResult::Completed);
    EXPECT_TRUE(run_host.messages.empty());
    ASSERT_EQ(run.boxes.size(), 12u);
    for (std::size_t r = 0; r < 12; ++r) {
      const ResultCell& cell = bench.panel.Cell(ResultColumn::Confidence, static_cast<StatisticRow>(r));
      EXPECT_EQ(run.boxes[r].first, kKeys[r]);
      // The amber flag is appended as a star, so one comparison covers both the text and the
      // colour.
      EXPECT_EQ(cell.Text + (cell.Amber ? "*" : ""), run.boxes[r].second) << kKeys[r];
    }
  }
}

TEST_F(BootstrapTest, OnlyTheCentileBoxesTurnAmber) {
  // A narrow column with a few far values: the centile trials spread over much of the range.
  std::vector<double> values(40, 0.0);
  // Forty values from 10.00 to 10.39 in steps of 0.01, then two far values written over two of
  // them; with these, only the first and ninety-ninth centile boxes may turn amber.
  for (int i = 0; i < 40; ++i) values[static_cast<std::size_t>(i)] = 10.0 + 0.01 * i;
  values[3] = 0.0;
  values[17] = 30.0;
  PasteValues(values);
  ASSERT_EQ(Start("200", "95"), BootstrapStartResult::Completed);
  EXPECT_TRUE(Confidence(StatisticRow::Centile1).Amber);
  EXPECT_TRUE(Confidence(StatisticRow::Centile99).Amber);
  for (StatisticRow row : {StatisticRow::Mean, StatisticRow::StdDev, StatisticRow::Variance, StatisticRow::Skewness,
                           StatisticRow::Kurtosis, StatisticRow::Median, StatisticRow::Quartile1,
                           StatisticRow::Quartile3, StatisticRow::Xmin, StatisticRow::Xmax}) {
    EXPECT_FALSE(Confidence(row).Amber) << static_cast<int>(row);
  }
}

TEST_F(BootstrapTest, RunsWithoutAFixedSeedDiffer) {
  PasteText(ReadSample("rivers"));
  // Without a seed the two runs on the same data must give different means.
  wb.bootstrap.Seed.reset();
  ASSERT_EQ(Start("50", "95"), BootstrapStartResult::Completed);
  const std::vector<double> first_means = wb.bootstrap.Trials.BootMean;
  ASSERT_EQ(Start("50", "95"), BootstrapStartResult::Completed);
  EXPECT_NE(wb.bootstrap.Trials.BootMean, first_means);
}

TEST_F(BootstrapTest, AFixedSeedRepeatsTheRun) {
  PasteText(ReadSample("rivers"));
  ASSERT_EQ(Start("50", "95"), BootstrapStartResult::Completed);
  const std::vector<double> first = wb.bootstrap.Trials.BootKurtosis;
  // The second run uses one thread; the same seed must still give the same kurtoses.
  wb.bootstrap.Threads = 1;
  ASSERT_EQ(Start("50", "95"), BootstrapStartResult::Completed);
  EXPECT_EQ(wb.bootstrap.Trials.BootKurtosis, first);
}

// --- The window while the run goes on, and after it ----------------------------------

TEST_F(BootstrapTest, ProgressAndStatesDuringAndAfterTheRun) {
  PasteValues(OneToTwenty());
  ToggleBootstrapFrame(wb);
  std::vector<std::string> progress;
  int checked = 0;
  // The host calls this while the run processes events; it records the trial counter each time
  // and, at trial 2, checks which commands are locked during the run.
  host.on_process_events = [&] {
    progress.push_back(wb.bootstrap.CurrentTrial);
    if (wb.bootstrap.CurrentTrial == "2") {
      ++checked;
      EXPECT_TRUE(ComputationRunning(wb));
      for (Command c : {Command::BootstrapStart, Command::Clear, Command::Refresh, Command::Bootstrap, Command::EVA,
                        Command::Chart, Command::Distribution, Command::BootstrapFrame, Command::EvaFrame}) {
        EXPECT_FALSE(wb.commands.IsEnabled(c)) << CommandName(c);
      }
      for (Command c : {Command::Quit, Command::History, Command::TimeSeries, Command::Help}) {
        EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
      }
    }
  };
  ASSERT_EQ(Start("4", "95"), BootstrapStartResult::Completed);
  EXPECT_EQ(checked, 1);
  // Four trials give the counter five values, 0 through 4, and it is blanked once the run ends.
  EXPECT_EQ(progress, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(wb.bootstrap.CurrentTrial, "");
  EXPECT_FALSE(ComputationRunning(wb));
  EXPECT_FALSE(wb.frames.BootstrapVisible) << "the frame closes after the run";
  for (Command c : {Command::BootstrapStart, Command::Clear, Command::Refresh, Command::Bootstrap, Command::EVA,
                    Command::Chart, Command::BootstrapCharts, Command::Distribution, Command::BootstrapFrame}) {
    EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  EXPECT_EQ(wb.bootstrap.Trials.NumberOfTrials, 4);
}

TEST_F(BootstrapTest, AResampleOfEqualValuesEndsTheRunAndKeepsThePreviousOne) {
  std::vector<std::string> lines(19, "1");
  lines.push_back("2");
  // Nineteen 1s and one 2: any resample that misses the 2 holds only identical values and cannot
  // give statistics.
  PasteText(ColumnText(lines));
  // With this seed the first two resamples hold both values, the third only 1s (a third of
  // all resamples of this column do).
  wb.bootstrap.Seed = 2;
  ASSERT_EQ(Start("2", "95"), BootstrapStartResult::Completed);
  const std::vector<double> previous = wb.bootstrap.Trials.BootMean;
  ToggleBootstrapFrame(wb);
  host.messages.clear();
  // With the same seed the thousand-trial run repeats the first two good resamples, then reaches
  // the third, which holds only 1s, and fails there.
  EXPECT_EQ(Start("1000", "95"), BootstrapStartResult::Failed);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text, "Sorry. Unexpected error");
  // The failed run empties the column but keeps the two-trial run's arrays, and the window returns
  // to its idle state.
  EXPECT_TRUE(ColumnEmpty());
  EXPECT_EQ(wb.bootstrap.Trials.NumberOfTrials, 2);
  EXPECT_EQ(wb.bootstrap.Trials.BootMean, previous);
  EXPECT_EQ(wb.bootstrap.CurrentTrial, "");
  EXPECT_FALSE(ComputationRunning(wb));
  for (Command c : {Command::BootstrapStart, Command::Clear, Command::Bootstrap, Command::Chart,
                    Command::BootstrapFrame, Command::BootstrapCharts}) {
    EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
}

TEST_F(BootstrapTest, QuitDuringTheRunStopsItAtTheNextTrial) {
  PasteValues(OneToTwenty());
  ASSERT_EQ(Start("3", "95"), BootstrapStartResult::Completed);
  host.messages.clear();
  int events = 0;
  host.on_process_events = [&] {
    // On the third event Quit is answered yes; the run must end as Stopped before another trial.
    if (++events == 3) {
      host.answers = {true};
      EXPECT_TRUE(Quit(wb));
    }
  };
  EXPECT_EQ(Start("50", "95"), BootstrapStartResult::Stopped);
  EXPECT_EQ(events, 3) << "no trial after the Quit";
  EXPECT_EQ(wb.bootstrap.Trials.NumberOfTrials, 3) << "nothing of the stopped run is kept";
  EXPECT_FALSE(ComputationRunning(wb));
  EXPECT_EQ(host.messages.size(), 1u) << "only the Quit question";
}

TEST_F(BootstrapTest, ClearDuringTheRunIsRefused) {
  PasteValues(OneToTwenty());
  bool refused = false;
  host.on_process_events = [&] {
    if (wb.bootstrap.CurrentTrial == "2") {
      host.answers = {true};
      // RunCommand refuses a data-changing command while the run goes on, so Clear never takes
      // effect although a yes answer is waiting.
      refused = !RunCommand(wb, CommandEffect::ChangesData, [&] { Clear(wb); });
    }
  };
  ASSERT_EQ(Start("5", "95"), BootstrapStartResult::Completed);
  EXPECT_TRUE(refused);
  EXPECT_EQ(wb.dataset.SampleSize, 20);
  EXPECT_FALSE(Confidence(StatisticRow::Mean).Text.empty());
}

TEST_F(BootstrapTest, ClearEmptiesTheColumnAndDisablesTheCharts) {
  PasteValues(OneToTwenty());
  ASSERT_EQ(Start("5", "95"), BootstrapStartResult::Completed);
  host.answers = {true};
  // After a finished run, a confirmed Clear empties the confidence column and disables the
  // bootstrap charts.
  Clear(wb);
  EXPECT_TRUE(ColumnEmpty());
  EXPECT_FALSE(wb.commands.IsEnabled(Command::BootstrapCharts));
}

}  // namespace
}  // namespace kalvemir::test
