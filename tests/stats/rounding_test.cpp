// Significant-figure rounding: band edges, decimal rounding of the shortest form, the
// exponent form outside the bands, and the never-zero rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

struct RoundingCase {
  const char* name;
  double (*round)(double);
  double input;
  double expected;
};

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, GivesTheExpectedDouble) {
  const RoundingCase& c = GetParam();
  EXPECT_EQ(c.round(c.input), c.expected) << c.name << " of " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RoundingTest,
    ::testing::Values(
        // three figures: small, large and negative numbers, the band thresholds, exponent form
        RoundingCase{"three", RoundToThreeFigures, 12.3456, 12.3},
        RoundingCase{"three", RoundToThreeFigures, 0.000123456, 0.000123},
        RoundingCase{"three", RoundToThreeFigures, 123456, 123000},
        RoundingCase{"three", RoundToThreeFigures, 0.9996, 1},
        RoundingCase{"three", RoundToThreeFigures, 5e-13, 5e-13},
        RoundingCase{"three", RoundToThreeFigures, -2.5, -2.5},
        RoundingCase{"three", RoundToThreeFigures, 9.995, 10},  // on the threshold: upper band
        RoundingCase{"three", RoundToThreeFigures, 9.994999, 9.99},
        RoundingCase{"three", RoundToThreeFigures, 0.0, 0.0},
        RoundingCase{"three", RoundToThreeFigures, 999.5, 1000},
        RoundingCase{"three", RoundToThreeFigures, 1234.5, 1230},
        RoundingCase{"three", RoundToThreeFigures, 99950000000.0, 1e11},   // beyond the bands
        RoundingCase{"three", RoundToThreeFigures, 1.125e11, 1.13e11},     // exponent form, half away
        RoundingCase{"three", RoundToThreeFigures, 1.005e-13, 1.01e-13},
        RoundingCase{"three", RoundToThreeFigures, 1.5e300, 1.5e300},
        // decimal rounding works on the shortest decimal form, halves away from zero
        RoundingCase{"three", RoundToThreeFigures, 12.35, 12.4},
        RoundingCase{"three", RoundToThreeFigures, 2.675, 2.68},
        RoundingCase{"two", RoundToTwoFigures, 0.125, 0.13},
        RoundingCase{"three", RoundToThreeFigures, -12.35, -12.4},
        // one figure
        RoundingCase{"one", RoundToOneFigure, 0.037, 0.04},
        RoundingCase{"one", RoundToOneFigure, 0.094, 0.09},
        RoundingCase{"one", RoundToOneFigure, 0.096, 0.1},
        RoundingCase{"one", RoundToOneFigure, 9.4, 9},
        RoundingCase{"one", RoundToOneFigure, 9.6, 10},
        RoundingCase{"one", RoundToOneFigure, 2345678, 2000000},
        RoundingCase{"one", RoundToOneFigure, 7.6, 8},
        RoundingCase{"one", RoundToOneFigure, 9.5e8, 9.5e8},  // outside: exponent form keeps 9.5e8
        // never zero for a non-zero number: the lowest band would give 0 here
        RoundingCase{"one", RoundToOneFigure, 3.4e-11, 3.4e-11},
        RoundingCase{"three", RoundToThreeFigures, 5.5e-11, 1e-10},  // decimals still apply
        RoundingCase{"one", RoundToOneFigure, 5.5e-11, 5.5e-11},
        RoundingCase{"three", RoundToThreeFigures, 1.23456e-12, 1.23e-12},
        // four and seven figures
        RoundingCase{"four", RoundToFourFigures, 0.000123456, 0.0001235},
        RoundingCase{"four", RoundToFourFigures, 9999.5, 10000},
        RoundingCase{"seven", RoundToSevenFigures, 0.30000000000000004, 0.3},
        RoundingCase{"seven", RoundToSevenFigures, 0.9999997, 0.9999997},
        RoundingCase{"seven", RoundToSevenFigures, 1e-9, 1e-9},
        RoundingCase{"seven", RoundToSevenFigures, 123456789, 123456800},
        RoundingCase{"seven", RoundToSevenFigures, 1.2345675e-7, 1.234568e-7},
        // the lowest band keeps its decimals: ten for three figures
        RoundingCase{"three", RoundToThreeFigures, 1.6e-10, 2e-10}));

