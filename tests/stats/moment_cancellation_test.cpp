// When a central moment formed from raw moments has cancelled its three shown figures:
// the term sums, the threshold on both sides for each order, and moments at the end of
// the double range.
#include <gtest/gtest.h>

#include <cfloat>

#include "stats/moment_cancellation.h"

namespace kalvemir {
namespace {

TEST(MomentCancellationTest, TermSumsAddTheMagnitudesOfEveryTerm) {
  // m = (-2, 3, -5, 7): S2 = 3 + 4; S3 = 5 + |3*-2*3| + 2*8; S4 = 7 + |4*-2*-5| + 6*4*3 + 3*16.
  const RawMoments m{-2.0, 3.0, -5.0, 7.0};
  EXPECT_DOUBLE_EQ(CentralTermSum(2, m), 7.0);
  EXPECT_DOUBLE_EQ(CentralTermSum(3, m), 39.0);
  EXPECT_DOUBLE_EQ(CentralTermSum(4, m), 7.0 + 40.0 + 72.0 + 48.0);
}

TEST(MomentCancellationTest, ThresholdOnBothSidesForEachOrder) {
  // Unit moments: S2 = 2, S3 = 6, S4 = 14. A numerator a hair above S / 1e10 keeps its
  // figures, a hair below has lost them; a zero numerator is always lost.
  const RawMoments m{1.0, 1.0, 1.0, 1.0};
  const struct {
    int order;
    double term_sum;
  } cases[] = {{2, 2.0}, {3, 6.0}, {4, 14.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    const double at_limit = c.term_sum / kCancellationLimit;
    EXPECT_FALSE(LostToCancellation(c.order, m, at_limit * 1.001));
    EXPECT_FALSE(LostToCancellation(c.order, m, -at_limit * 1.001));  // the sign does not matter
    EXPECT_TRUE(LostToCancellation(c.order, m, at_limit * 0.999));
    EXPECT_TRUE(LostToCancellation(c.order, m, 0.0));
  }
}

TEST(MomentCancellationTest, AVarianceFarFromTheOriginAgainstItsSpread) {
  // Mean 1e5 and variance 1: m2 = 1e10 + 1 gives S2 = 2e10 + 1 against N2 = 1 (lost);
  // a variance of 3 survives (2e10 + 3 < 3e10).
  EXPECT_TRUE(LostToCancellation(2, {1e5, 1e10 + 1.0, 0.0, 0.0}, 1.0));
  EXPECT_FALSE(LostToCancellation(2, {1e5, 1e10 + 3.0, 0.0, 0.0}, 3.0));
}

TEST(MomentCancellationTest, MomentsAtTheEndOfTheDoubleRangeCompareExactly) {
  // m1^2 = 1e308 and m2 = 1.7e308: the term sum 2.7e308 and the limit 7e317 both overflow,
  // yet the ratio is under 4, so nothing is lost; a numerator 1e12 times smaller is lost.
  const RawMoments near_top{1e154, 1.7e308, 0.0, 0.0};
  EXPECT_FALSE(LostToCancellation(2, near_top, 0.7e308));
  EXPECT_TRUE(LostToCancellation(2, near_top, 0.7e296));
  // A finite term sum whose limit alone overflows: kept.
  EXPECT_FALSE(LostToCancellation(2, {0.0, 1e305, 0.0, 0.0}, 1e305));
  EXPECT_FALSE(LostToCancellation(4, {1e76, 0.0, 0.0, 0.0}, DBL_MAX));  // 3e304 < 1e10 * DBL_MAX
  EXPECT_TRUE(LostToCancellation(4, {1e76, 0.0, 0.0, 0.0}, 1e290));
}

}  // namespace
}  // namespace kalvemir
