// Kalvemir - the main window's state, without a window: what every command works on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/bootstrap_state.h"
#include "app/chart_area.h"
#include "app/command_state.h"
#include "app/dataset.h"
#include "app/extreme_values.h"
#include "app/fit_menus.h"
#include "app/history.h"
#include "app/ranking_state.h"
#include "app/results_panel.h"
#include "app/statistics.h"
#include "app/time_series_state.h"
#include "distributions/distribution_context.h"
#include "fit/fit_settings.h"

namespace kalvemir {

class Host;

// The fitted parameters and the chi-squared test of the current fit.
struct FitState {
  // One variable per parameter name (Mu, Sigma, Alpha, ... in the order of the
  // Parameter enumeration), shared by every distribution that uses the name.
  ParameterValues Parameters{};
  std::vector<double> BinExpected;
  double ChiSquared = 0.0;
  double DegreesOfFreedom = 0.0;
  double Reliability = 0.0;
  bool Running = false;  // a fit's search is under way
  // The Function and Penalty choices of the last fit the command started.
  FitFunction Function = FitFunction::CDF;
  PenaltyKind Penalty = PenaltyKind::CramerVonMises;
};

// Pop-up frames above the Bootstrap and EVA buttons.
struct PopupFrames {
  bool BootstrapVisible = false;
  bool EvaVisible = false;
  // Their enabled state is the commands' BootstrapFrame and EvaFrame.
  std::string BootstrapTrials = "50";
  std::string BootstrapConfidence = "95";
};

// The aggregate the commands work on. Each command lives in a file of its own and
// takes the Workbench; the window renders the parts after every command.
struct Workbench {
  explicit Workbench(Host& host);

  Host& host;
  Dataset dataset;
  Statistics stats;
  FitState fit;
  ResultsPanel panel;
  CommandStates commands;
  History history;
  TimeSeriesState timeseries;  // the time-series window
  ChartArea charts;
  PopupFrames frames;
  ExtremeValues eva;
  BootstrapState bootstrap;  // the last completed run and the run under way
  RankingState ranking;      // the ranking of all fits and its window
  DistributionContext context;  // the data mean, OverflowFlag, the Weibull density flag

  bool DiscreteWarned = false;
  bool PleaseWaitVisible = false;  // lblPleaseWait
  double BandwidthFactorLow = 0.3;
  double BandwidthFactorHigh = 1.7;
  // Quit was confirmed while a computation ran: it stops at its next event point.
  bool QuitRequested = false;
};

}  // namespace kalvemir
