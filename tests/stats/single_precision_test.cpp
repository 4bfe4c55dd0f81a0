// Comparisons in single precision: the fractions and the shapes are rounded to float first.
#include "stats/single_precision.h"

#include <gtest/gtest.h>

#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

TEST(SinglePrecisionTest, ShapesNearTheFractionsCompareAsFloats) {
  struct Case {
    double x;
    double threshold;
    bool below;
  };
  // 1/3 in single precision is 0.3333333432674408: 0.33333334 (a double above 1/3)
  // rounds to it and is not below; 0.3333333 is. 4/3 is 1.3333333730697632.
  const Case cases[] = {
      {0.333, 1.0 / 3.0, true},          {1.0 / 3.0, 1.0 / 3.0, false},   {0.33333334, 1.0 / 3.0, false},
      {0.3333333, 1.0 / 3.0, true},      {1.33, 4.0 / 3.0, true},         {1.3333333730697632, 4.0 / 3.0, false},
      {1.2000000476837158, 6.0 / 5.0, false}, {1.1999999, 6.0 / 5.0, true}, {0.5, 0.5, false},
      {-2.0, 0.25, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BelowInSinglePrecision(c.x, c.threshold), c.below) << c.x;
}

TEST(SinglePrecisionTest, FailsBeyondTheSinglePrecisionRange) {
  EXPECT_TRUE(BelowInSinglePrecision(3.4028234663852886e38 / 2, 3.4028234663852886e38));
  EXPECT_FALSE(BelowInSinglePrecision(3.4028234663852886e38, 3.4028234663852886e38));
  EXPECT_THROW(BelowInSinglePrecision(3.5e38, 1.0), NumericalFailure);
  EXPECT_THROW(BelowInSinglePrecision(-1e300, 1.0), NumericalFailure);
}

}  // namespace
}  // namespace kalvemir
