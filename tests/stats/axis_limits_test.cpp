// Axis limits of the time-series charts: the step from the span's digits, the limits
// rounded to three figures, and spans that have no limits.
#include <gtest/gtest.h>

#include <limits>

#include "stats/numerical_failure.h"
#include "stats/axis_limits.h"

namespace kalvemir {
namespace {

struct AxisCase {
  double lo;
  double hi;
  double step;
  double lower;
  double upper;
};

class AxisLimitsTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisLimitsTest, StepAndLimits) {
  const AxisCase& c = GetParam();
  EXPECT_EQ(AxisStep(c.lo, c.hi), c.step) << c.lo << ".." << c.hi;
  EXPECT_EQ(AxisLowerLimit(c.lo, c.hi), c.lower) << c.lo << ".." << c.hi;
  EXPECT_EQ(AxisUpperLimit(c.lo, c.hi), c.upper) << c.lo << ".." << c.hi;
}

INSTANTIATE_TEST_SUITE_P(
    Spans, AxisLimitsTest,
    ::testing::Values(
        // The four documented spans: 123.4, 5.2, 0.5 and 0.05.
        AxisCase{10.0, 133.4, 10.0, 0.0, 143.0},
        AxisCase{1.1, 6.3, 0.1, 1.0, 6.4},
        AxisCase{2.0, 2.5, 0.01, 1.99, 2.51},
        AxisCase{0.3, 0.35, 0.001, 0.299, 0.351},
        // A span of exactly 1 is not above 1: Int(1/1) has one digit.
        AxisCase{0.0, 1.0, 0.01, -0.01, 1.01},
        // Spans just past a power of ten, and a whole-number span of 99 (two digits).
        AxisCase{0.0, 10.0, 1.0, -1.0, 11.0},
        AxisCase{100.0, 199.0, 1.0, 99.0, 200.0},
        AxisCase{0.0, 1000.0, 100.0, -100.0, 1100.0},
        // A small span far from zero: the limits keep three figures of the values.
        AxisCase{575.96, 581.86, 0.1, 576.0, 582.0},
        AxisCase{-5.0, -1.0, 0.1, -5.1, -0.9},
        AxisCase{0.0, 0.0009, 0.00001, -0.00001, 0.00091}));

TEST(AxisLimits, ASpanOfZeroOrLessHasNoLimits) {
  EXPECT_THROW(AxisLowerLimit(3.0, 3.0), NumericalFailure);
  EXPECT_THROW(AxisUpperLimit(3.0, 3.0), NumericalFailure);
  EXPECT_THROW(AxisLowerLimit(4.0, 3.0), NumericalFailure);
}

TEST(AxisLimits, SpansBeyondTheDoubleRangeFail) {
  const double big = std::numeric_limits<double>::max();
  EXPECT_THROW(AxisLowerLimit(-big, big), NumericalFailure);  // the span overflows
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_THROW(AxisLowerLimit(0.0, tiny), NumericalFailure);  // 1/r overflows
}

TEST(AxisLimits, HugeSpansCountTheirDigitsExactly) {
  // Int(1e300) has 301 digits: the step is the double nearest 1e299.
  EXPECT_EQ(AxisStep(0.0, 1e300), 1e299);
  EXPECT_EQ(AxisStep(0.0, 9.5e22), 1e21);
}

}  // namespace
}  // namespace kalvemir
