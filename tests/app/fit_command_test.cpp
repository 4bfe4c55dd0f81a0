// The fit command: refusals, the panel it prepares, the busy state while the search runs,
// expected counts, reliability and amber warnings, the failure paths and the history row.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/clear_results.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/workbench_fixture.h"
#include "distributions/distribution_functions.h"
#include "distributions/distribution_test_support.h"
#include "fit/fit_settings.h"
#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/rounding.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

using Id = DistributionId;
using P = Parameter;
using Row = StatisticRow;

// This is the Error text of the failure paths. Several tests also check that a path does not show
// it.
constexpr const char* kUnexpectedError = "Sorry. Unexpected error";

// Reads the menu tick of one distribution, indexed by the numeric value of its id.
bool Checked(const Workbench& wb, Id id) { return wb.commands.DistributionChecked[static_cast<std::size_t>(id)]; }
// Counts the ticks over the whole distribution menu. After a fit that succeeds, exactly the fitted
// distribution is expected to be ticked.
int CheckedCount(const Workbench& wb) {
  int count = 0;
  for (bool c : wb.commands.DistributionChecked) count += c ? 1 : 0;
  return count;
}
const ResultCell& Fitted(const Workbench& wb, Row row) { return wb.panel.Cell(ResultColumn::Fitted, row); }
// True when any recorded message has exactly this text, whatever its icon or its place in the
// list.
bool HasMessage(const FakeHost& host, const std::string& text) {
  for (const RecordedMessage& m : host.messages) {
    if (m.Text == text) return true;
  }
  return false;
}

// Values whose mean is exactly 0: each pair cancels in the running sum of x / n.
std::vector<double> ZeroMeanValues() {
  std::vector<double> v;
  for (int i = 0; i < 5; ++i) {
    for (double x : {-3.0, 3.0, -1.0, 1.0}) v.push_back(x);
  }
  return v;
}

class FitCommandTest : public WorkbenchTest {
 protected:
  // Reads the named sample file and pastes its text.
  void PasteSample(const std::string& name) { PasteText(ReadSample(name)); }
};

// --- Refusals ---------------------------------------------------------------------------

struct Refusal {
  Id Distribution;
  const char* Text;
};

class AndersonDarlingRefusalTest : public FitCommandTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AndersonDarlingRefusalTest, ShowsTheTwoLinesAndLeavesThePreviousFitInPlace) {
  // A normal fit comes first, so the refusal can be shown to leave that fit's tick, panel and
  // history in place.
  PasteSample("precip");
  FitCommand(wb, Id::Normal);
  ASSERT_TRUE(Checked(wb, Id::Normal));
  // The penalty is switched to Anderson-Darling after the normal fit, which is accepted with the
  // default penalty.
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  const ResultsPanel panel_before = wb.panel;
  const std::size_t rows_before = wb.history.Rows.size();
  host.messages.clear();

  FitCommand(wb, GetParam().Distribution);

  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text, GetParam().Text);
  EXPECT_TRUE(Checked(wb, Id::Normal));
  EXPECT_EQ(CheckedCount(wb), 1);
  EXPECT_EQ(wb.panel.Cell(ResultColumn::Fitted, Row::Mean).Text, panel_before.Cell(ResultColumn::Fitted, Row::Mean).Text);
  EXPECT_EQ(wb.panel.Iterations.Text, panel_before.Iterations.Text);
  // The first parameter box keeps the normal fit's label.
  EXPECT_EQ(wb.panel.Parameters[0].Label, "m ");
  EXPECT_EQ(wb.history.Rows.size(), rows_before);
}

