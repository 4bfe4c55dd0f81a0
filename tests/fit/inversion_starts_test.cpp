// The quantile-side penalty shares the first two CDF values of its inversions between its
// terms: the sum, the parameters the functions write back and the overflow flag must be
// those of inverting every term on its own, bit for bit, also where sharing must not
// happen (a gamma shape large enough to be rounded, a chi-squared series that overflows
// at the start point).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "fit/penalty.h"
#include "fit/penalty_evaluator.h"

namespace kalvemir {
namespace {

struct Case {
  std::string Name;
  DistributionId Id;
  std::array<double, 4> Parameters;
  double Mean;
  std::vector<double> Sorted;
  // The evaluator splits only distributions whose functions leave their parameters
  // alone; the gamma CDF does not.
  bool Splits = true;
};

std::vector<double> Spread(double low, double high, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(low + (high - low) * i / (n - 1));
  return v;
}

std::vector<Case> Cases() {
  using Id = DistributionId;
  return {
      {"gamma", Id::Gamma, {3.0, 2.0}, 6.0, Spread(0.5, 20.0, 60), false},
      {"gamma_rounded_shape", Id::Gamma, {0.1, 300.7}, 30.0, Spread(25.0, 35.0, 60), false},
      {"chi_squared", Id::ChiSquared, {5.0, 2.0, 4.0}, 13.0, Spread(5.5, 30.0, 60)},
      {"chi_squared_overflow_at_start", Id::ChiSquared, {0.0, 0.001, 4.0}, 13.0, Spread(0.001, 0.02, 40)},
      {"fisher", Id::Fisher, {0.0, 1.0, 5.0, 7.0}, 1.4, Spread(0.05, 6.0, 50)},
      {"lognormal", Id::Lognormal, {1.0, 0.5}, 3.1, Spread(0.8, 9.0, 50)},
      {"beta1", Id::Beta1, {0.0, 1.0, 2.0, 5.0}, 0.3, Spread(0.01, 0.9, 50)},
      {"normal", Id::Normal, {10.0, 2.0}, 10.0, Spread(5.0, 15.0, 50)},
  };
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Every term inverted on its own, as the quantile-side sum is defined.
struct Alone {
  double Sum = 0.0;
  std::array<double, 4> Parameters{};
  bool OverflowFlag = false;
};

Alone InvertEachTermAlone(const Case& c) {
  const DistributionInfo& info = Info(c.Id);
  DistributionContext ctx;
  ctx.Mean = c.Mean;
  Alone a;
  a.Parameters = c.Parameters;
  const int n = static_cast<int>(c.Sorted.size());
  for (int i = 1; i < n; ++i) {
    const double q = info.Qf(ctx, static_cast<double>(i) / n, a.Parameters.data());
    const double d = c.Sorted[static_cast<std::size_t>(i - 1)] - q;
    a.Sum += d * d;
  }
  a.OverflowFlag = ctx.OverflowFlag;
  return a;
}

class InversionStartsTest : public testing::TestWithParam<Case> {};

TEST_P(InversionStartsTest, PenaltyEqualsEveryTermInvertedAlone) {
  const Case& c = GetParam();
  const Alone alone = InvertEachTermAlone(c);
  const int n = static_cast<int>(c.Sorted.size());
  std::vector<double> levels;
  for (int j = 0; j <= n; ++j) levels.push_back(static_cast<double>(j) / n);
  const PenaltySample sample{c.Sorted.data(), levels.data(), n};

  for (PenaltySplit split : {PenaltySplit::Never, PenaltySplit::Always}) {
    if (split == PenaltySplit::Always && !c.Splits) continue;
    SCOPED_TRACE(split == PenaltySplit::Never ? "one thread" : "split over two");
    DistributionContext ctx;
    ctx.Mean = c.Mean;
    std::array<double, 4> p = c.Parameters;
    PenaltyEvaluator evaluate(Info(c.Id), sample, split);
    // Twice: the second evaluation starts from the parameters the first wrote back.
    for (int round = 0; round < 2; ++round) {
      const double value = evaluate(ctx, p.data(), PenaltyMeasure::QuantileSquares);
      if (round == 0) {
        EXPECT_EQ(Bits(value), Bits(alone.Sum)) << value << " vs " << alone.Sum;
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Bits(p[k]), Bits(alone.Parameters[k])) << "parameter " << k;
        EXPECT_EQ(ctx.OverflowFlag, alone.OverflowFlag);
      }
      EXPECT_FALSE(ctx.Starts.On) << "the sharing outlived its evaluation";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InvertedQuantileFunctions, InversionStartsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST(InversionStarts, TheRoundedGammaShapeReallyMovesTheScale) {
  // The fixture above only proves something for the rounded shape if the rounding
  // writes the parameters back.
  DistributionContext ctx;
  ctx.Mean = 30.0;
  std::array<double, 4> p = {0.1, 300.7};
  Info(DistributionId::Gamma).Qf(ctx, 0.5, p.data());
  EXPECT_EQ(p[1], 301.0);
  EXPECT_NE(p[0], 0.1);
}

TEST(InversionStarts, TheChiSquaredStartReallyOverflows) {
  DistributionContext ctx;
  ctx.Mean = 13.0;
  std::array<double, 4> p = {0.0, 0.001, 4.0};
  Info(DistributionId::ChiSquared).Cdf(ctx, 4.0, p.data());
  EXPECT_TRUE(ctx.OverflowFlag);
}

}  // namespace
}  // namespace kalvemir
