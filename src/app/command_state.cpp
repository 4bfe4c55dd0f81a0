// Kalvemir - enabled and checked state of every command of the main window, the named
// window states that set them, and the guard that runs commands.
#include "app/command_state.h"

#include "app/workbench.h"

namespace kalvemir {
namespace {

using C = Command;

// One name per Command, in the enum's order, because CommandName indexes this array by the enum
// value. A new Command needs its name inserted at the same place.
constexpr std::array<std::string_view, kCommandCount> kNames{
    "cmdDataPaste", "cmdBootstrap", "cmdEVA", "cmdRefresh", "cmdDataClear", "cmdQuit",
    "Chart", "Density", "Histogram", "KernelDensity", "PDF", "Cumulative", "EDF", "KernelCumulative", "CDF", "PPplot",
    "QQplot", "QQdata", "QQcentiles", "Bootstrap", "VarMean", "Centiles", "KurtSkew",
    "FunctionType", "CDFfit", "QFfit", "Penalty", "CramerVonMises", "AndersonDarling", "KolmogorovSmirnov",
    "Distribution", "History", "TimeSeries", "Help",
    "fraBandwidth", "fraCumulativeBandwidth", "vsbGrid",
    "cmdBootstrapStart", "cmdUseExceedanceData", "cmdUsePeriodData",
    "fraBootstrap", "fraEVA",
    "FitAllAndRank",
};

// Items inside the menus and frames are enabled by the window's design unless it
// disables them; the menus themselves start disabled (the Empty state).
constexpr Command kEnabledByDesign[] = {
    C::Density, C::Histogram, C::KernelDensity, C::Cumulative, C::EDF, C::KernelCumulative, C::QQdata,
    C::QQcentiles, C::VarMean, C::Centiles, C::KurtSkew, C::CDFfit, C::QFfit, C::CramerVonMises,
    C::AndersonDarling, C::KolmogorovSmirnov, C::BandwidthFrame, C::CumulativeBandwidthFrame, C::BootstrapStart,
    C::BootstrapFrame, C::EvaFrame, C::FitAllAndRank};

// --- The rows of the state table ------------------------------------------------------------

constexpr Command kAlwaysUsable[] = {C::Paste, C::Quit, C::Help};
// The Empty row's disables: the buttons, menus and grid scroll bar that need a dataset to work on.
constexpr Command kNothingToWorkOn[] = {C::Bootstrap, C::EVA, C::Refresh, C::Clear, C::Chart, C::FunctionType,
                                        C::Penalty, C::Distribution, C::History, C::TimeSeries, C::GridScroll};
// The same items as kNothingToWorkOn, plus the chart items, bootstrap charts and EVA Replace
// buttons that a dataset, a fit or a highlight may have enabled since start-up.
constexpr Command kDatasetGone[] = {
    C::Bootstrap, C::EVA, C::Refresh, C::Clear, C::Chart, C::FunctionType, C::Penalty, C::Distribution,
    C::History, C::TimeSeries, C::GridScroll, C::Histogram, C::KernelDensity, C::EDF, C::PDF, C::CDF, C::PPplot,
    C::QQplot, C::BootstrapCharts, C::UseExceedanceData, C::UsePeriodData};
// A paste of 1 to 19 values leaves only Clear usable beyond what Empty allows, so the small paste
// can still be removed.
constexpr Command kTooFewEnables[] = {C::Paste, C::Quit, C::Help, C::Clear};
constexpr Command kTooFewDisables[] = {C::Bootstrap, C::EVA, C::Refresh, C::Chart, C::FunctionType,
                                       C::Penalty, C::Distribution, C::History, C::TimeSeries, C::GridScroll};
constexpr Command kStatisticCharts[] = {C::Histogram, C::KernelDensity, C::EDF};
// Refresh is not here: it waits for ChartShown. Paste is disabled by the same row (kPasteOnly).
constexpr Command kLoadedEnables[] = {C::Bootstrap, C::EVA, C::Clear, C::Quit, C::Chart, C::FunctionType,
                                      C::Penalty, C::Distribution, C::History, C::TimeSeries, C::GridScroll};
constexpr Command kPasteOnly[] = {C::Paste};
// DisableAll and EnableAll: everything that could change the data or start another
// computation, and the pop-up frames whose buttons could.
constexpr Command kBusy[] = {C::Chart, C::FunctionType, C::Penalty, C::Distribution, C::BandwidthFrame,
                             C::CumulativeBandwidthFrame, C::Bootstrap, C::EVA, C::Refresh, C::Clear,
                             C::BootstrapFrame, C::EvaFrame};
// Used both as Fitted's enables and as FitCleared's disables, so those two states switch exactly
// the same four items.
constexpr Command kFitCharts[] = {C::PDF, C::CDF, C::PPplot, C::QQplot};
constexpr Command kRefresh[] = {C::Refresh};
constexpr Command kReplacedDisables[] = {C::PDF, C::CDF, C::PPplot, C::QQplot, C::BootstrapCharts};
// Restored differs from Replaced only in also withdrawing both EVA Replace buttons.
constexpr Command kRestoredDisables[] = {C::PDF, C::CDF, C::PPplot, C::QQplot, C::BootstrapCharts,
                                         C::UseExceedanceData, C::UsePeriodData};
// The two highlighted rows use this list and kPeriodReplace crosswise, so at most one Replace
// button is offered after a highlight.
constexpr Command kExceedanceReplace[] = {C::UseExceedanceData};
constexpr Command kPeriodReplace[] = {C::UsePeriodData};
constexpr Command kBootstrapStart[] = {C::BootstrapStart};
constexpr Command kBootstrapCharts[] = {C::BootstrapCharts};

using S = WindowState;
// Rows must follow WindowState's order because Rule indexes this table by the state. An empty {}
// span changes nothing. Entering a state never undoes an earlier one: Idle enables every kBusy
// item, whatever its state was before Busy.
constexpr std::array<WindowStateRule, kWindowStateCount> kTable{{
    //  state            name               enables             disables
    {S::Empty,        "Empty",           kAlwaysUsable,      kNothingToWorkOn},
    {S::Cleared,      "Cleared",         kAlwaysUsable,      kDatasetGone},
    {S::TooFewValues, "Too few values",  kTooFewEnables,     kTooFewDisables},
    {S::Described,    "Described",       kStatisticCharts,   {}},
    {S::Loaded,       "Loaded",          kLoadedEnables,     kPasteOnly},
    {S::Busy,         "Busy",            {},                 kBusy},
    {S::Idle,         "Idle",            kBusy,              {}},
    {S::Fitted,       "Fitted",          kFitCharts,         {}},
    {S::FitCleared,   "Fit cleared",     {},                 kFitCharts},
    {S::ChartShown,   "Chart shown",     kRefresh,           {}},
    {S::Replaced,     "Replaced",        {},                 kReplacedDisables},
    {S::Restored,     "Restored",        {},                 kRestoredDisables},
    {S::ExceedancesHighlighted,     "Exceedances highlighted",     kExceedanceReplace, kPeriodReplace},
    {S::PeriodsHighlighted,         "Periods highlighted",         kPeriodReplace,     kExceedanceReplace},
    {S::ExceedanceReplaceWithdrawn, "Exceedance Replace withdrawn", {},                kExceedanceReplace},
    {S::PeriodReplaceWithdrawn,     "Period Replace withdrawn",     {},                kPeriodReplace},
    {S::BootstrapRunning, "Bootstrap running", {},                 kBootstrapStart},
    {S::BootstrapEnded,   "Bootstrap ended",   kBootstrapStart,    {}},
    {S::Bootstrapped,     "Bootstrapped",      kBootstrapCharts,   {}},
}};

// Each row's State must equal its index. Being constexpr, this check runs at compile time through
// the static_assert below.
constexpr bool InStateOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (static_cast<std::size_t>(kTable[i].State) != i) return false;
  }
  return true;
}
static_assert(InStateOrder(), "the state table must follow WindowState");

}  // namespace

