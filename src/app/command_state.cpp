// Kalvemir - enabled and checked state of every command of the main window.
#include "app/command_state.h"

namespace kalvemir {
namespace {

constexpr std::array<std::string_view, kCommandCount> kNames{
    "cmdDataPaste", "cmdBootstrap", "cmdEVA", "cmdRefresh", "cmdDataClear", "cmdQuit",
    "Chart", "Density", "Histogram", "KernelDensity", "PDF", "Cumulative", "EDF", "KernelCumulative", "CDF", "PPplot",
    "QQplot", "QQdata", "QQcentiles", "Bootstrap", "VarMean", "Centiles", "KurtSkew",
    "FunctionType", "CDFfit", "QFfit", "Penalty", "CramerVonMises", "AndersonDarling", "KolmogorovSmirnov",
    "Distribution", "History", "TimeSeries", "Help",
    "fraBandwidth", "fraCumulativeBandwidth", "vsbGrid",
    "cmdBootstrapStart", "cmdUseExceedanceData", "cmdUsePeriodData",
};

}  // namespace

std::string_view CommandName(Command command) { return kNames[static_cast<std::size_t>(command)]; }

CommandStates CommandStates::AtStartUp() {
  CommandStates s;
  // Items inside the menus are enabled unless the design disables them; the menus
  // themselves start disabled.
  for (Command c : {Command::Density, Command::Histogram, Command::KernelDensity, Command::Cumulative,
                    Command::EDF, Command::KernelCumulative, Command::QQdata, Command::QQcentiles,
                    Command::VarMean, Command::Centiles, Command::KurtSkew, Command::CDFfit, Command::QFfit,
                    Command::CramerVonMises, Command::AndersonDarling, Command::KolmogorovSmirnov,
                    Command::BandwidthFrame, Command::CumulativeBandwidthFrame, Command::BootstrapStart}) {
    s.Enable(c);
  }
  s.Enable(Command::Paste);
  s.Enable(Command::Quit);
  s.Enable(Command::Help);
  s.Check(Command::CDFfit);
  s.Check(Command::CramerVonMises);
  return s;
}

}  // namespace kalvemir
