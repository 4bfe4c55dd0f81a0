// Every distribution fitted (CDF, Cramer-von Mises) through the fit command to a seeded
// sample of 5000 values drawn from itself, through its own quantile function, recovers
// its parameters and its quartiles.
//
// How the tolerances were set. Two things separate a fitted parameter from the truth: the
// sampling error of a Cramer-von Mises fit (for n = 5000 about 1-2 % of the scale for a
// location or scale, more for shapes that trade off against the location), and the
// search itself, which stops once the vertices of every parameter agree within 5 % of
// the parameter's value (the best point then lies inside that spread). Over twelve other
// seeds the largest deviation of each parameter was measured; the largest of twelve
// draws is about two standard deviations, and each tolerance below is 2.5 times that
// largest deviation, about five standard deviations: a wrong setting, start value or
// engine step shows up, sampling noise does not. Quartiles must lie within 0.12 of the
// true interquartile range (largest deviation over the twelve seeds: 0.046; the standard
// error of a sample quartile at n = 5000 is about 0.015 of the interquartile range for
// these shapes).
//
// Where the search cannot pin the parameters, only the quartiles are checked:
// - beta-I keeps Xmin and Xmax at the histogram's outer edges, not at the true range
//   [0, 1] (one bin below the smallest value, one to two above the largest), so its
//   shapes describe another interval than the one drawn from;
// - Burr-XII's two shapes trade off along the tail (Delta1 from 0.4 to 3.6 over the
//   twelve seeds), and on one seed the search wandered to a location and scale near 1e8;
// - Fisher's F1 barely changes the shape once it is large (from 10 it wandered up to 70).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/fit_command.h"
#include "app/workbench_fixture.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"
#include "stats/number_reading.h"

namespace kalvemir::test {
namespace {

constexpr int kSampleSize = 5000;
constexpr std::uint64_t kSeed = 20240611;
constexpr double kQuartileTolerance = 0.12;  // of the true interquartile range
constexpr double kUnchecked = -1.0;

struct RecoveryCase {
  DistributionId Id;
  std::vector<double> Truth;      // catalogue order
  double TrueMean;                // start of the inverted quantile functions
  std::vector<double> Tolerance;  // absolute, per catalogue parameter; kUnchecked: not compared
};

double TrueQuantile(const RecoveryCase& c, double f) {
  DistributionContext ctx;
  ctx.Mean = c.TrueMean;
  double p[4] = {};
  for (std::size_t k = 0; k < c.Truth.size(); ++k) p[k] = c.Truth[k];
  return Info(c.Id).Qf(ctx, f, p);
}

std::vector<double> Draw(const RecoveryCase& c) {
  std::mt19937_64 rng(kSeed);
  std::vector<double> sample;
  for (int i = 0; i < kSampleSize; ++i) {
    const double u = (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53;  // uniform in (0, 1)
    sample.push_back(TrueQuantile(c, u));
  }
  return sample;
}

class RecoveryTest : public WorkbenchTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryTest, FitsItsOwnSample) {
  const RecoveryCase& c = GetParam();
  PasteValues(Draw(c));
  ASSERT_TRUE(wb.stats.Available);
  FitCommand(wb, c.Id);
  EXPECT_TRUE(wb.commands.DistributionChecked[static_cast<std::size_t>(c.Id)]);
  EXPECT_FALSE(wb.panel.Iterations.Amber) << "the search ran into its iteration limit";
  for (const RecordedMessage& m : host.messages) EXPECT_NE(m.Text, "Sorry. Unexpected error");

  const DistributionInfo& info = Info(c.Id);
  for (std::size_t k = 0; k < c.Truth.size(); ++k) {
    if (c.Tolerance[k] == kUnchecked) continue;
    const Parameter name = info.Parameters[k];
    EXPECT_NEAR(Value(wb.fit.Parameters, name), c.Truth[k], c.Tolerance[k]) << ParameterName(name);
  }

  const double iqr = TrueQuantile(c, 0.75) - TrueQuantile(c, 0.25);
  const std::pair<StatisticRow, double> quartiles[] = {
      {StatisticRow::Quartile1, 0.25}, {StatisticRow::Median, 0.5}, {StatisticRow::Quartile3, 0.75}};
  for (const auto& [row, f] : quartiles) {
    const double fitted = ReadLeadingNumber(wb.panel.Cell(ResultColumn::Fitted, row).Text).Value;
    EXPECT_NEAR(fitted, TrueQuantile(c, f), kQuartileTolerance * iqr) << StatisticRowLabel(row);
  }
}

using Id = DistributionId;
constexpr double kU = kUnchecked;

INSTANTIATE_TEST_SUITE_P(
    AllDistributions, RecoveryTest,
    ::testing::Values(
        RecoveryCase{Id::AsymmetricLaplace, {10.0, 2.0, 1.5}, 10.0, {0.27, 0.12, 0.15}},
        RecoveryCase{Id::Beta1, {0.0, 1.0, 2.0, 5.0}, 2.0 / 7.0, {kU, kU, kU, kU}},
        RecoveryCase{Id::Burr12, {0.0, 1.0, 2.0, 3.0}, 0.8, {kU, kU, kU, kU}},
        RecoveryCase{Id::ChiSquared, {5.0, 2.0, 4.0}, 13.0, {0.8, 0.17, 0.67}},
        RecoveryCase{Id::Exponential, {3.0, 2.0}, 5.0, {0.04, 0.16}},
        RecoveryCase{Id::Fisher, {0.0, 1.0, 10.0, 20.0}, 20.0 / 18.0, {0.76, 0.6, kU, 17.0}},
        RecoveryCase{Id::Frechet, {0.0, 2.0, 4.0}, 2.5, {0.67, 0.68, 1.0}},
        RecoveryCase{Id::Logistic, {5.0, 1.5}, 5.0, {0.21, 0.075}},
        RecoveryCase{Id::Gamma, {2.0, 3.0}, 6.0, {0.2, 0.27}},
        RecoveryCase{Id::GEV, {10.0, 2.0, 0.1}, 11.4, {0.18, 0.19, 0.077}},
        RecoveryCase{Id::GeneralisedPareto, {1.0, 2.0, 0.2}, 3.5, {0.053, 0.24, 0.071}},
        RecoveryCase{Id::Hosking, {10.0, 2.0, 0.1, 0.3}, 11.0, {0.55, 0.6, 0.2, 0.44}},
        RecoveryCase{Id::Lognormal, {1.0, 0.5}, 3.08, {0.04, 0.023}},
        RecoveryCase{Id::Normal, {10.0, 2.0}, 10.0, {0.18, 0.093}},
        RecoveryCase{Id::Paralogistic, {0.0, 2.0, 3.0}, 1.6, {0.25, 0.41, 0.44}},
        RecoveryCase{Id::Pareto3, {0.0, 2.0, 4.0}, 2.2, {0.48, 0.52, 0.81}},
        RecoveryCase{Id::Qexponential, {1.2, 0.5}, 3.3, {0.053, 0.07}},
        RecoveryCase{Id::Triangular, {0.0, 3.0, 10.0}, 13.0 / 3.0, {0.43, 0.4, 0.35}},
        RecoveryCase{Id::Uniform, {2.0, 7.0}, 4.5, {0.13, 0.13}},
        RecoveryCase{Id::Weibull3, {1.0, 2.0, 1.5}, 2.8, {0.15, 0.22, 0.12}}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(Info(info.param.Id).Stem); });

}  // namespace
}  // namespace kalvemir::test