// The thirteen distributions that refuse Anderson-Darling, each named after its Stem. The first
// seven break the message line after "cannot", the rest after "cannot be".
INSTANTIATE_TEST_SUITE_P(
    ThirteenDistributions, AndersonDarlingRefusalTest,
    ::testing::Values(
        Refusal{Id::Exponential, "Anderson-Darling penalty function cannot\nbe used with exponential distribution."},
        Refusal{Id::Beta1, "Anderson-Darling penalty function cannot\nbe used with beta-I distribution."},
        Refusal{Id::ChiSquared, "Anderson-Darling penalty function cannot\nbe used with chi-squared distribution."},
        Refusal{Id::Frechet, "Anderson-Darling penalty function cannot\nbe used with Fr\xC3\xA9" "chet distribution."},
        Refusal{Id::Burr12, "Anderson-Darling penalty function cannot\nbe used with Burr-XII distribution."},
        Refusal{Id::Hosking, "Anderson-Darling penalty function cannot\nbe used with Hosking distribution."},
        Refusal{Id::Fisher, "Anderson-Darling penalty function cannot\nbe used with Fisher distribution."},
        Refusal{Id::Qexponential, "Anderson-Darling penalty function cannot be\nused with q-exponential distribution."},
        Refusal{Id::Uniform, "Anderson-Darling penalty function cannot be\nused with uniform distribution."},
        Refusal{Id::Triangular, "Anderson-Darling penalty function cannot be\nused with triangular distribution."},
        Refusal{Id::GeneralisedPareto,
                "Anderson-Darling penalty function cannot be\nused with generalised Pareto distribution."},
        Refusal{Id::GEV,
                "Anderson-Darling penalty function cannot be\nused with generalised extreme value distribution."},
        Refusal{Id::Weibull3, "Anderson-Darling penalty function cannot be\nused with Weibull-III distribution."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(Info(info.param.Distribution).Stem); });

TEST_F(FitCommandTest, TheSevenOtherDistributionsAcceptAndersonDarling) {
  PasteSample("rivers");
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  for (Id id : {Id::Normal, Id::Logistic, Id::Lognormal, Id::Gamma, Id::AsymmetricLaplace, Id::Paralogistic,
                Id::Pareto3}) {
    host.messages.clear();
    FitCommand(wb, id);
    // rfind with position 0 only looks for a match at the start. npos means no message begins with
    // "Anderson-Darling".
    for (const RecordedMessage& m : host.messages) EXPECT_EQ(m.Text.rfind("Anderson-Darling", 0), std::string::npos);
  }
}

TEST_F(FitCommandTest, ANegativeMeanRefusesLognormalAndGammaOnly) {
  std::vector<double> values;
  // -0.5 i^2 for i = 1..30 runs from -0.5 to -450, all negative, so the mean is negative.
  for (int i = 1; i <= 30; ++i) values.push_back(-0.5 * i * i);
  PasteValues(values);
  ASSERT_LT(wb.stats.Mean, 0.0);
  host.messages.clear();
  FitCommand(wb, Id::Lognormal);
  FitCommand(wb, Id::Gamma);
  // Each refusal adds one Information message. Neither ticks anything nor adds a history row, and
  // the normal fit is still accepted afterwards.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].Text, "Calculated mean is negative.\nCannot fit lognormal distribution");
  EXPECT_EQ(host.messages[1].Text, "Calculated mean is negative.\nCannot fit gamma distribution");
  EXPECT_EQ(host.messages[1].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(CheckedCount(wb), 0);
  EXPECT_TRUE(wb.history.Rows.empty());
  FitCommand(wb, Id::Normal);
  EXPECT_TRUE(Checked(wb, Id::Normal));
}

TEST_F(FitCommandTest, WithoutStatisticsNothingHappens) {
  // Twenty-five equal values leave no statistics. The fit command then returns without a message,
  // a tick or an iteration count.
  std::vector<double> same(25, 4.0);
  PasteValues(same);  // "All values identical!"
  ASSERT_FALSE(wb.stats.Available);
  host.messages.clear();
  FitCommand(wb, Id::Normal);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(CheckedCount(wb), 0);
  EXPECT_EQ(wb.panel.Iterations.Text, "");
}

// --- The main path ----------------------------------------------------------------------

TEST_F(FitCommandTest, ANormalFitFillsThePanelTheBinsAndTheHistory) {
  PasteSample("precip");
  host.messages.clear();
  FitCommand(wb, Id::Normal);
  EXPECT_TRUE(host.messages.empty());

  EXPECT_TRUE(Checked(wb, Id::Normal));
  EXPECT_EQ(CheckedCount(wb), 1);
  const double mu = Value(wb.fit.Parameters, P::Mu);
  const double sigma = Value(wb.fit.Parameters, P::Sigma);
  EXPECT_EQ(wb.panel.Parameters[0].Text, NumberText(RoundToThreeFigures(mu)));
  EXPECT_EQ(wb.panel.Parameters[1].Text, NumberText(RoundToThreeFigures(sigma)));
  EXPECT_EQ(Fitted(wb, Row::Mean).Text, NumberText(RoundToThreeFigures(mu)));
  // The fitted normal kurtosis is always 3.
  EXPECT_EQ(Fitted(wb, Row::Kurtosis).Text, "3");
  EXPECT_NE(wb.panel.Iterations.Text, "");
  // The iteration box holds only digits.
  EXPECT_EQ(wb.panel.Iterations.Text.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_NE(wb.panel.Penalty.Text, "");

  // Expected counts: n (F(upper edge) - F(lower edge)) with the fitted normal CDF.
  const Statistics& s = wb.stats;
  ASSERT_EQ(wb.fit.BinExpected.size(), static_cast<std::size_t>(s.BinCount));
  double chi_squared = 0.0;
  for (int j = 1; j <= s.BinCount; ++j) {
    DistributionContext ctx;
    // Bin j spans BinStart + (j - 1) BinWidth to BinStart + j BinWidth. Its expected count is n
    // times the CDF difference across it.
    const double lower = NormalCDF(ctx, s.BinStart + (j - 1) * s.BinWidth, mu, sigma);
    const double upper = NormalCDF(ctx, s.BinStart + j * s.BinWidth, mu, sigma);
    const double expected = wb.dataset.SampleSize * (upper - lower);
    EXPECT_DOUBLE_EQ(wb.fit.BinExpected[static_cast<std::size_t>(j - 1)], expected) << "bin " << j;
    // Bins whose expected count is not positive add nothing to the chi-squared sum.
    if (expected > 0) chi_squared += (s.BinCounts[static_cast<std::size_t>(j - 1)] - expected) *
                                     (s.BinCounts[static_cast<std::size_t>(j - 1)] - expected) / expected;
  }
  EXPECT_DOUBLE_EQ(wb.fit.ChiSquared, chi_squared);
  // Two fitted parameters, mu and sigma, leave BinCount - 2 degrees of freedom.
  EXPECT_EQ(wb.fit.DegreesOfFreedom, s.BinCount - 2);
  DistributionContext ctx;
  // Reliability is the chi-squared upper tail in per cent, using the CDF with location 0 and scale
  // 1. For example, a tail of 0.3 shows as 30.
  const double reliability = 100.0 * (1.0 - ChiSquaredCDF(ctx, chi_squared, 0.0, 1.0, s.BinCount - 2));
  // Requires at least 0.01 %, so the box holds a number rather than "n/a".
  ASSERT_GE(reliability, 0.01);
  EXPECT_EQ(wb.panel.Reliability.Text, NumberText(RoundToThreeFigures(reliability)));
  // The box turns amber exactly when reliability is below 5 %.
  EXPECT_EQ(wb.panel.Reliability.Amber, reliability < 5.0);

  // Commands back on, chart items for a fit enabled, one history row.
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Distribution));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Clear));
  for (Command c : {Command::PDF, Command::CDF, Command::PPplot, Command::QQplot}) {
    EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  const HistoryRow& row = wb.history.Rows[0];
  EXPECT_EQ(row.Distribution, "normal");
  EXPECT_EQ(row.Function, "CDF");
  EXPECT_EQ(row.PenaltyKind, "C-vM");
  // The history row copies the panel's texts and amber flags. The defaults here are the CDF
  // function and the C-vM penalty.
  EXPECT_EQ(row.Iterations.Text, wb.panel.Iterations.Text);
  EXPECT_EQ(row.Reliability.Text, wb.panel.Reliability.Text);
  EXPECT_EQ(row.Fitted[static_cast<std::size_t>(Row::Centile99)].Text, Fitted(wb, Row::Centile99).Text);
  EXPECT_EQ(row.Fitted[static_cast<std::size_t>(Row::Centile99)].Amber, Fitted(wb, Row::Centile99).Amber);
}

