// Kalvemir - "Fit all and rank...".
#include "app/rank_command.h"

#include <string>

#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/host.h"
#include "app/command_state.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "fit/fit_settings.h"

namespace kalvemir {
namespace {

// How long the window waits for the fits between two rounds of its events.
constexpr int kPollMilliseconds = 20;

void ShowProgress(Workbench& wb, const RankingRun::Progress& progress) {
  wb.ranking.ProgressText = RankingProgressText(progress);
  wb.ranking.ProgressValue = progress.Started;
  wb.ranking.ProgressMaximum = progress.Total;
}

}  // namespace

std::string RankingProgressText(const RankingRun::Progress& progress) {
  return "Fitting " + std::to_string(progress.Started) + " of " + std::to_string(progress.Total) + ": " +
         std::string(Settings(progress.Latest).HistoryName);
}

void RankCommand(Workbench& wb, int threads) {
  if (!wb.stats.Available || wb.ranking.Running) return;
  const FitFunction function = CheckedFunction(wb);
  const PenaltyKind penalty = CheckedPenalty(wb);
  // Busy as during one fit; afterwards every command the busy state disabled is as it was
  // (a ranking draws no chart, so Refresh, for one, stays as it was).
  const CommandStates before = wb.commands;
  DisableAll(wb);
  RankingState& state = wb.ranking;
  state.Running = true;
  state.CancelRequested = false;
  {
    RankingRun run(SampleOf(wb), function, penalty, threads);
    ShowProgress(wb, run.Current());
    while (!run.Wait(kPollMilliseconds)) {
      ShowProgress(wb, run.Current());
      wb.host.ProcessEvents();
      if (wb.QuitRequested || state.CancelRequested) run.Stop();
    }
    bool complete = false;
    std::vector<RankingEntry> entries = run.Take(complete);
    state.Running = false;
    state.CancelRequested = false;
    state.ProgressText.clear();
    for (Command c : Rule(WindowState::Busy).Disables) wb.commands.Enable(c, before.IsEnabled(c));
    if (wb.QuitRequested) return;  // the program is ending: nothing more is shown
    state.Entries = std::move(entries);
    state.Complete = complete;
  }
  state.Function = function;
  state.Penalty = penalty;
  state.SampleSize = wb.dataset.SampleSize;
  state.Exists = true;
  state.Visible = true;
  ++state.ShowCount;
}

void CancelRanking(Workbench& wb) {
  if (wb.ranking.Running) wb.ranking.CancelRequested = true;
}

void ShowRankedFit(Workbench& wb, DistributionId id) {
  if (!wb.commands.IsEnabled(Command::Distribution)) return;
  const RankingState& state = wb.ranking;
  if (wb.commands.IsEnabled(Command::FunctionType) && CheckedFunction(wb) != state.Function) {
    ChooseFunction(wb, state.Function);
  }
  if (wb.commands.IsEnabled(Command::Penalty) && CheckedPenalty(wb) != state.Penalty) {
    ChoosePenalty(wb, state.Penalty);
  }
  FitCommand(wb, id);
}

void CloseRanking(Workbench& wb) { wb.ranking.Visible = false; }

void DiscardRanking(Workbench& wb) {
  const bool running = wb.ranking.Running;
  const bool cancel = wb.ranking.CancelRequested;
  wb.ranking = RankingState{};
  // A ranking under way keeps running (the guard refuses data changes meanwhile).
  wb.ranking.Running = running;
  wb.ranking.CancelRequested = cancel;
}

}  // namespace kalvemir
