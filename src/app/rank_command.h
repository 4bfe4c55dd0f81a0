// Kalvemir - "Fit all and rank...": every distribution fitted as its menu item fits it,
// ranked in a window of its own; the main window's fit and history stay as they were.
#pragma once

#include "app/ranking.h"

namespace kalvemir {

struct Workbench;

// Runs the ranking with the checked function and penalty. The window is busy as during
// one fit (DisableAll), and afterwards its commands are enabled as they were before. The
// host processes events while the fits run; Cancel or a confirmed Quit stop them at their
// next iteration. A cancelled ranking keeps the fits that finished and is marked
// incomplete; after a Quit nothing is shown. Adds no history row and leaves the results
// panel alone. Does nothing without statistics.
void RankCommand(Workbench& wb, int threads = RankingThreads());

// The Cancel button of the progress bar.
void CancelRanking(Workbench& wb);

// Show (or a double-click or Enter) on a ranking row: the function and penalty of the
// ranking are chosen in their menus where they differ, then the distribution's menu item
// fits it. Nothing happens when the Distribution menu is disabled.
void ShowRankedFit(Workbench& wb, DistributionId id);

// The ranking window's Close: hides it, its rows stay.
void CloseRanking(Workbench& wb);

// Clear, an EVA replacement or restore: the ranking belongs to data that are gone.
void DiscardRanking(Workbench& wb);

// "Fitting 7 of 20: gamma".
std::string RankingProgressText(const RankingRun::Progress& progress);

}  // namespace kalvemir