TEST(Rounding, SignFollowsTheInputForEveryRoutine) {
  for (double (*round)(double) :
       {RoundToOneFigure, RoundToTwoFigures, RoundToThreeFigures, RoundToFourFigures, RoundToSevenFigures}) {
    for (double x : {3.14159, 0.000271828, 12345.678, 7.7e-12, 4.4e20}) {
      EXPECT_EQ(round(-x), -round(x)) << x;
      EXPECT_GT(round(x), 0.0) << x;
    }
  }
}

TEST(Rounding, RelativeErrorStaysWithinHalfAUnitAcrossAllMagnitudes) {
  // Above the lowest band (which keeps a fixed number of decimals) the result keeps the
  // figures it promises; outside the bands the exponent form keeps three.
  for (double x = 1.2345678901e-7; x < 1e15; x *= 3.7) {
    EXPECT_NEAR(RoundToThreeFigures(x), x, x * 0.005 + 1e-300) << x;
    EXPECT_NEAR(RoundToSevenFigures(x), x, x * 0.005 + 1e-300) << x;
    EXPECT_NEAR(RoundToOneFigure(x), x, x * 0.5) << x;
  }
  for (double x = 1.2345678901e-300; x < 1e-12; x *= 1e7) {
    EXPECT_NEAR(RoundToOneFigure(x), x, x * 0.005) << x;
  }
}

TEST(Rounding, NeverRoundsBeyondTheDoubleRange) {
  // 1.797e308 rounds up to 1.80e308, which no double holds: the number is kept as it is
  // (never an infinity on screen); 1.79e308 itself still rounds normally.
  const double top = std::numeric_limits<double>::max();
  for (double (*round)(double) :
       {RoundToOneFigure, RoundToTwoFigures, RoundToThreeFigures, RoundToFourFigures, RoundToSevenFigures}) {
    EXPECT_EQ(round(top), top);
    EXPECT_EQ(round(-top), -top);
    EXPECT_EQ(round(1.797e308), 1.797e308);
  }
  EXPECT_EQ(RoundToThreeFigures(1.79e308), 1.79e308);
}

TEST(Log10, IsTheCommonLogarithmAndZeroForNonPositiveArguments) {
  EXPECT_NEAR(Log10(1000.0), 3.0, 1e-15);
  EXPECT_NEAR(Log10(0.01), -2.0, 1e-15);
  EXPECT_EQ(Log10(0.0), 0.0);
  EXPECT_EQ(Log10(-5.0), 0.0);
}

TEST(NumberText, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
  EXPECT_EQ(NumberText(12.3), "12.3");
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(1e-6), "1e-06");
  EXPECT_EQ(NumberText(1.5e20), "1.5e+20");
  EXPECT_EQ(NumberText(123000), "123000");
  EXPECT_EQ(NumberText(10.499999999999998), "10.5");
  EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
}

TEST(PlainNumber, DropsTheLeadingZeroAndReservesTheSign) {
  EXPECT_EQ(PlainNumber(1), " 1");
  EXPECT_EQ(PlainNumber(0.5), " .5");
  EXPECT_EQ(PlainNumber(-0.25), "-.25");
  EXPECT_EQ(PlainNumber(-2.5), "-2.5");
  EXPECT_EQ(PlainNumber(1e-6), " 1e-06");
  EXPECT_EQ(PlainNumber(0.0), " 0");
  EXPECT_EQ(PlainNumber(-0.0), " 0");
  EXPECT_EQ(PlainNumber(750), " 750");
}

}  // namespace
}  // namespace kalvemir