TEST_F(FitCommandTest, AnotherFitClearsThePreviousOneFirst) {
  PasteSample("rivers");
  FitCommand(wb, Id::Exponential);
  ASSERT_NE(Fitted(wb, Row::Xmin).Text, "");
  FitCommand(wb, Id::Normal);
  EXPECT_EQ(Fitted(wb, Row::Xmin).Text, "");  // the normal fit writes no bound
  EXPECT_FALSE(Checked(wb, Id::Exponential));
  EXPECT_TRUE(Checked(wb, Id::Normal));
  // The exponential fit had shown a third parameter box. The normal fit has two parameters, so
  // that box is hidden again.
  EXPECT_FALSE(wb.panel.Parameters[2].Visible);
  EXPECT_EQ(wb.history.Rows.size(), 2u);
}

struct Labels {
  // Captions lists the label of each visible box in order, and Greek gives a flag for each
  // caption.
  Id Distribution;
  std::vector<std::string> Captions;
  std::vector<bool> Greek;
};

class ParameterLabelTest : public FitCommandTest, public ::testing::WithParamInterface<Labels> {};

TEST_P(ParameterLabelTest, TheBoxesAreLabelledShownAndTheRestHidden) {
  PasteSample("rivers");
  FitCommand(wb, GetParam().Distribution);
  const std::vector<std::string>& captions = GetParam().Captions;
  // There are four boxes. Those past the distribution's captions must be hidden, unlabelled and
  // empty.
  for (std::size_t box = 0; box < 4; ++box) {
    const ParameterCell& cell = wb.panel.Parameters[box];
    if (box < captions.size()) {
      EXPECT_TRUE(cell.Visible) << box;
      EXPECT_EQ(cell.Label, captions[box]);
      EXPECT_EQ(cell.Greek, GetParam().Greek[box]) << cell.Label;
    } else {
      EXPECT_FALSE(cell.Visible) << box;
      EXPECT_EQ(cell.Label, "");
      EXPECT_EQ(cell.Text, "");
    }
  }
}

// Eight distributions with two to four parameters. Only the triangular labels have no trailing
// space.
INSTANTIATE_TEST_SUITE_P(
    Captions, ParameterLabelTest,
    ::testing::Values(Labels{Id::Normal, {"m ", "s "}, {true, true}},
                      Labels{Id::Gamma, {"b ", "k "}, {true, false}},
                      Labels{Id::ChiSquared, {"a ", "b ", "f "}, {true, true, false}},
                      Labels{Id::Fisher, {"a ", "b ", "f1 ", "f2 "}, {true, true, false, false}},
                      Labels{Id::Beta1, {"d1 ", "d2 "}, {true, true}},
                      Labels{Id::Qexponential, {"q ", "l "}, {false, true}},
                      Labels{Id::Triangular, {"Xmin", "Xmode", "Xmax"}, {false, false, false}},
                      Labels{Id::Hosking, {"a ", "b ", "d1 ", "d2 "}, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<Labels>& info) { return std::string(Info(info.param.Distribution).Stem); });

TEST_F(FitCommandTest, BetaOneCountsFourParametersForTheDegreesOfFreedom) {
  PasteSample("precip");
  FitCommand(wb, Id::Beta1);
  // Beta-I counts four parameters, so its degrees of freedom are BinCount - 4.
  EXPECT_EQ(wb.fit.DegreesOfFreedom, wb.stats.BinCount - 4);
  // Its fixed range is the histogram range, shown as the bounds.
  EXPECT_EQ(Value(wb.fit.Parameters, P::Xmin), wb.stats.BinStart);
  EXPECT_EQ(Value(wb.fit.Parameters, P::Xmax), wb.stats.BinEnd);
  EXPECT_EQ(Fitted(wb, Row::Xmin).Text, NumberText(RoundToThreeFigures(wb.stats.BinStart)));
}

// --- While the search runs ----------------------------------------------------------------

class ScriptedHost : public FakeHost {
 public:
  // After the base handling, runs the test's hook. This lets a test look at or change the
  // workbench at each point where the fit lets events through.
  void ProcessEvents() override {
    FakeHost::ProcessEvents();
    if (on_events) on_events();
  }
  std::function<void()> on_events;
};

class RunningFitTest : public ::testing::Test {
 protected:
  // Builds the workbench on ScriptedHost, starts it up and pastes the precip sample through the
  // clipboard.
  RunningFitTest() : wb(host) {
    StartUp(wb);
    host.clipboard = ReadSample("precip");
    Paste(wb);
  }
  // host is declared before wb. Members are built in declaration order, so host exists when
  // wb(host) is constructed.
  ScriptedHost host;
  Workbench wb;
};

TEST_F(RunningFitTest, TheWindowIsBusyAndShowsProgressOncePerIteration) {
  std::vector<std::string> shown;
  // At every event point the fit must be running, with the fit, penalty, clear and bootstrap
  // commands greyed out.
  host.on_events = [&] {
    EXPECT_TRUE(wb.fit.Running);
    EXPECT_FALSE(wb.commands.IsEnabled(Command::Distribution));
    EXPECT_FALSE(wb.commands.IsEnabled(Command::Penalty));
    EXPECT_FALSE(wb.commands.IsEnabled(Command::Clear));
    EXPECT_FALSE(wb.commands.IsEnabled(Command::BootstrapFrame));
    shown.push_back(wb.panel.Iterations.Text);
    // The penalty box must equal its own value rounded to four figures, so it shows at most four
    // significant figures.
    EXPECT_EQ(wb.panel.Penalty.Text, NumberText(RoundToFourFigures(ReadLeadingNumber(wb.panel.Penalty.Text).Value)));
  };
  FitCommand(wb, Id::Normal);
  EXPECT_FALSE(wb.fit.Running);
  const int iterations = static_cast<int>(ReadLeadingNumber(wb.panel.Iterations.Text).Value);
  // There is one event point per iteration, and the iteration box reads 1, 2, 3, ... in turn.
  ASSERT_EQ(static_cast<int>(shown.size()), iterations);
  for (int i = 0; i < iterations; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)], std::to_string(i + 1));
}

