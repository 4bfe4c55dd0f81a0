// Kalvemir - enabled and checked state of every command of the main window.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kalvemir {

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
  Count
};
inline constexpr int kCommandCount = static_cast<int>(Command::Count);

// The control or menu item name of a command: "cmdDataPaste", "Histogram", "vsbGrid".
std::string_view CommandName(Command command);

struct CommandStates {
  std::array<bool, kCommandCount> Enabled{};
  std::array<bool, kCommandCount> Checked{};
  std::array<bool, 20> DistributionChecked{};
  std::string EvaCaption = "EVA";
  std::string EvaTooltip = "Define extreme values";

  bool IsEnabled(Command c) const { return Enabled[static_cast<std::size_t>(c)]; }
  bool IsChecked(Command c) const { return Checked[static_cast<std::size_t>(c)]; }
  void Enable(Command c, bool on = true) { Enabled[static_cast<std::size_t>(c)] = on; }
  void Check(Command c, bool on = true) { Checked[static_cast<std::size_t>(c)] = on; }

  // The state at start-up: the Empty state, "CDF" and "Cramér-von Mises" checked.
  static CommandStates AtStartUp();
};

}  // namespace kalvemir
