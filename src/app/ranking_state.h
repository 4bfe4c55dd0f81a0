// Kalvemir - the ranking window and the progress of a ranking under way.
#pragma once

#include <string>
#include <vector>

#include "app/fit_menus.h"
#include "app/ranking.h"

namespace kalvemir {

struct RankingState {
  // A ranking is running: its progress bar is shown and the window is busy.
  bool Running = false;
  bool CancelRequested = false;
  std::string ProgressText;  // "Fitting 7 of 20: gamma"
  int ProgressValue = 0;     // fits started so far
  int ProgressMaximum = 0;   // fits to run

  // The ranking window: it exists from the first ranking that ends until Clear, an EVA
  // replacement or restore, or Quit discards it; Close only hides it.
  bool Exists = false;
  bool Visible = false;
  int ShowCount = 0;  // rankings shown so far: each raises the window
  FitFunction Function = FitFunction::CDF;
  PenaltyKind Penalty = PenaltyKind::CramerVonMises;
  bool Complete = true;  // false when Cancel or Quit stopped it: the finished fits only
  int SampleSize = 0;
  std::vector<RankingEntry> Entries;  // in ranking order
};

}  // namespace kalvemir