TEST_F(RunningFitTest, AQuitConfirmedDuringTheFitStopsItAtTheNextEventPoint) {
  host.on_events = [&] {
    // A quit confirmed at the third event point stops the fit there.
    if (host.process_events_calls == 3) wb.QuitRequested = true;
  };
  FitCommand(wb, Id::Normal);
  // Exactly three event points ran. The box shows 3 and there is no history row or fitted value;
  // any message shown is not the unexpected error.
  EXPECT_EQ(host.process_events_calls, 3);
  EXPECT_FALSE(wb.fit.Running);
  EXPECT_EQ(wb.panel.Iterations.Text, "3");
  EXPECT_TRUE(wb.history.Rows.empty());
  EXPECT_EQ(Fitted(wb, Row::Mean).Text, "");
  EXPECT_TRUE(host.messages.empty() || host.messages.back().Text != kUnexpectedError);
}

// --- Failures -----------------------------------------------------------------------------

TEST_F(FitCommandTest, AZeroMeanKeepsTheNormalLocationAtZeroWithoutAnError) {
  PasteValues(ZeroMeanValues());
  // The mean is exactly zero, the start location that the normal fit must keep.
  ASSERT_EQ(wb.stats.Mean, 0.0);
  host.messages.clear();
  FitCommand(wb, Id::Normal);
  EXPECT_FALSE(HasMessage(host, kUnexpectedError));
  EXPECT_EQ(Value(wb.fit.Parameters, P::Mu), 0.0);
  EXPECT_EQ(Fitted(wb, Row::Mean).Text, "0");
  EXPECT_TRUE(Checked(wb, Id::Normal));
  EXPECT_EQ(wb.history.Rows.size(), 1u);
}

TEST_F(FitCommandTest, AStartValueThatCannotBeComputedLeavesNoFit) {
  PasteValues(ZeroMeanValues());
  FitCommand(wb, Id::Normal);
  // The zero-mean normal fit's parameters are kept, to show that the failed lognormal fit does not
  // touch them.
  const ParameterValues before = wb.fit.Parameters;
  host.messages.clear();

  FitCommand(wb, Id::Lognormal);  // ln(0) in the start values

  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  EXPECT_EQ(host.messages[0].Text, kUnexpectedError);
  EXPECT_EQ(CheckedCount(wb), 0);
  EXPECT_EQ(wb.panel.Iterations.Text, "");
  EXPECT_EQ(wb.panel.Penalty.Text, "");
  EXPECT_EQ(wb.panel.Reliability.Text, "");
  EXPECT_EQ(Fitted(wb, Row::Median).Text, "");
  // The failed start leaves the earlier parameters, leaves the history with only the normal row,
  // and keeps the PDF item off.
  EXPECT_EQ(wb.fit.Parameters, before);
  EXPECT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Distribution));
  EXPECT_FALSE(wb.commands.IsEnabled(Command::PDF));
}

TEST_F(FitCommandTest, AFailureOfTheFirstPenaltyIsTreatedAsAFailedStart) {
  // 0, 1, ..., 19: the lognormal CDF of the start is exactly 0 at the value 0, where the
  // Anderson-Darling weight divides by zero.
  std::vector<double> values;
  // The values 0, 1, ..., 19. The zero makes the first penalty fail.
  for (int i = 0; i < 20; ++i) values.push_back(i);
  PasteValues(values);
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  host.messages.clear();
  FitCommand(wb, Id::Lognormal);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, kUnexpectedError);
  EXPECT_FALSE(Checked(wb, Id::Lognormal));
  EXPECT_EQ(wb.panel.Iterations.Text, "");
  EXPECT_EQ(wb.panel.Reliability.Text, "");
  EXPECT_TRUE(wb.history.Rows.empty());
  EXPECT_EQ(Value(wb.fit.Parameters, P::Alpha), 0.0);  // as in a fresh window
  EXPECT_EQ(Value(wb.fit.Parameters, P::Beta), 0.0);
}

