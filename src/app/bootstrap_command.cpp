// Kalvemir - the bootstrap run: the Start button of the bootstrap frame.
#include "app/bootstrap_command.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "app/clear_results.h"
#include "app/host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "bootstrap/confidence.h"
#include "bootstrap/resampling.h"
#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

constexpr const char* kTooFewTrials = "Number of trials must be at least 2";
constexpr const char* kTooManyTrials = "Number of trials must be no more than 1000";
constexpr const char* kConfidenceOutside = "Confidence level must be between 1 and 99%";
constexpr const char* kUnexpectedError = "Sorry. Unexpected error";
// These limits are compared with BoxWholeNumber results, so a box holding 1.5 rounds to 2 and
// passes the trials check.
constexpr double kFewestTrials = 2.0;
constexpr double kMostTrials = 1000.0;
constexpr double kLowestConfidence = 1.0;
constexpr double kHighestConfidence = 99.0;
// A centile half-width beyond this fraction of the data range is marked amber.
constexpr double kCentileWarning = 0.1;

// The confidence boxes in the order they are filled, one per BootStatistic.
constexpr std::array<StatisticRow, kBootStatisticCount> kBoxes{
    StatisticRow::Mean,      StatisticRow::Variance,  StatisticRow::StdDev,    StatisticRow::Skewness,
    StatisticRow::Kurtosis,  StatisticRow::Median,    StatisticRow::Quartile1, StatisticRow::Quartile3,
    StatisticRow::Centile1,  StatisticRow::Centile99, StatisticRow::Xmin,      StatisticRow::Xmax};

// The confidence column of a completed run. Throws NumericalFailure.
void ShowHalfWidths(Workbench& wb, const BootstrapTrials& trials, int confidence) {
  // z turns the spread of the trials into a half-width at the chosen percent. A NumericalFailure
  // from here or below is caught by StartBootstrap.
  const double z = ConfidenceFactor(wb.context, confidence);
  const std::array<double, kBootStatisticCount> widths = ConfidenceHalfWidths(trials, z);
  const std::vector<double>& sorted = wb.stats.SortedData;
  // The warning threshold is a tenth of the data range: for data from 2 to 12, a centile
  // half-width above 1.0 is marked amber.
  const double warning = Mul(kCentileWarning, Sub(sorted.back(), sorted.front()));
  for (std::size_t k = 0; k < kBoxes.size(); ++k) {
    ResultCell& box = wb.panel.Cell(ResultColumn::Confidence, kBoxes[k]);
    box.Text = NumberText(RoundToThreeFigures(widths[k]));
    // k also serves as the BootStatistic index, so kBoxes must list its rows in BootStatistic
    // order.
    const auto s = static_cast<BootStatistic>(k);
    // Only the 1st and 99th centile boxes can turn amber; every other box has Amber set to false
    // on each completed run.
    box.Amber = (s == BootStatistic::Centile1 || s == BootStatistic::Centile99) && widths[k] > warning;
  }
}

// The window after a run that did not complete: enabled again, the previous results kept.
void EndFailedRun(Workbench& wb) {
  // state.Trials is not touched here, so the previous run's arrays survive a failed run.
  wb.bootstrap.CurrentTrial.clear();
  EnterState(wb.commands, WindowState::BootstrapEnded);
  ClearBootstrap(wb);
  EnableAll(wb);
  wb.host.ShowError(kUnexpectedError);
}

}  // namespace

double BoxWholeNumber(const std::string& text) {
  const NumberReading reading = ReadLeadingNumber(text);
  // Too large for a double: larger than every limit.
  if (reading.TooLarge) return HUGE_VAL;
  // This rounds half up: 2.5 gives 3, and -2.5 gives -2.
  return std::floor(reading.Value + 0.5);
}

BootstrapStartResult StartBootstrap(Workbench& wb) {
  // Without statistics, Start returns before anything is cleared or checked.
  if (!wb.stats.Available) return BootstrapStartResult::NotRun;
  // ClearBootstrap runs before the boxes are checked, so it takes effect even when a box is then
  // refused.
  ClearBootstrap(wb);

  const double trials = BoxWholeNumber(wb.frames.BootstrapTrials);
  if (trials < kFewestTrials) {
    wb.host.ShowInformation(kTooFewTrials);
    return BootstrapStartResult::NotRun;
  }
  if (trials > kMostTrials) {
    wb.host.ShowInformation(kTooManyTrials);
    return BootstrapStartResult::NotRun;
  }
  // Confidence is checked only after trials passes, so only the first refused box's message is
  // shown.
  const double confidence = BoxWholeNumber(wb.frames.BootstrapConfidence);
  if (confidence < kLowestConfidence || confidence > kHighestConfidence) {
    wb.host.ShowInformation(kConfidenceOutside);
    return BootstrapStartResult::NotRun;
  }

  BootstrapState& state = wb.bootstrap;
  // Progress shows 0 and the state switches before events are processed. A Quit confirmed in that
  // pass ends Start before any trial runs and before the window is disabled.
  state.CurrentTrial = std::to_string(0);
  EnterState(wb.commands, WindowState::BootstrapRunning);
  state.Running = true;
  wb.host.ProcessEvents();
  if (wb.QuitRequested) {
    state.Running = false;
    return BootstrapStartResult::Stopped;
  }
  // EnableAll reverses this on both the completed and failed paths. A Stopped return leaves the
  // window disabled, since the program is quitting.
  DisableAll(wb);
  // A set Seed makes every Start repeat the same resamples; otherwise each Start draws a fresh
  // seed.
  UniformStream stream(state.Seed ? *state.Seed : FreshSeed());

  const std::span<const double> data(wb.dataset.Data.data(), static_cast<std::size_t>(wb.dataset.SampleSize));
  BootstrapTrials run;
  // trials is already a whole number in 2..1000, so the cast loses nothing.
  const BootstrapRunOptions options{static_cast<int>(trials), state.Threads};
  // Resample indices come from the one stream seeded above, and the trial arrays go into run. The
  // progress callback returns false once a Quit is requested, which stops the run.
  const BootstrapOutcome outcome = RunBootstrap(
      data, options, [&stream](std::span<std::uint32_t> indices) { DrawResample(stream, indices); }, run,
      [&wb](int trial) {
        wb.bootstrap.CurrentTrial = std::to_string(trial);
        wb.host.ProcessEvents();
        return !wb.QuitRequested;
      });
  // Running is cleared before any outcome is handled, so no return after this point leaves it set.
  state.Running = false;
  if (outcome == BootstrapOutcome::Stopped) return BootstrapStartResult::Stopped;  // the program is quitting
  if (outcome == BootstrapOutcome::Failed) {
    EndFailedRun(wb);
    return BootstrapStartResult::Failed;
  }

  state.CurrentTrial.clear();
  EnterState(wb.commands, WindowState::BootstrapEnded);
  // Half-widths can still fail after every trial succeeded. In that case the new arrays in run are
  // discarded.
  try {
    ShowHalfWidths(wb, run, static_cast<int>(confidence));
  } catch (const NumericalFailure&) {
    EndFailedRun(wb);
    return BootstrapStartResult::Failed;
  }
  // The trial arrays are replaced only after the half-widths were computed and shown.
  state.Trials = std::move(run);
  wb.frames.BootstrapVisible = false;
  EnableAll(wb);
  // Bootstrapped is entered last, after the window is enabled again.
  EnterState(wb.commands, WindowState::Bootstrapped);
  return BootstrapStartResult::Completed;
}

}  // namespace kalvemir
