// Kalvemir - the fit command: a Distribution menu item fits its distribution.
#include "app/fit_command.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/clear_results.h"
#include "app/fit_checks.h"
#include "app/fit_menus.h"
#include "app/history_commands.h"
#include "app/host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "fit/fit_run.h"

namespace kalvemir {
namespace {

// Fitted fields and statistic rows are copied by index, so their counts and the positions of these
// rows must agree.
static_assert(kFittedFieldCount == kStatisticRowCount);
static_assert(static_cast<int>(FittedField::Centile1) == static_cast<int>(StatisticRow::Centile1));
static_assert(static_cast<int>(FittedField::Xmax) == static_cast<int>(StatisticRow::Xmax));

// The window side of a running fit: the menus' penalty, the progress boxes and the event
// loop, and the Quit that ends it.
class WindowFitObserver : public FitObserver {
 public:
  explicit WindowFitObserver(Workbench& wb) : wb_(wb) {}

  // Reads the menus on every call and maps them through MeasureFor.
  PenaltyMeasure Measure() override { return MeasureFor(CheckedFunction(wb_), CheckedPenalty(wb_)); }

  // Processing events here lets the window repaint and a Quit be chosen during the search.
  // Returning false once QuitRequested is set asks RunFit to stop.
  bool Progress(int iterations, double best_penalty) override {
    wb_.panel.Iterations.Text = IterationsText(iterations);
    wb_.panel.Penalty.Text = PenaltyText(best_penalty);
    wb_.host.ProcessEvents();
    return !wb_.QuitRequested;
  }

 private:
  Workbench& wb_;
};

// The parameter boxes the distribution uses get their captions and are shown empty; the
// others are emptied and hidden.
void LabelParameters(Workbench& wb, const FitSettings& settings) {
  for (int box = 0; box < 4; ++box) {
    ParameterCell& cell = wb.panel.Parameters[static_cast<std::size_t>(box)];
    // Every box loses its text, so no earlier value remains visible during the search.
    cell.Text.clear();
    if (box < settings.SearchCount) {
      const ParameterCaption& caption = settings.Captions[static_cast<std::size_t>(box)];
      cell.Label = std::string(caption.Text);
      cell.Greek = caption.Greek;
      cell.Visible = true;
    } else {
      cell.Label.clear();
      cell.Greek = false;
      cell.Visible = false;
    }
  }
}

void ShowFittedColumn(Workbench& wb, const FitSettings& settings, const FittedColumn& column) {
  for (int r = 0; r < kStatisticRowCount; ++r) {
    wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r)).Text =
        column.Fields[static_cast<std::size_t>(r)];
  }
  // Only the SearchCount boxes the distribution uses receive a value and an amber state.
  for (int box = 0; box < settings.SearchCount; ++box) {
    ParameterCell& cell = wb.panel.Parameters[static_cast<std::size_t>(box)];
    cell.Text = column.Parameters[static_cast<std::size_t>(box)];
    cell.Amber = column.ParameterAmber[static_cast<std::size_t>(box)];
  }
  wb.panel.Iterations.Amber = column.IterationsAmber;
}

std::span<const int> ObservedCounts(const Workbench& wb) {
  // BinCounts may hold more entries than BinCount; only the first BinCount are observed counts.
  // BinCount must not exceed its size.
  return std::span<const int>(wb.stats.BinCounts).first(static_cast<std::size_t>(wb.stats.BinCount));
}

// The reliability box and the test's figures where it formed them.
void ShowReliability(Workbench& wb, const ReliabilityCheck& check) {
  wb.panel.Reliability = check.Box;
  // Figures the test did not form leave the earlier wb.fit values in place.
  if (check.ChiSquared) wb.fit.ChiSquared = *check.ChiSquared;
  if (check.Reliability) wb.fit.Reliability = *check.Reliability;
}

// The amber marks of the fitted column (its texts are the panel's).
void ShowMarks(Workbench& wb, const std::array<ResultCell, kStatisticRowCount>& fitted) {
  for (int r = 0; r < kStatisticRowCount; ++r) {
    // Marks are only added; cells not marked keep their current colour.
    if (fitted[static_cast<std::size_t>(r)].Amber) wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r)).Amber = true;
  }
}

std::array<ResultCell, kStatisticRowCount> FittedCells(const Workbench& wb) {
  std::array<ResultCell, kStatisticRowCount> cells;
  for (int r = 0; r < kStatisticRowCount; ++r) {
    cells[static_cast<std::size_t>(r)] = wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r));
  }
  return cells;
}

}  // namespace