TEST_F(FitCommandTest, AFailureInTheInitialSimplexStillCompletesTheCommand) {
  // Lake Huron's levels lie far from 0 in a narrow band: the start itself is fine, but
  // the second vertex moves the location by about 14 %, the normal CDF rounds to 0 at every
  // value, and the Anderson-Darling weight divides by zero. The best point is the start.
  PasteSample("LakeHuron");
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  host.messages.clear();
  FitCommand(wb, Id::Normal);
  EXPECT_TRUE(HasMessage(host, kUnexpectedError));
  EXPECT_TRUE(Checked(wb, Id::Normal));
  EXPECT_EQ(wb.panel.Iterations.Text, "");
  // The best point is the start, so mu and sigma equal the sample mean and standard deviation
  // exactly.
  EXPECT_EQ(Value(wb.fit.Parameters, P::Mu), wb.stats.Mean);
  EXPECT_EQ(Value(wb.fit.Parameters, P::Sigma), wb.stats.StdDev);
  // Reliability is still computed from the start point, and the history row records the A-D
  // penalty.
  EXPECT_NE(wb.panel.Reliability.Text, "");
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].PenaltyKind, "A-D");
}

TEST_F(FitCommandTest, AFailureInTheKeyValuesKeepsWhatWasWrittenBeforeIt) {
  // The Hosking fit of the waiting times ends with both shapes negative; its density then
  // fails in the moment integral. Hosking writes bounds, parameters and quantiles first.
  PasteSample("faithful_waiting");
  host.messages.clear();
  FitCommand(wb, Id::Hosking);
  ASSERT_TRUE(HasMessage(host, kUnexpectedError));
  EXPECT_EQ(host.messages.back().Icon, RecordedMessage::Kind::Error);
  ASSERT_LT(Value(wb.fit.Parameters, P::Delta1), 0.0);
  ASSERT_LT(Value(wb.fit.Parameters, P::Delta2), 0.0);
  EXPECT_NE(Fitted(wb, Row::Xmin).Text, "");
  EXPECT_NE(wb.panel.Parameters[3].Text, "");
  EXPECT_NE(Fitted(wb, Row::Centile99).Text, "");
  // The moment rows stay empty because the failure happened while they were being computed.
  for (Row row : {Row::Mean, Row::StdDev, Row::Variance, Row::Skewness, Row::Kurtosis}) {
    EXPECT_EQ(Fitted(wb, row).Text, "") << StatisticRowLabel(row);
  }
  // The command goes on: reliability, warnings and the history row.
  EXPECT_TRUE(Checked(wb, Id::Hosking));
  EXPECT_NE(wb.panel.Reliability.Text, "");
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].Distribution, "Hosking");
  EXPECT_EQ(wb.history.Rows[0].Fitted[static_cast<std::size_t>(Row::Mean)].Text, "");
}

TEST_F(FitCommandTest, TheIterationBoxTurnsAmberAtTheCapAndTheFitIsStillReported) {
  PasteSample("Nile");
  FitCommand(wb, Id::Qexponential);
  // 500 iterations is the cap. Reaching it turns the box and the history row amber, but the fit is
  // still reported.
  EXPECT_EQ(wb.panel.Iterations.Text, "500");
  EXPECT_TRUE(wb.panel.Iterations.Amber);
  EXPECT_NE(Fitted(wb, Row::Median).Text, "");
  EXPECT_NE(wb.panel.Parameters[0].Text, "");
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_TRUE(wb.history.Rows[0].Iterations.Amber);
  // The next fit starts white again.
  FitCommand(wb, Id::Normal);
  EXPECT_FALSE(wb.panel.Iterations.Amber);
}

TEST_F(FitCommandTest, TheGammaClampKeepsTheFittedMeanWithinTenPerCentOfTheSampleMean) {
  // The rivers' long right tail pulls a gamma fit's mean below the sample mean: the clamp
  // holds it at 0.9 times the sample mean.
  PasteSample("rivers");
  FitCommand(wb, Id::Gamma);
  const double m = wb.stats.Mean;
  // The gamma mean is Kay times Beta. The bounds allow 1e-12 relative slack around 0.9 and 1.1
  // times the sample mean.
  const double fitted_mean = Value(wb.fit.Parameters, P::Kay) * Value(wb.fit.Parameters, P::Beta);
  EXPECT_GE(fitted_mean, 0.9 * m * (1 - 1e-12));
  EXPECT_LE(fitted_mean, 1.1 * m * (1 + 1e-12));
  // The rivers' fit sits at the lower clamp, 0.9 times the sample mean.
  EXPECT_NEAR(fitted_mean, 0.9 * m, 1e-9 * m);
}

TEST_F(FitCommandTest, TheLognormalQuantilesOfTheRiversLieInsideTheSupport) {
  // From the data mean the secant search for the 1st centile overshoots below 0, where the
  // lognormal CDF is flat; brought back inside, every fitted quantile is exp(Alpha + Beta z)
  // to its three figures, and the 1st centile is no longer far from the calculated one.
  PasteSample("rivers");
  FitCommand(wb, Id::Lognormal);
  ASSERT_TRUE(Checked(wb, Id::Lognormal));
  const double alpha = Value(wb.fit.Parameters, P::Alpha);
  const double beta = Value(wb.fit.Parameters, P::Beta);
  const Row rows[] = {Row::Centile1, Row::Quartile1, Row::Median, Row::Quartile3, Row::Centile99};
  // The row count must match the table size, so each fitted quantile is paired with one standard
  // normal quantile.
  static_assert(std::size(rows) == std::size(kStandardNormalQuantiles));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // z.value is the standard normal quantile, and z.x is the probability shown in the failure
    // message.
    const ReferencePoint& z = kStandardNormalQuantiles[i];
    const double exact = std::exp(alpha + beta * z.value);
    EXPECT_EQ(Fitted(wb, rows[i]).Text, NumberText(RoundToThreeFigures(exact))) << "F = " << z.x;
  }
  // The 1st centile must be positive, inside the lognormal support, and not amber against the
  // calculated one.
  EXPECT_GT(ReadLeadingNumber(Fitted(wb, Row::Centile1).Text).Value, 0.0);
  EXPECT_FALSE(Fitted(wb, Row::Centile1).Amber);
}

