// Sorting a sample: the radix sort must give std::sort's result bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "stats/sort_values.h"

namespace kalvemir {
namespace {

// The vector is taken by value, so the caller's sample stays unsorted for the next check. The
// values are compared as 64-bit patterns rather than with ==, so -0.0 against +0.0, or any other
// differing representation, counts as a mismatch. ASSERT stops at the first index that differs.
void ExpectSortedLikeStdSort(std::vector<double> values, const std::string& what) {
  std::vector<double> expected = values;
  std::sort(expected.begin(), expected.end());
  SortValues(values);
  ASSERT_EQ(values.size(), expected.size()) << what;
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected[i]))
        << what << " at " << i << ": " << values[i] << " vs " << expected[i];
  }
}

// The fixed seed 4711 makes every run draw the same samples. The sizes cover the empty and
// single-value cases and sit on either side of 256 as well as well beyond it.
TEST(SortValues, GivesStdSortsOrderForEveryKindOfSample) {
  std::mt19937_64 random(4711);
  std::normal_distribution<double> normal(50.0, 7.0);
  std::uniform_int_distribution<int> small(-3, 3);
  std::uniform_int_distribution<std::uint64_t> bits;
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  for (int n : {0, 1, 2, 255, 256, 257, 1000, 10000}) {
    std::vector<double> normals, ties, signs, extremes, anything;
    for (int i = 0; i < n; ++i) {
      normals.push_back(normal(random));
      ties.push_back(static_cast<double>(small(random)));  // many equal values and +0
      signs.push_back(normal(random) - 50.0);
      // The cycle of four gives the largest finite double, its negative, the smallest subnormal
      // and its negative, so both ends of the range appear with both signs.
      extremes.push_back(i % 4 == 0 ? huge : i % 4 == 1 ? -huge : i % 4 == 2 ? tiny : -tiny);
      // Any 64-bit pattern is reinterpreted as a double, so subnormals and both signs appear.
      // Infinities and NaNs are replaced by 1.0, because std::sort needs an ordering that NaN
      // breaks.
      double d = std::bit_cast<double>(bits(random));
      if (!std::isfinite(d)) d = 1.0;
      anything.push_back(d);
    }
    const std::string at = " of " + std::to_string(n);
    ExpectSortedLikeStdSort(normals, "normal values" + at);
    ExpectSortedLikeStdSort(ties, "small whole numbers" + at);
    ExpectSortedLikeStdSort(signs, "values of both signs" + at);
    ExpectSortedLikeStdSort(extremes, "largest and smallest magnitudes" + at);
    ExpectSortedLikeStdSort(anything, "any finite bit pattern" + at);
    // A tight cluster beside far outliers: the cluster shares its leading bits and is
    // split again, level after level.
    std::vector<double> clustered;
    // Every 97th value, including index 0, is 1e300. The rest lie near 1 + 5e-11, spread by about
    // 7e-12, since the normal draws have mean 50 and standard deviation 7.
    for (int i = 0; i < n; ++i) clustered.push_back(i % 97 == 0 ? 1e300 : 1.0 + 1e-12 * normal(random));
    ExpectSortedLikeStdSort(clustered, "a cluster beside outliers" + at);
    std::vector<double> descending = normals;
    // Sorting through reverse iterators leaves the copy in descending order, so the input arrives
    // fully reversed.
    std::sort(descending.rbegin(), descending.rend());
    ExpectSortedLikeStdSort(descending, "descending values" + at);
  }
}

// The vector runs from 500 down to -499. Index 10 (490) becomes -0.0, which joins the +0.0 at
// index 500. Only is_sorted and the two ends are checked, since -0.0 == 0.0 and their relative
// order is not asserted here.
TEST(SortValues, ANegativeZeroStillSorts) {
  std::vector<double> values(1000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(500 - static_cast<int>(i));
  values[10] = -0.0;
  SortValues(values);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.front(), -499.0);
  EXPECT_EQ(values.back(), 500.0);
}

}  // namespace
}  // namespace kalvemir
