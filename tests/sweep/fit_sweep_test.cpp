// Every Distribution menu item with every allowed function and penalty, on the real
// samples and on hostile ones: each fit must end, show no infinity or NaN and leave the
// window enabled. The slowest fit is reported so that its time can be watched.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "distributions/catalogue.h"
#include "stats/number_text.h"
#include "support/fake_host.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

struct Sample {
  std::string name;
  std::string text;
};

// The same CR LF layout as ColumnText is used, but each value is written through NumberText, so
// the pasted text is exactly what that formatter produces.
std::string Column(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += NumberText(v) + "\r\n";
  return text;
}

// The fixed seed 7 makes the hostile values repeat from run to run. The vector v is cleared or
// reassigned between samples so that none leaks into the next.
std::vector<Sample> HostileSamples() {
  std::vector<Sample> samples;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> v;

  for (int i = 0; i < 30; ++i) v.push_back(1e300 * (1.0 + unit(random)));
  samples.push_back({"near 1e300", Column(v)});
  v.clear();
  for (int i = 0; i < 30; ++i) v.push_back(1e-300 * (1.0 + unit(random)));
  samples.push_back({"near 1e-300", Column(v)});
  v.clear();
  // The step is 2e-10, so the 30 values span only 5.8e-9 above 1e6.
  for (int i = 0; i < 30; ++i) v.push_back(1e6 + 1e-12 * i * 200);  // a few ulps apart
  samples.push_back({"spread 1e-12 around 1e6", Column(v)});
  v.clear();
  // The exponent runs from -3 to 3, giving magnitudes from 0.001 to 1000. The sign alternates,
  // positive at i = 0.
  for (int i = 0; i < 40; ++i) v.push_back((i % 2 ? -1.0 : 1.0) * std::pow(10.0, unit(random) * 6 - 3));
  samples.push_back({"mixed signs", Column(v)});
  // assign replaces the contents with 19 fives; with the 6 added, the sample holds 20 values,
  // exactly the least that Sweep's ASSERT_GE accepts.
  v.assign(19, 5.0);
  v.push_back(6.0);
  samples.push_back({"19 equal and one other", Column(v)});
  v.clear();
  for (int i = 0; i < 15; ++i) v.push_back(1.0 + 0.01 * i);
  for (int i = 0; i < 15; ++i) v.push_back(1000.0 + 0.01 * i);
  samples.push_back({"two far clusters", Column(v)});
  v.clear();
  for (int i = 1; i <= 15; ++i) {  // pairs cancel exactly: the mean is 0
    v.push_back(i * 0.7);
    v.push_back(-i * 0.7);
  }
  samples.push_back({"mean exactly 0", Column(v)});
  v.clear();
  std::normal_distribution<double> normal(100.0, 15.0);
  for (int i = 0; i < 10000; ++i) v.push_back(normal(random));
  samples.push_back({"10000 values", Column(v)});
  return samples;
}

std::vector<Sample> RealSamples() {
  std::vector<Sample> samples;
  // A missing sample file throws from ReadDataFile, which fails the test.
  for (const char* name : {"rivers", "precip", "faithful_waiting", "quakes_mag", "Nile", "LakeHuron"}) {
    samples.push_back({name, ReadSample(name)});
  }
  return samples;
}

struct Choice {
  FitFunction function;
  PenaltyKind penalty;
  const char* name;
};
// The penalty is applied only for CDF (see Sweep), so the QF row's penalty field is never passed
// on.
constexpr Choice kChoices[] = {
    {FitFunction::CDF, PenaltyKind::CramerVonMises, "CDF C-vM"},
    {FitFunction::CDF, PenaltyKind::AndersonDarling, "CDF A-D"},
    {FitFunction::CDF, PenaltyKind::KolmogorovSmirnov, "CDF K-S"},
    {FitFunction::QF, PenaltyKind::CramerVonMises, "QF"},
};

