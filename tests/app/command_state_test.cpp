// The table of window states against every command, and the guard that refuses a command
// that would change the data or the fit while a fit runs.
#include "app/command_state.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/fit_command.h"
#include "app/history_edit.h"
#include "app/workbench_fixture.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

// The commands each state enables and disables, by control name; every other command
// keeps its state.
struct StateRow {
  // The state the row describes; the test looks it up with Rule(state).Name for failure messages.
  WindowState state;
  // Space-separated control names, as CommandName returns them, that EnterState must switch on; an
  // empty string names none.
  const char* enables;
  const char* disables;
};

// The Empty row's disable list. Cleared and TooFewValues spell theirs out separately because they
// differ from it: Cleared disables more commands, and TooFewValues leaves cmdDataClear out.
constexpr const char* kNothingToWorkOn =
    "cmdBootstrap cmdEVA cmdRefresh cmdDataClear Chart FunctionType Penalty Distribution History TimeSeries vsbGrid";
// Busy disables exactly this list and Idle enables exactly the same list, so a computation that
// ends restores every command it switched off.
constexpr const char* kBusy =
    "Chart FunctionType Penalty Distribution fraBandwidth fraCumulativeBandwidth cmdBootstrap cmdEVA cmdRefresh "
    "cmdDataClear fraBootstrap fraEVA";

// The test checks that there are as many rows as kWindowStateCount, not that each state appears
// exactly once.
const StateRow kRows[] = {
    {WindowState::Empty, "cmdDataPaste cmdQuit Help", kNothingToWorkOn},
    {WindowState::Cleared, "cmdDataPaste cmdQuit Help",
     "cmdBootstrap cmdEVA cmdRefresh cmdDataClear Chart FunctionType Penalty Distribution History TimeSeries "
     "vsbGrid Histogram KernelDensity EDF PDF CDF PPplot QQplot Bootstrap cmdUseExceedanceData cmdUsePeriodData"},
    {WindowState::TooFewValues, "cmdDataPaste cmdQuit Help cmdDataClear",
     "cmdBootstrap cmdEVA cmdRefresh Chart FunctionType Penalty Distribution History TimeSeries vsbGrid"},
    {WindowState::Described, "Histogram KernelDensity EDF", ""},
    {WindowState::Loaded,
     "cmdBootstrap cmdEVA cmdDataClear cmdQuit Chart FunctionType Penalty Distribution History TimeSeries vsbGrid",
     "cmdDataPaste"},
    {WindowState::Busy, "", kBusy},
    {WindowState::Idle, kBusy, ""},
    {WindowState::Fitted, "PDF CDF PPplot QQplot", ""},
    {WindowState::FitCleared, "", "PDF CDF PPplot QQplot"},
    {WindowState::ChartShown, "cmdRefresh", ""},
    {WindowState::Replaced, "", "PDF CDF PPplot QQplot Bootstrap"},
    {WindowState::Restored, "", "PDF CDF PPplot QQplot Bootstrap cmdUseExceedanceData cmdUsePeriodData"},
    {WindowState::ExceedancesHighlighted, "cmdUseExceedanceData", "cmdUsePeriodData"},
    {WindowState::PeriodsHighlighted, "cmdUsePeriodData", "cmdUseExceedanceData"},
    {WindowState::ExceedanceReplaceWithdrawn, "", "cmdUseExceedanceData"},
    {WindowState::PeriodReplaceWithdrawn, "", "cmdUsePeriodData"},
    {WindowState::BootstrapRunning, "", "cmdBootstrapStart"},
    {WindowState::BootstrapEnded, "cmdBootstrapStart", ""},
    {WindowState::Bootstrapped, "Bootstrap", ""},
};

// Splits a list on whitespace through an istringstream. An empty list gives an empty set, and a
// repeated name collapses into one entry.
std::set<std::string> Names(const char* list) {
  std::set<std::string> names;
  std::istringstream words(list);
  for (std::string w; words >> w;) names.insert(w);
  return names;
}

// Each row is applied twice, once to a state with every command off and once with every command
// on, so a command the row does not name must come out as it went in. For example, the Described
// row starting all off gives only Histogram, KernelDensity and EDF enabled, and starting all on
// leaves everything enabled.
TEST(WindowStateTable, EveryStateSetsExactlyItsCommands) {
  // A new state with no row, or an extra row, fails here before any command is checked.
  ASSERT_EQ(std::size(kRows), static_cast<std::size_t>(kWindowStateCount));
  for (const StateRow& row : kRows) {
    const std::set<std::string> enables = Names(row.enables);
    const std::set<std::string> disables = Names(row.disables);
    const std::string state(Rule(row.state).Name);
    for (bool before : {false, true}) {
      CommandStates states;
      states.Enabled.fill(before);
      EnterState(states, row.state);
      for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        const std::string name(CommandName(command));
        bool expected = before;
        if (enables.count(name) != 0) expected = true;
        // Disables are applied after enables, so a name listed in both is expected to end up
        // disabled.
        if (disables.count(name) != 0) expected = false;
        EXPECT_EQ(states.IsEnabled(command), expected) << state << ": " << name << (before ? " (was on)" : " (was off)");
      }
    }
    // Every name in the row is a command.
    for (const std::set<std::string>* names : {&enables, &disables}) {
      for (const std::string& name : *names) {
        bool known = false;
        // This is a linear search over every command, comparing CommandName with the row's name.
        for (int i = 0; i < kCommandCount; ++i) known = known || CommandName(static_cast<Command>(i)) == name;
        EXPECT_TRUE(known) << state << ": " << name;
      }
    }
  }
}

