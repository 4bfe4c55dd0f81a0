// The normal CDF of many points at once: value for value the bits of NormalCDF, and its
// failure at the point where the calls one at a time fail first.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

constexpr double kUntouched = -12345.0;

// NormalCDF at each point in turn: the values up to the first failure, and its message.
struct OneAtATime {
  std::vector<double> values;
  std::string failure;
};

OneAtATime Scalar(const std::vector<double>& x, double mu, double sigma) {
  OneAtATime r;
  DistributionContext ctx;
  try {
    for (double v : x) r.values.push_back(NormalCDF(ctx, v, mu, sigma));
  } catch (const NumericalFailure& e) {
    r.failure = e.what();
  }
  return r;
}

TEST(NormalCDFs, GiveTheBitsOfNormalCdfAtEveryPoint) {
  // Points across the whole range: the centre, both tails, where exp(-u^2) underflows and
  // where u^2 overflows, zeros of both signs, subnormal distances; block boundaries on
  // either side of 128 points.
  std::mt19937_64 rng(11);
  std::vector<double> x;
  for (int i = 0; i < 700; ++i) x.push_back(std::ldexp(static_cast<double>(rng() >> 11) * 0x1p-53 - 0.5, i % 12));
  for (double v : {0.0, -0.0, 4.9e-324, -4.9e-324, 1e-300, 37.0, -37.0, 1e155, -1e155, 1e300, -1e300}) x.push_back(v);
  for (const auto& [mu, sigma] : {std::pair{0.0, 1.0}, std::pair{10.0, 2.0}, std::pair{-3.5, 0.001},
                                  std::pair{1e-10, 1e-300}, std::pair{2.0, -1.5}}) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{128}, std::size_t{129}, x.size()}) {
      const std::vector<double> points(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count));
      const OneAtATime expected = Scalar(points, mu, sigma);
      if (!expected.failure.empty()) continue;  // the failing cases below
      std::vector<double> out(count, kUntouched);
      DistributionContext ctx;
      ctx.OverflowFlag = true;
      NormalCDFs(ctx, points.data(), static_cast<int>(count), mu, sigma, out.data());
      for (std::size_t j = 0; j < count; ++j) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(out[j]), std::bit_cast<std::uint64_t>(expected.values[j]))
            << "x = " << points[j] << " mu " << mu << " sigma " << sigma;
      }
      EXPECT_EQ(ctx.OverflowFlag, count == 0) << "every CDF clears the flag";
    }
  }
}

TEST(NormalCDFs, FailWhereTheCallsInTurnFailFirst) {
  // A zero sigma fails at once; an overflowing X - Mu or quotient fails at its point, in
  // the first block, the second or the last; the values before it are NormalCDF's own.
  struct Case {
    double mu;
    double sigma;
    int bad;       // index of the first failing point, -1 for none placed
    double value;  // the value placed there
  };
  const std::vector<Case> cases = {
      {0.0, 0.0, -1, 0.0},         {0.0, -0.0, -1, 0.0},         {1e308, 1.0, 5, -1e308},
      {1e308, 1.0, 200, -1e308},   {0.0, 1e-300, 299, 1e10},     {0.0, 1e-300, 128, -1e10},
  };
  for (const Case& c : cases) {
    std::vector<double> x;
    for (int i = 0; i < 300; ++i) x.push_back(c.mu + (i - 150) * 1e-302);
    if (c.bad >= 0) {
      x[static_cast<std::size_t>(c.bad)] = c.value;
      x[static_cast<std::size_t>(c.bad) + (c.bad < 299 ? 1 : 0)] = c.value;
    }
    const OneAtATime expected = Scalar(x, c.mu, c.sigma);
    ASSERT_FALSE(expected.failure.empty());
    ASSERT_EQ(static_cast<int>(expected.values.size()), c.bad < 0 ? 0 : c.bad);
    std::vector<double> out(x.size(), kUntouched);
    DistributionContext ctx;
    std::string failure;
    try {
      NormalCDFs(ctx, x.data(), static_cast<int>(x.size()), c.mu, c.sigma, out.data());
    } catch (const NumericalFailure& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, expected.failure) << "sigma " << c.sigma << " at " << c.bad;
    for (std::size_t j = 0; j < expected.values.size(); ++j) ASSERT_EQ(out[j], expected.values[j]) << j;
    EXPECT_EQ(out[expected.values.size()], kUntouched);
  }
}

}  // namespace
}  // namespace kalvemir