// Command::Count is not a valid argument: it indexes one past the end of kNames.
std::string_view CommandName(Command command) { return kNames[static_cast<std::size_t>(command)]; }

// Enabled and Checked start all false. Only the design items are enabled here, and Empty then
// enables Paste, Quit and Help. No design item is among Empty's disables, so these two steps do
// not depend on their order.
CommandStates CommandStates::AtStartUp() {
  CommandStates s;
  for (Command c : kEnabledByDesign) s.Enable(c);
  EnterState(s, WindowState::Empty);
  // Exactly these two items start checked; every other Checked entry and every distribution starts
  // unchecked.
  s.Check(Command::CDFfit);
  s.Check(Command::CramerVonMises);
  return s;
}

std::span<const WindowStateRule> WindowStateTable() { return kTable; }

const WindowStateRule& Rule(WindowState state) { return kTable[static_cast<std::size_t>(state)]; }

// Enables are applied before disables, so a command named in both lists of one row would end
// disabled.
void EnterState(CommandStates& states, WindowState state) {
  const WindowStateRule& rule = Rule(state);
  for (Command c : rule.Enables) states.Enable(c);
  for (Command c : rule.Disables) states.Enable(c, false);
}

// Any one of the three Running flags is enough to refuse a data- or fit-changing command.
bool ComputationRunning(const Workbench& wb) { return wb.fit.Running || wb.bootstrap.Running || wb.ranking.Running; }

bool RunCommand(Workbench& wb, CommandEffect effect, const std::function<void()>& command) {
  // Shows commands always run, even mid-computation. The return value tells only whether the
  // command was started, not whether it succeeded.
  if (effect != CommandEffect::Shows && ComputationRunning(wb)) return false;
  command();
  return true;
}

}  // namespace kalvemir