// Every command not listed here must start disabled, so a newly added command is expected off at
// start-up unless it is added to this list.
TEST(WindowStateTable, StartUpIsTheDesignDefaultsInTheEmptyState) {
  const CommandStates s = CommandStates::AtStartUp();
  const std::set<std::string> enabled = Names(
      "cmdDataPaste cmdQuit Help Density Histogram KernelDensity Cumulative EDF KernelCumulative QQdata QQcentiles "
      "VarMean Centiles KurtSkew CDFfit QFfit CramerVonMises AndersonDarling KolmogorovSmirnov fraBandwidth "
      "fraCumulativeBandwidth cmdBootstrapStart fraBootstrap fraEVA FitAllAndRank");
  for (int i = 0; i < kCommandCount; ++i) {
    const std::string name(CommandName(static_cast<Command>(i)));
    EXPECT_EQ(s.IsEnabled(static_cast<Command>(i)), enabled.count(name) != 0) << name;
  }
}

// --- The guard ------------------------------------------------------------------------------

// Everything a refused command could have changed, as text.
std::string Snapshot(const Workbench& wb) {
  // Panel cells marked Amber get a "*", and hidden parameters get a "-", so changes to those flags
  // also change the text. Any difference in the listed fields makes two snapshots compare unequal.
  std::ostringstream out;
  for (const auto& column : wb.panel.Cells) {
    for (const ResultCell& cell : column) out << cell.Text << (cell.Amber ? "*" : "") << '|';
  }
  out << wb.panel.SampleSize.Text << '|' << wb.panel.Iterations.Text << '|' << wb.panel.Penalty.Text << '|'
      << wb.panel.Reliability.Text << '|';
  for (const ParameterCell& p : wb.panel.Parameters) out << p.Label << '=' << p.Text << (p.Visible ? "" : "-") << '|';
  for (double v : wb.dataset.Data) out << v << ',';
  out << wb.dataset.SampleSize << '|' << wb.dataset.GridShown << '|' << wb.stats.Available << '|' << wb.stats.Mean;
  for (bool e : wb.commands.Enabled) out << e;
  for (bool c : wb.commands.Checked) out << c;
  for (bool c : wb.commands.DistributionChecked) out << c;
  for (double p : wb.fit.Parameters) out << p << ',';
  out << wb.history.Rows.size() << '|' << wb.history.Exists << '|' << wb.DiscreteWarned;
  return out.str();
}

// Every guard test starts with the "precip" sample pasted, so a fit has data to work on.
class GuardTest : public WorkbenchTest {
 protected:
  GuardTest() { PasteText(ReadSample("precip")); }
};

TEST_F(GuardTest, ASecondFitAPasteOrAClearDuringAFitIsRefusedAndChangesNothing) {
  // This differs from the pasted sample, and a successful paste empties the clipboard. A paste
  // that slipped through would therefore show in both the snapshot and the clipboard check.
  const std::string other_data = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n";
  std::vector<bool> ran;
  bool unchanged = false;
  // The hook acts only on the second process-events call, which comes while FitCommand at the end
  // of this setup is still running. The commands below are therefore tried in the middle of a fit.
  host.on_process_events = [&] {
    if (host.process_events_calls != 2) return;
    host.clipboard = other_data;
    // A Clear that was wrongly let through would get its confirmation answered and go on to clear
    // the data, instead of stopping at the question.
    host.answers = {true};  // Clear would be answered Yes
    // A refused command must also show no message, so the message count is part of the comparison.
    const std::size_t messages = host.messages.size();
    const std::string before = Snapshot(wb);
    ran.push_back(RunCommand(wb, CommandEffect::ChangesFit, [&] { FitCommand(wb, DistributionId::Logistic); }));
    ran.push_back(RunCommand(wb, CommandEffect::ChangesFit, [&] { FitCommand(wb, DistributionId::Normal); }));
    ran.push_back(RunCommand(wb, CommandEffect::ChangesData, [&] { Paste(wb); }));
    ran.push_back(RunCommand(wb, CommandEffect::ChangesData, [&] { Clear(wb); }));
    // The comparison is made before ShowHistory runs, so the allowed command cannot hide a change
    // made by a refused one.
    unchanged = Snapshot(wb) == before && host.messages.size() == messages && host.clipboard == other_data;
    // Showing the history is allowed meanwhile.
    ran.push_back(RunCommand(wb, CommandEffect::Shows, [&] { ShowHistory(wb); }));
  };
  FitCommand(wb, DistributionId::Normal);
  // The two fits, the paste and the clear are refused, and only ShowHistory runs.
  EXPECT_EQ(ran, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(unchanged);
  EXPECT_TRUE(wb.history.Visible);

  // The fit itself completed as usual, and once it has, the same commands run.
  EXPECT_TRUE(wb.commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Normal)]);
  // A single history row shows that neither refused fit added one.
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].Distribution, "normal");
  // The hook is removed so the fit below runs without trying the commands again.
  host.on_process_events = nullptr;
  EXPECT_TRUE(RunCommand(wb, CommandEffect::ChangesFit, [&] { FitCommand(wb, DistributionId::Logistic); }));
  EXPECT_EQ(wb.history.Rows.size(), 2u);
}

// Once the fixture's paste has finished, RunCommand runs the action and returns true for each of
// the three effects.
TEST_F(GuardTest, WithoutARunningComputationEveryCommandRuns) {
  EXPECT_FALSE(ComputationRunning(wb));
  int runs = 0;
  for (CommandEffect effect : {CommandEffect::Shows, CommandEffect::ChangesData, CommandEffect::ChangesFit}) {
    EXPECT_TRUE(RunCommand(wb, effect, [&] { ++runs; }));
  }
  EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace kalvemir::test