// --- A fit that cannot have produced the data --------------------------------------------

// The bins holding values to which the fit gives no expected count.
int ImpossibleBins(const Workbench& wb) {
  int count = 0;
  for (int j = 0; j < wb.stats.BinCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    // The test !(x > 0.0) also counts negative and NaN expected counts, which a plain x <= 0.0
    // would miss for NaN.
    if (wb.stats.BinCounts[i] > 0 && !(wb.fit.BinExpected[i] > 0.0)) ++count;
  }
  return count;
}

struct ImpossibleFit {
  std::string name;
  std::vector<double> values;  // empty: the sample `sample`
  std::string sample;
  Id distribution;
  // gtest prints only the case name when a parameterised case fails.
  friend void PrintTo(const ImpossibleFit& c, std::ostream* os) { *os << c.name; }
};

class ImpossibleFitTest : public FitCommandTest, public ::testing::WithParamInterface<ImpossibleFit> {};

TEST_P(ImpossibleFitTest, ShowsNoReliability) {
  const ImpossibleFit& c = GetParam();
  if (c.values.empty()) {
    PasteSample(c.sample);
  } else {
    PasteValues(c.values);
  }
  FitCommand(wb, c.distribution);
  ASSERT_TRUE(Checked(wb, c.distribution));
  // At least one bin holds values the fit gives no expected count to. Reliability must then be
  // "n/a" in white, stored as 0, and copied to the history row.
  EXPECT_GT(ImpossibleBins(wb), 0);
  EXPECT_EQ(wb.panel.Reliability.Text, "n/a");
  EXPECT_FALSE(wb.panel.Reliability.Amber);
  EXPECT_EQ(wb.fit.Reliability, 0.0);
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].Reliability.Text, "n/a");
}

// Forty values between 100 and 139 and one at 400, twenty standard deviations out: the
// normal CDF is 1 at both edges of its bin.
std::vector<double> FarOutlier() {
  std::vector<double> v;
  // 7 and 40 share no factor, so (7 i) mod 40 for i = 1..40 takes each of 0..39 once. The values
  // are 100..139.
  for (int i = 1; i <= 40; ++i) v.push_back(100 + (i * 7) % 40);
  v.push_back(400.0);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Fits, ImpossibleFitTest,
    ::testing::Values(
        // The upper bound 814 lies far below the longest river, 3710.
        ImpossibleFit{"RiversUniform", {}, "rivers", Id::Uniform},
        // The triangle's upper end 1120 falls inside the data as well.
        ImpossibleFit{"RiversTriangular", {}, "rivers", Id::Triangular},
        ImpossibleFit{"NormalFarOutlier", FarOutlier(), "", Id::Normal}),
    [](const ::testing::TestParamInfo<ImpossibleFit>& info) { return info.param.name; });

TEST_F(FitCommandTest, TheRiversUniformFitMarksItsUpperBound) {
  PasteSample("rivers");
  FitCommand(wb, Id::Uniform);
  // The fitted upper bound 814 lies below data up to 3710, so it is amber and reliability is
  // "n/a".
  EXPECT_EQ(Fitted(wb, Row::Xmax).Text, "814");
  EXPECT_TRUE(Fitted(wb, Row::Xmax).Amber);
  EXPECT_EQ(wb.panel.Reliability.Text, "n/a");
}

TEST_F(FitCommandTest, AFitWhoseSupportCoversEveryValueIsTested) {
  // The gamma fit of the Nile flows expects values in every bin that holds any.
  PasteSample("Nile");
  FitCommand(wb, Id::Gamma);
  // No bin is impossible, so the chi-squared sum is recomputed here over the bins with positive
  // expectation.
  ASSERT_EQ(ImpossibleBins(wb), 0);
  double chi_squared = 0.0;
  for (int j = 0; j < wb.stats.BinCount; ++j) {
    const double expected = wb.fit.BinExpected[static_cast<std::size_t>(j)];
    const double d = wb.stats.BinCounts[static_cast<std::size_t>(j)] - expected;
    if (expected > 0.0) chi_squared += d * d / expected;
  }
  EXPECT_DOUBLE_EQ(wb.fit.ChiSquared, chi_squared);
  DistributionContext ctx;
  const double reliability = 100.0 * (1.0 - ChiSquaredCDF(ctx, chi_squared, 0.0, 1.0, wb.fit.DegreesOfFreedom));
  // Reliability is at least 5 %, so the box shows the number without amber.
  ASSERT_GE(reliability, 5.0);
  EXPECT_EQ(wb.panel.Reliability.Text, NumberText(RoundToThreeFigures(reliability)));
  EXPECT_FALSE(wb.panel.Reliability.Amber);
}

// Forty values near `base` with a spread of about 0.6: far from the chi-squared start's
// location, so the chi-squared series overflows.
std::vector<double> NarrowValues(double base) {
  std::vector<double> v;
  // (7 i) mod 40 for i = 0..39 again takes each residue once. The offsets run from -1.0 to 0.95 in
  // steps of 0.05.
  for (int i = 0; i < 40; ++i) v.push_back(base + 0.05 * ((i * 7) % 40 - 20));
  return v;
}

