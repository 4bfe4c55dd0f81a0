// Kalvemir - enabled and checked state of every command of the main window, the named
// window states that set them, and the guard that runs commands.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "distributions/catalogue.h"

namespace kalvemir {

struct Workbench;

// Buttons, menus and menu items, frames and the grid scroll bar whose enabled state the
// commands set. The distribution items are separate (DistributionId).
enum class Command {
  // buttons
  Paste, Bootstrap, EVA, Refresh, Clear, Quit,
  // Chart menu
  Chart, Density, Histogram, KernelDensity, PDF, Cumulative, EDF, KernelCumulative, CDF, PPplot,
  QQplot, QQdata, QQcentiles, BootstrapCharts, VarMean, Centiles, KurtSkew,
  // Function and Penalty menus
  FunctionType, CDFfit, QFfit, Penalty, CramerVonMises, AndersonDarling, KolmogorovSmirnov,
  // other menus
  Distribution, History, TimeSeries, Help,
  // frames and scroll bar
  BandwidthFrame, CumulativeBandwidthFrame, GridScroll,
  // buttons in the pop-up frames
  BootstrapStart, UseExceedanceData, UsePeriodData,
  // the pop-up frames themselves
  BootstrapFrame, EvaFrame,
  // the Distribution menu's last item, after a separator: "Fit all and rank..."
  FitAllAndRank,
  Count
};
inline constexpr int kCommandCount = static_cast<int>(Command::Count);

// The control or menu item name of a command: "cmdDataPaste", "Histogram", "vsbGrid".
std::string_view CommandName(Command command);

struct CommandStates {
  std::array<bool, kCommandCount> Enabled{};
  std::array<bool, kCommandCount> Checked{};
  std::array<bool, kDistributionCount> DistributionChecked{};
  std::string EvaCaption = "EVA";
  std::string EvaTooltip = "Define extreme values";

  bool IsEnabled(Command c) const { return Enabled[static_cast<std::size_t>(c)]; }
  bool IsChecked(Command c) const { return Checked[static_cast<std::size_t>(c)]; }
  void Enable(Command c, bool on = true) { Enabled[static_cast<std::size_t>(c)] = on; }
  void Check(Command c, bool on = true) { Checked[static_cast<std::size_t>(c)] = on; }

  // The state at start-up: the items the window's design enables, the Empty state,
  // "CDF" and "Cramér-von Mises" checked.
  static CommandStates AtStartUp();
};

// The window states. Entering one enables and disables the commands its row of the
// table names; every other command keeps the state it had.
enum class WindowState {
  Empty,         // start-up: only Paste, Quit and Help
  Cleared,       // Clear: as Empty, and every item a dataset or a fit enabled is disabled
  TooFewValues,  // a paste of 1 to 19 values: as Empty, plus Clear
  Described,     // the statistics were computed: the histogram, density kernel and EDF items
  Loaded,        // a paste of 20 or more values
  Busy,          // a fit or a bootstrap run starts (DisableAll)
  Idle,          // it ends (EnableAll): what Busy disabled is enabled again
  Fitted,        // a fit was stored: the PDF, CDF, P-P and Q-Q items
  FitCleared,    // no distribution is checked any more: those four items disabled
  ChartShown,    // a chart was drawn: Refresh
  Replaced,      // the extremes replaced the data: the fit and bootstrap chart items disabled
  Restored,      // the pasted data are back: those items and both EVA Replace buttons disabled
  ExceedancesHighlighted,      // more than 4 events: their Replace offered, the period one not
  PeriodsHighlighted,          // more than 4 periods: their Replace offered, the exceedance one not
  ExceedanceReplaceWithdrawn,  // the limit, its direction or too few events: no exceedance Replace
  PeriodReplaceWithdrawn,      // the period, its option or too few periods: no period Replace
  BootstrapRunning,  // a bootstrap run starts: its Start button disabled
  BootstrapEnded,    // the run ended, completed or not: Start enabled again
  Bootstrapped,      // a run completed: the bootstrap charts and Refresh
  Count
};
inline constexpr int kWindowStateCount = static_cast<int>(WindowState::Count);

struct WindowStateRule {
  WindowState State;
  std::string_view Name;  // "Empty", "Too few values", ...
  std::span<const Command> Enables;
  std::span<const Command> Disables;
};

// One row per state, indexed by WindowState.
std::span<const WindowStateRule> WindowStateTable();
const WindowStateRule& Rule(WindowState state);

// Enables and disables what the state's row names.
void EnterState(CommandStates& states, WindowState state);

// What a command may change, for the guard below.
enum class CommandEffect {
  Shows,        // shows, hides or scrolls something: charts, windows, history rows, Quit
  ChangesData,  // Paste, Clear, an EVA replacement or restore
  ChangesFit,   // a fit, the Function and Penalty choices, a bootstrap run
};

// A fit, a bootstrap run or a ranking of all fits is under way and processing events.
bool ComputationRunning(const Workbench& wb);

// Runs `command` unless it would change the data or the fit while a computation runs
// (the menus and buttons that could do so are disabled meanwhile; this is the safety net
// behind them). Returns false, with nothing changed, when the command was refused.
bool RunCommand(Workbench& wb, CommandEffect effect, const std::function<void()>& command);

}  // namespace kalvemir
