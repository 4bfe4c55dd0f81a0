// Cubes and fourth powers must be the C library's pow to the bit: every moment sum of a
// sample is built from them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "stats/libm_powers.h"

namespace kalvemir {
namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

void ExpectSameAsPow(double z) {
  double cube = 0.0;
  double fourth = 0.0;
  PowCubesAndFourths(&z, 1, &cube, &fourth);
  const double expected_cube = std::pow(z, 3.0);
  const double expected_fourth = std::pow(z, 4.0);
  if (std::isnan(expected_cube)) {
    EXPECT_TRUE(std::isnan(cube)) << z;
  } else {
    EXPECT_EQ(Bits(cube), Bits(expected_cube)) << std::hexfloat << z;
  }
  if (std::isnan(expected_fourth)) {
    EXPECT_TRUE(std::isnan(fourth)) << z;
  } else {
    EXPECT_EQ(Bits(fourth), Bits(expected_fourth)) << std::hexfloat << z;
  }
}

TEST(LibmPowers, SpecialAndBoundaryValues) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double z : {0.0, -0.0, 1.0, -1.0, 2.0, -0.5, 3.0, 10.0, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 0x1p-150,
                   std::nextafter(0x1p-150, 0.0), 0x1p150, std::nextafter(0x1p150, kInf), -0x1p150, 1e100, 1e-100,
                   1e77, 1e-78, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 1.0 / 3.0, -2.0 / 3.0}) {
    ExpectSameAsPow(z);
  }
}

// Standardised values (what the moment sums see), values at every scale, values whose
// powers are exact (multiples of 2^-10) and arbitrary bit patterns.
TEST(LibmPowers, RandomValuesAtEveryScale) {
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> standard(0.0, 1.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 250000; ++i) {
    ExpectSameAsPow(standard(random));
    ExpectSameAsPow(std::ldexp(unit(random), static_cast<int>(random() % 400) - 200));
    ExpectSameAsPow(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 1024.0);
    ExpectSameAsPow(std::bit_cast<double>(random()));
    if (HasFailure()) return;
  }
}

// Whole blocks and a part block at once, values at every scale mixed with ones pow must
// decide, as the moment sums pass them.
TEST(LibmPowers, ABlockGivesPowsBits) {
  std::mt19937_64 random(99);
  std::normal_distribution<double> standard(0.0, 1.0);
  std::vector<double> z(1000);
  for (std::size_t i = 0; i < z.size(); ++i) {
    z[i] = i % 7 == 0 ? std::ldexp(standard(random), static_cast<int>(random() % 700) - 350) : standard(random);
  }
  z[500] = 0.0;
  z[501] = -std::numeric_limits<double>::infinity();
  std::vector<double> cubes(z.size());
  std::vector<double> fourths(z.size());
  PowCubesAndFourths(z.data(), z.size(), cubes.data(), fourths.data());
  for (std::size_t i = 0; i < z.size(); ++i) {
    ASSERT_EQ(Bits(cubes[i]), Bits(std::pow(z[i], 3.0))) << std::hexfloat << z[i];
    ASSERT_EQ(Bits(fourths[i]), Bits(std::pow(z[i], 4.0))) << std::hexfloat << z[i];
  }
}

}  // namespace
}  // namespace kalvemir