TEST_F(FitCommandTest, AChiSquaredOverflowAtTheFirstVertexTakesTheOverflowPath) {
  // A base of 1e6 overflows at the first vertex. The normal fit before it leaves one history row
  // that must survive.
  PasteValues(NarrowValues(1e6));
  FitCommand(wb, Id::Normal);
  host.messages.clear();
  FitCommand(wb, Id::ChiSquared);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text, "Fitting chi-squared distribution caused overflow error.\nTry another distribution.");
  EXPECT_EQ(CheckedCount(wb), 0);
  // The overflow flag is reset once the message has been shown.
  EXPECT_FALSE(wb.context.OverflowFlag);
  EXPECT_EQ(wb.panel.Iterations.Text, "");
  EXPECT_EQ(wb.panel.Reliability.Text, "");
  EXPECT_EQ(Fitted(wb, Row::Mean).Text, "");
  EXPECT_EQ(wb.history.Rows.size(), 1u);  // the normal fit's row only
  EXPECT_FALSE(wb.commands.IsEnabled(Command::PDF));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Distribution));
}

TEST_F(FitCommandTest, AChiSquaredOverflowDuringTheSearchKeepsWhatTheSearchShowed) {
  // A base of 1000 lets the search run for a while before it overflows.
  PasteValues(NarrowValues(1000.0));
  host.messages.clear();
  FitCommand(wb, Id::ChiSquared);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().Text,
            "Fitting chi-squared distribution caused overflow error.\nTry another distribution.");
  EXPECT_FALSE(HasMessage(host, kUnexpectedError));
  EXPECT_NE(wb.panel.Iterations.Text, "");  // iterations and penalty as the search left them
  EXPECT_NE(wb.panel.Penalty.Text, "");
  EXPECT_EQ(wb.panel.Reliability.Text, "");
  EXPECT_EQ(wb.panel.Parameters[0].Text, "");
  EXPECT_FALSE(Checked(wb, Id::ChiSquared));
  EXPECT_TRUE(wb.history.Rows.empty());
  // The best point so far is kept in the parameter variables.
  EXPECT_GT(Value(wb.fit.Parameters, P::Beta), 0.0);
}

// --- HighlightProblems at its boundaries ---------------------------------------------------

// A prepared fit state: data 0 .. 20 (range 20, so 5 % of it is 1), one bin.
class HighlightTest : public WorkbenchTest {
 protected:
  HighlightTest() {
    std::vector<double> values;
    for (int i = 0; i <= 20; ++i) values.push_back(i);
    PasteValues(values);
    // Overrides the pasted state: one bin holding 3 with 3 expected and one degree of freedom. The
    // calculated and fitted centiles are equal, and the data range 0..20 puts the 5 % centile
    // margin at 1.
    wb.stats.BinCount = 1;
    wb.stats.BinCounts = {3};
    wb.fit.BinExpected = {3.0};
    wb.fit.DegreesOfFreedom = 1;
    wb.panel.Cell(ResultColumn::Calculated, Row::Centile1).Text = "1.5";
    wb.panel.Cell(ResultColumn::Calculated, Row::Centile99).Text = "18.5";
    Fitted(Row::Centile1).Text = "1.5";
    Fitted(Row::Centile99).Text = "18.5";
  }
  ResultCell& Fitted(Row row) { return wb.panel.Cell(ResultColumn::Fitted, row); }
};

TEST_F(HighlightTest, APerfectFitIsOneHundredPerCentReliable) {
  HighlightProblems(wb);
  EXPECT_EQ(wb.fit.ChiSquared, 0.0);
  // Chi-squared 0 leaves the whole tail, 1, which shows as 100.
  EXPECT_EQ(wb.panel.Reliability.Text, "100");
  EXPECT_FALSE(wb.panel.Reliability.Amber);
}

TEST_F(HighlightTest, ReliabilityBelowFivePerCentIsAmberAndBelowAHundredthIsNotShown) {
  // One degree of freedom: chi-squared 4 leaves 4.55 % in the tail, 3 leaves 8.33 %,
  // 25 leaves 0.0000573 %.
  wb.fit.BinExpected = {1.0};  // (3 - 1)^2 / 1 = 4
  HighlightProblems(wb);
  EXPECT_EQ(wb.fit.ChiSquared, 4.0);
  EXPECT_EQ(wb.panel.Reliability.Text, "4.55");
  EXPECT_TRUE(wb.panel.Reliability.Amber);

  wb.stats.BinCounts = {4};
  wb.fit.BinExpected = {1.0};  // 9
  wb.fit.DegreesOfFreedom = 3;  // 2.93 %
  HighlightProblems(wb);
  EXPECT_EQ(wb.panel.Reliability.Text, "2.93");

  wb.stats.BinCounts = {3};
  wb.fit.BinExpected = {1.5};  // 1.5
  wb.fit.DegreesOfFreedom = 1;
  HighlightProblems(wb);
  // (3 - 1.5)^2 / 1.5 = 1.5 with one degree of freedom leaves 22.1 %, which is not amber.
  EXPECT_EQ(wb.panel.Reliability.Text, "22.1");
  EXPECT_FALSE(wb.panel.Reliability.Amber);

  wb.stats.BinCounts = {6};
  wb.fit.BinExpected = {1.0};  // 25
  HighlightProblems(wb);
  // 25 leaves 0.0000573 %, below 0.01, so "n/a" is shown in white.
  EXPECT_EQ(wb.panel.Reliability.Text, "n/a");
  EXPECT_FALSE(wb.panel.Reliability.Amber);
}

TEST_F(HighlightTest, EmptyBinsWithoutExpectedValuesAreSkipped) {
  wb.stats.BinCount = 3;
  wb.stats.BinCounts = {0, 3, 0};
  wb.fit.BinExpected = {0.0, 3.0, -0.5};
  // Bins 1 and 3 hold no values, so their zero and negative expectations are skipped. Bin 2
  // matches exactly, which gives chi-squared 0 and 100.
  HighlightProblems(wb);
  EXPECT_EQ(wb.fit.ChiSquared, 0.0);
  EXPECT_EQ(wb.panel.Reliability.Text, "100");
}

