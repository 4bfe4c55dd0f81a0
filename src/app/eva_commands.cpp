// Kalvemir - extreme value analysis: the EVA button and the commands of its frame.
#include "app/eva_commands.h"

#include <span>
#include <utility>
#include <vector>

#include "app/basic_statistics.h"
#include "app/clear_results.h"
#include "app/host.h"
#include "app/window_commands.h"
#include "app/rank_command.h"
#include "app/workbench.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Samples of this size or smaller hold too few values to pick extremes from.
constexpr int kLargestRefusedSample = 50;
// A Replace needs more extremes than this.
constexpr int kFewestReplaced = 5;

std::span<const double> WorkingData(const Workbench& wb) {
  return {wb.dataset.Data.data(), static_cast<std::size_t>(wb.dataset.SampleSize)};
}

// The frame's controls respond only while it is open and not greyed out by a running
// computation.
bool FrameUsable(const Workbench& wb) { return wb.frames.EvaVisible && wb.commands.IsEnabled(Command::EvaFrame); }

// The search of the automatic limit for the current direction. The limit changes, so
// a Replace prepared for the old one is no longer offered.
void SetAutomaticLimit(Workbench& wb) {
  ExtremeValues& eva = wb.eva;
  const AutomaticLimit found = FindAutomaticLimit(wb.stats.SortedData, WorkingData(wb), eva.LimitDirection);
  eva.Limit = found.Text;
  eva.EventCount = found.Events;
  eva.Events = NumberText(found.Events);
  EnterState(wb.commands, WindowState::ExceedanceReplaceWithdrawn);
}

// A calculation that left the double range: the user is told and nothing has changed.
void ShowFailure(Workbench& wb) { wb.host.ShowError("Sorry. Unexpected error"); }

void OpenOrCloseFrame(Workbench& wb) {
  if (!wb.stats.Available) return;
  wb.frames.BootstrapVisible = false;
  const int n = wb.dataset.SampleSize;
  if (n <= kLargestRefusedSample) {
    wb.host.ShowInformation(
        "Sample size far too small to identify extreme values.\nIdeally sample should include at least 150 values.");
    return;
  }
  if (wb.frames.EvaVisible) {
    wb.frames.EvaVisible = false;
    return;
  }
  ExtremeValues& eva = wb.eva;
  // A limit the user typed and highlighted with too few events is replaced by the
  // automatic one, searched from its usual start.
  if (eva.Limit.empty() || eva.EventCount < 30) {
    try {
      SetAutomaticLimit(wb);
    } catch (const NumericalFailure&) {
      ShowFailure(wb);
      return;
    }
  }
  if (eva.Period.empty()) {
    const int period = DefaultPeriod(n);
    eva.Period = NumberText(period);
    eva.Periods = NumberText(PeriodCount(n, period));
  }
  wb.frames.EvaVisible = true;
}

// The steps every Replace ends with, once `values` are the working data.
void ReplaceWorkingData(Workbench& wb, std::vector<double> values) {
  Dataset& d = wb.dataset;
  d.SampleSize = static_cast<int>(values.size());
  d.Data = std::move(values);

  wb.frames.EvaVisible = false;
  wb.commands.EvaCaption = "Restore";
  wb.commands.EvaTooltip = "Restore original data following EVA";
  Refresh(wb);
  ClearBootstrap(wb);
  ClearCheckedDistributions(wb);
  ClearFit(wb);
  // The stored fits belong to the data that were replaced.
  wb.history = History{};
  DiscardRanking(wb);
  if (BasicStatistics(wb) == StatisticsOutcome::Failed) ShowFailure(wb);
  EnterState(wb.commands, WindowState::Replaced);
}

}  // namespace

void EvaButton(Workbench& wb) {
  if (wb.commands.EvaCaption == "Restore") {
    RestorePastedData(wb);
  } else {
    OpenOrCloseFrame(wb);
  }
}

void ChooseDirection(Workbench& wb, Direction direction) {
  if (!FrameUsable(wb)) return;
  wb.eva.LimitDirection = direction;
  try {
    SetAutomaticLimit(wb);
  } catch (const NumericalFailure&) {
    ShowFailure(wb);
  }
  EnterState(wb.commands, WindowState::ExceedanceReplaceWithdrawn);
}

void EditLimit(Workbench& wb, const std::string& text) {
  if (!FrameUsable(wb)) return;
  wb.eva.Limit = text;
  wb.eva.Events.clear();
  EnterState(wb.commands, WindowState::ExceedanceReplaceWithdrawn);
}

void EditPeriod(Workbench& wb, const std::string& text) {
  if (!FrameUsable(wb)) return;
  wb.eva.Period = text;
  wb.eva.Periods.clear();
  EnterState(wb.commands, WindowState::PeriodReplaceWithdrawn);
}