// The search is for lowercase substrings, so any text containing "inf" or "nan" fails, words
// included.
bool Finite(const std::string& text) {
  return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

// Every panel text is checked first, then the workbench state, which depends on whether statistics
// exist.
void ExpectSound(const Workbench& wb, const std::string& where) {
  for (const auto& column : wb.panel.Cells) {
    for (const ResultCell& cell : column) EXPECT_TRUE(Finite(cell.Text)) << where << ": " << cell.Text;
  }
  for (const ResultCell* cell : {&wb.panel.Iterations, &wb.panel.Penalty, &wb.panel.Reliability}) {
    EXPECT_TRUE(Finite(cell->Text)) << where << ": " << cell->Text;
  }
  for (const ParameterCell& p : wb.panel.Parameters) EXPECT_TRUE(Finite(p.Text)) << where << ": " << p.Text;
  if (wb.stats.Available) {
    // After any fit on a loaded sample, these seven commands must be enabled again.
    for (Command c : {Command::Chart, Command::FunctionType, Command::Penalty, Command::Distribution,
                      Command::Bootstrap, Command::EVA, Command::Clear}) {
      EXPECT_TRUE(wb.commands.IsEnabled(c)) << where << ": " << CommandName(c) << " left disabled";
    }
  } else {
    // No statistics (identical values, or a failure part-way): no fit may run at all.
    EXPECT_TRUE(wb.history.Rows.empty()) << where;
    EXPECT_EQ(wb.panel.Iterations.Text, "") << where;
  }
  EXPECT_FALSE(wb.fit.Running) << where;
  // The history must stay at 17 rows or fewer, even after all the fits on one workbench.
  EXPECT_LE(wb.history.Rows.size(), 17u) << where;
  int checked = 0;
  // At most one Distribution menu item may be checked at a time.
  for (bool c : wb.commands.DistributionChecked) checked += c ? 1 : 0;
  EXPECT_LE(checked, 1) << where;
}

// Each sample gets a fresh FakeHost and Workbench, so no state crosses samples. Within a sample,
// all fits run on the same workbench in turn, so each ExpectSound also sees what the earlier fits
// left behind. The clipboard is filled before Paste.
void Sweep(const std::vector<Sample>& samples) {
  double slowest = 0.0;
  std::string slowest_fit;
  for (const Sample& sample : samples) {
    FakeHost host;
    Workbench wb(host);
    StartUp(wb);
    host.clipboard = sample.text;
    Paste(wb);
    // Values whose statistics overflow load nothing; the fits must then do nothing too.
    if (wb.dataset.SampleSize == 0) {
      // When nothing loads, the single expected message is this error text.
      EXPECT_EQ(host.Texts(), std::vector<std::string>{"Sorry. Unexpected error"}) << sample.name;
    } else {
      // ASSERT ends the whole Sweep, not just this sample.
      ASSERT_GE(wb.dataset.SampleSize, 20) << sample.name;
    }
    for (const Choice& choice : kChoices) {
      ChooseFunction(wb, choice.function);
      // The function is set for every choice; the penalty is set only for the CDF rows.
      if (choice.function == FitFunction::CDF) ChoosePenalty(wb, choice.penalty);
      for (const DistributionInfo& info : Catalogue()) {
        const auto start = std::chrono::steady_clock::now();
        FitCommand(wb, info.Id);
        // steady_clock times FitCommand alone; ExpectSound is outside the measurement.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string where = sample.name + " / " + choice.name + " / " + std::string(info.Stem);
        if (seconds > slowest) {
          slowest = seconds;
          slowest_fit = where;
        }
        ExpectSound(wb, where);
        for (const RecordedMessage& m : host.messages) EXPECT_TRUE(Finite(m.Text)) << where << ": " << m.Text;
        // Clearing the messages after each check makes every fit's messages, and the paste's on
        // the first fit, be checked only once.
        host.messages.clear();
      }
    }
  }
  // The slowest time is printed, not asserted, so a slow fit never fails the test.
  std::printf("slowest fit: %.3f s (%s)\n", slowest, slowest_fit.c_str());
}

TEST(FitSweep, RealSamples) { Sweep(RealSamples()); }

TEST(FitSweep, HostileSamples) { Sweep(HostileSamples()); }

}  // namespace
}  // namespace kalvemir::test