TEST_F(HighlightTest, ValuesInABinWithoutExpectedValuesGiveNotApplicable) {
  // The fit cannot have produced the data: reliability 0, shown "n/a" in white, and the
  // chi-squared sum is not formed; the centile and bound marks still run.
  wb.fit.ChiSquared = -1.0;
  wb.stats.BinCount = 3;
  wb.stats.BinCounts = {2, 3, 0};
  // Both a zero and a negative expectation in a bin holding 2 make the fit impossible.
  for (double empty : {0.0, -0.5}) {
    wb.fit.BinExpected = {empty, 3.0, 2.0};
    wb.fit.Reliability = 50.0;
    // A fitted 1st centile of 5 is 3.5 away from the calculated 1.5, beyond the margin of 1, so it
    // must turn amber even on this path.
    Fitted(Row::Centile1).Text = "5";
    Fitted(Row::Centile1).Amber = false;
    HighlightProblems(wb);
    EXPECT_EQ(wb.panel.Reliability.Text, "n/a") << empty;
    EXPECT_FALSE(wb.panel.Reliability.Amber);
    EXPECT_EQ(wb.fit.Reliability, 0.0);
    // ChiSquared keeps its preset -1, which shows the sum was never formed.
    EXPECT_EQ(wb.fit.ChiSquared, -1.0);
    EXPECT_TRUE(Fitted(Row::Centile1).Amber);
  }
  // Before the degrees-of-freedom check too.
  wb.fit.DegreesOfFreedom = 0.0;
  HighlightProblems(wb);
  EXPECT_EQ(wb.panel.Reliability.Text, "n/a");
  EXPECT_EQ(wb.fit.Reliability, 0.0);
}

TEST_F(HighlightTest, DegreesOfFreedomOutsideTheTestsRangeGiveNotApplicable) {
  for (double dof : {0.0, -2.0, 284.0}) {
    wb.fit.DegreesOfFreedom = dof;
    // The cell is reset on each round, so every "n/a" is written afresh.
    wb.panel.Reliability = ResultCell{};
    HighlightProblems(wb);
    EXPECT_EQ(wb.panel.Reliability.Text, "n/a") << dof;
  }
  wb.fit.DegreesOfFreedom = 282.0;  // Eff / 2 = 141 is still allowed
  HighlightProblems(wb);
  // 282 degrees of freedom are accepted, and the perfect fit reads 100.
  EXPECT_EQ(wb.panel.Reliability.Text, "100");
  // A failed expected-count calculation gives "n/a" too.
  wb.fit.DegreesOfFreedom = 1.0;
  // The second argument reports that the expected counts failed, which gives "n/a".
  HighlightProblems(wb, false);
  EXPECT_EQ(wb.panel.Reliability.Text, "n/a");
}

TEST_F(HighlightTest, ACentileExactlyFivePerCentOfTheRangeAwayIsNotAmber) {
  Fitted(Row::Centile1).Text = "2.5";    // 1 away
  Fitted(Row::Centile99).Text = "17.5";  // 1 away
  HighlightProblems(wb);
  EXPECT_FALSE(Fitted(Row::Centile1).Amber);
  EXPECT_FALSE(Fitted(Row::Centile99).Amber);
  // 2.51 and 17.49 are each 1.01 away, just beyond the margin of 1.
  Fitted(Row::Centile1).Text = "2.51";
  Fitted(Row::Centile99).Text = "17.49";
  HighlightProblems(wb);
  EXPECT_TRUE(Fitted(Row::Centile1).Amber);
  EXPECT_TRUE(Fitted(Row::Centile99).Amber);
}

TEST_F(HighlightTest, AnEmptyFittedCentileReadsAsZero) {
  Fitted(Row::Centile1).Text = "";  // 1.5 away from 0
  Fitted(Row::Centile99).Text = "";
  // Read as 0, the 1st centile is 1.5 away from 1.5 and the 99th is 18.5 away, so both turn amber.
  HighlightProblems(wb);
  EXPECT_TRUE(Fitted(Row::Centile1).Amber);
  EXPECT_TRUE(Fitted(Row::Centile99).Amber);
}

TEST_F(HighlightTest, BoundsThatExcludeDataAreAmber) {
  // Bounds at the data minimum 0 and maximum 20 leave every value inside.
  Fitted(Row::Xmin).Text = "0";
  Fitted(Row::Xmax).Text = "20";
  HighlightProblems(wb);
  EXPECT_FALSE(Fitted(Row::Xmin).Amber);
  EXPECT_FALSE(Fitted(Row::Xmax).Amber);
  // 0.001 lies above the value 0 and 19.9 below the value 20. Each bound leaves data outside, so
  // both turn amber.
  Fitted(Row::Xmin).Text = "0.001";
  Fitted(Row::Xmax).Text = "19.9";
  HighlightProblems(wb);
  EXPECT_TRUE(Fitted(Row::Xmin).Amber);
  EXPECT_TRUE(Fitted(Row::Xmax).Amber);
}

TEST_F(HighlightTest, EmptyBoundsRaiseNoWarning) {
  Fitted(Row::Xmin).Text = "";
  Fitted(Row::Xmax).Text = "";
  // Unlike the centiles, empty bounds are skipped. Read as 0, Xmax would lie below 20 and turn
  // amber.
  HighlightProblems(wb);
  EXPECT_FALSE(Fitted(Row::Xmin).Amber);
  EXPECT_FALSE(Fitted(Row::Xmax).Amber);
}

}  // namespace
}  // namespace kalvemir::test