void ChoosePeriodKind(Workbench& wb, PeriodKind kind) {
  if (!FrameUsable(wb)) return;
  wb.eva.Kind = kind;
  EnterState(wb.commands, WindowState::PeriodReplaceWithdrawn);
}

void ChooseExceedanceUse(Workbench& wb, ExceedanceUse use) {
  if (!FrameUsable(wb)) return;
  wb.eva.Use = use;
}

bool HighlightExceedances(Workbench& wb) {
  if (!FrameUsable(wb)) return false;
  ExtremeValues& eva = wb.eva;
  ExceedanceScan scan;
  try {
    scan = ScanExceedances(WorkingData(wb), ReadLimit(eva.Limit), eva.LimitDirection);
  } catch (const NumericalFailure&) {
    ShowFailure(wb);
    return false;
  }
  std::vector<GridColour>& colours = wb.dataset.GridColours;
  for (std::size_t i = 0; i < scan.Events.size() && i < colours.size(); ++i) {
    colours[i] = scan.Events[i] ? GridColour::Cyan : GridColour::White;
  }
  eva.EventCount = static_cast<int>(scan.Exceedances.size());
  eva.Exceedances = std::move(scan.Exceedances);
  eva.Events = NumberText(eva.EventCount);
  if (eva.EventCount >= kFewestReplaced) {
    EnterState(wb.commands, WindowState::ExceedancesHighlighted);
  } else {
    wb.host.ShowInformation(
        "Number of exceedances far too small for statitical analysis.\nIdeally there should be well in excess of 30.");
    EnterState(wb.commands, WindowState::ExceedanceReplaceWithdrawn);
  }
  return true;
}

bool HighlightPeriodExtremes(Workbench& wb) {
  if (!FrameUsable(wb)) return false;
  ExtremeValues& eva = wb.eva;
  const int n = wb.dataset.SampleSize;
  const PeriodReading reading = ReadPeriod(eva.Period, n);
  if (!reading.Valid) {
    wb.host.ShowInformation("Period must be between 1 and" + PlainNumber(LargestPeriod(n)));
    ++eva.PeriodFocusRequests;
    return false;
  }
  PeriodScan scan = FindPeriodExtremes(WorkingData(wb), reading.Period, eva.Kind);
  eva.Periods = NumberText(scan.Periods);
  std::vector<GridColour>& colours = wb.dataset.GridColours;
  const auto covered = static_cast<std::size_t>(scan.Periods) * static_cast<std::size_t>(reading.Period);
  for (std::size_t i = 0; i < covered && i < colours.size(); ++i) colours[i] = GridColour::White;
  for (std::size_t at : scan.Positions) {
    if (at < colours.size()) colours[at] = GridColour::Cyan;
  }
  eva.PeriodExtremes = std::move(scan.Extremes);
  EnterState(wb.commands,
             scan.Periods >= kFewestReplaced ? WindowState::PeriodsHighlighted : WindowState::PeriodReplaceWithdrawn);
  return true;
}

void ReplaceByExceedanceData(Workbench& wb) {
  if (!FrameUsable(wb) || !wb.commands.IsEnabled(Command::UseExceedanceData)) return;
  ExtremeValues& eva = wb.eva;
  if (eva.Use == ExceedanceUse::Exceedances) {
    ReplaceWorkingData(wb, eva.Exceedances);
    return;
  }
  EventIntervals intervals;
  try {
    intervals = FindEventIntervals(WorkingData(wb), ReadLimit(eva.Limit), eva.LimitDirection);
  } catch (const NumericalFailure&) {
    ShowFailure(wb);
    return;
  }
  if (!intervals.FirstEventFound) {
    wb.host.ShowInformation("No event found");
    return;
  }
  eva.EventIntervals = intervals.Intervals;
  ReplaceWorkingData(wb, std::move(intervals.Intervals));
}

void ReplaceByPeriodData(Workbench& wb) {
  if (!FrameUsable(wb) || !wb.commands.IsEnabled(Command::UsePeriodData)) return;
  ReplaceWorkingData(wb, wb.eva.PeriodExtremes);
}

void RestorePastedData(Workbench& wb) {
  Dataset& d = wb.dataset;
  d.SampleSize = d.PastedSampleSize;
  d.Data = d.PastedData;
  d.GridColours.assign(d.PastedData.size(), GridColour::White);

  Refresh(wb);
  ClearCheckedDistributions(wb);
  ClearBootstrap(wb);
  ClearFit(wb);
  if (BasicStatistics(wb) == StatisticsOutcome::Failed) ShowFailure(wb);

  // The ranking was of the replaced data.
  DiscardRanking(wb);
  EnterState(wb.commands, WindowState::Restored);
  wb.eva.Limit.clear();
  wb.eva.Events.clear();
  wb.frames.EvaVisible = false;
  wb.commands.EvaCaption = "EVA";
  wb.commands.EvaTooltip = "Define extreme values";
}

}  // namespace kalvemir