// The spans and views point into wb, so they go stale if its statistics or panel texts change.
FitCheckSample CheckSample(const Workbench& wb) {
  FitCheckSample sample;
  sample.SortedData = wb.stats.SortedData;
  sample.BinCounts = ObservedCounts(wb);
  sample.BinStart = wb.stats.BinStart;
  sample.BinWidth = wb.stats.BinWidth;
  sample.SampleSize = wb.dataset.SampleSize;
  sample.Centile1Text = wb.panel.Cell(ResultColumn::Calculated, StatisticRow::Centile1).Text;
  sample.Centile99Text = wb.panel.Cell(ResultColumn::Calculated, StatisticRow::Centile99).Text;
  return sample;
}

FitData SearchData(const Workbench& wb) {
  return FitData{wb.stats.SortedData, wb.stats.EmpiricalCdf, wb.stats.Mean,
                 wb.stats.StdDev,     wb.stats.BinStart,     wb.stats.BinEnd};
}

void HighlightProblems(Workbench& wb, bool expected_counts_valid) {
  const std::size_t bins = static_cast<std::size_t>(wb.stats.BinCount);
  // Re-checks from the stored BinExpected and degrees of freedom without recomputing the counts.
  // BinExpected needs at least BinCount entries.
  ShowReliability(wb, CheckReliability(wb.context, ObservedCounts(wb), std::span<const double>(wb.fit.BinExpected).first(bins),
                                       wb.fit.DegreesOfFreedom, expected_counts_valid));
  std::array<ResultCell, kStatisticRowCount> fitted = FittedCells(wb);
  const FitCheckSample sample = CheckSample(wb);
  MarkDoubtfulValues(sample.SortedData, sample.Centile1Text, sample.Centile99Text, fitted);
  ShowMarks(wb, fitted);
}

void FitCommand(Workbench& wb, DistributionId id) {
  if (!wb.stats.Available) return;
  const FitSettings& settings = Settings(id);
  const std::size_t item = static_cast<std::size_t>(id);

  // Refusing before anything is cleared leaves the previous fit on show.
  if (const std::optional<std::string_view> refusal = Refusal(settings, CheckedPenalty(wb), wb.stats.Mean)) {
    wb.host.ShowInformation(std::string(*refusal));
    return;
  }

  // After the old fit is cleared, only this item carries the check mark. The function and penalty
  // are recorded, and commands are disabled for the whole search.
  ClearFit(wb);
  ClearCheckedDistributions(wb);
  wb.commands.DistributionChecked[item] = true;
  wb.fit.Function = CheckedFunction(wb);
  wb.fit.Penalty = CheckedPenalty(wb);
  LabelParameters(wb, settings);
  DisableAll(wb);

  const FitData data = SearchData(wb);
  WindowFitObserver observer(wb);
  wb.fit.Running = true;
  const FitReport report = RunFit(id, data, wb.context, wb.fit.Parameters, observer);
  wb.fit.Running = false;
  // Returns without re-enabling commands or showing results.
  if (report.Outcome == FitOutcome::Stopped) return;  // the program is quitting

  ShowFittedColumn(wb, settings, report.Column);
  // The column is shown before the error, so whatever the start produced stays visible.
  if (report.Outcome == FitOutcome::StartFailed) {
    // Nothing was fitted: the item loses its check mark and nothing is stored.
    wb.host.ShowError(kFitFailedMessage);
    wb.commands.DistributionChecked[item] = false;
    EnableAll(wb);
    return;
  }
  // A failed search still shows its error and goes on to the checks and the history row.
  if (report.Outcome == FitOutcome::Failed) wb.host.ShowError(kFitFailedMessage);

  const FitChecks checks = CheckFit(settings, report, CheckSample(wb), wb.fit.Parameters, wb.context);
  wb.fit.BinExpected = checks.BinExpected;
  wb.fit.DegreesOfFreedom = checks.DegreesOfFreedom;

  // Here commands are re-enabled before any message or result. An overflow unchecks the item and
  // stores no history row.
  if (settings.AbortOnOverflow) {
    EnableAll(wb);
    if (checks.Overflow) {
      wb.host.ShowInformation(kChiSquaredOverflowMessage);
      wb.commands.DistributionChecked[item] = false;
      return;
    }
    ShowReliability(wb, checks.Reliability);
    ShowMarks(wb, checks.Fitted);
    UpdateHistory(wb, settings.HistoryName);
    return;
  }
  // Reliability and marks are shown before the history row because UpdateHistory copies the
  // panel's texts and colours.
  ShowReliability(wb, checks.Reliability);
  ShowMarks(wb, checks.Fitted);
  EnableAll(wb);
  UpdateHistory(wb, settings.HistoryName);
}

}  // namespace kalvemir
