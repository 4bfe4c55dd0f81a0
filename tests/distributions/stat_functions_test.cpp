// Kalvemir tests - the special functions: gamma, error function, arc tangent, incomplete beta.
#include "distributions/stat_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "distributions/distribution_test_support.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

using test::RecordingSink;

// The six-term series is good to about 13 digits for small arguments; its published
// error bound (2e-10 relative) is what holds over the whole range up to 141.
double GammaTolerance(double x) { return std::fabs(x) <= 5.0 ? 1e-13 : 2e-10; }

TEST(GammaFunction, MatchesReferenceValues) {
  for (const test::ReferencePoint& row : test::kGammaReferences) {
    RecordingSink sink;
    const double value = GammaFunction(row.x, &sink);
    EXPECT_NEAR(value / row.value, 1.0, GammaTolerance(row.x)) << "x = " << row.x;
    EXPECT_TRUE(sink.errors.empty()) << "x = " << row.x;
  }
}

TEST(GammaFunction, WholeNumbersAreFactorials) {
  double factorial = 1.0;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_NEAR(GammaFunction(n, nullptr) / factorial, 1.0, n <= 5 ? 1e-13 : 2e-10) << "n = " << n;
    factorial *= n;
  }
}

TEST(GammaFunction, ReflectionAgreesWithRecurrence) {
  // Gamma(x) = Gamma(x + 1) / x links the reflected and the direct branch.
  for (double x : {-0.5, -1.5, -2.25, -3.7, -7.1}) {
    EXPECT_NEAR(GammaFunction(x, nullptr) * x / GammaFunction(x + 1.0, nullptr), 1.0, 1e-12) << x;
  }
}

struct PoleCase {
  double x;
  const char* message;
};

TEST(GammaFunction, PoleShowsInfiniteMessageAndFails) {
  const PoleCase cases[] = {
      {0.0, "Gamma( 0) is infinite"},     {-0.0, "Gamma( 0) is infinite"},
      {-3.0, "Gamma(-3) is infinite"},    {-141.0, "Gamma(-141) is infinite"},
      {-1e20, "Gamma(-1e+20) is infinite"},
  };
  for (const PoleCase& c : cases) {
    RecordingSink sink;
    EXPECT_THROW(GammaFunction(c.x, &sink), NumericalFailure) << c.x;
    ASSERT_EQ(sink.errors.size(), 1u) << c.x;
    EXPECT_EQ(sink.errors[0], c.message);
    EXPECT_TRUE(sink.information.empty());
  }
}

TEST(GammaFunction, BeyondRangeShowsOverflowMessageAndFails) {
  const std::string overflow =
      "Gamma function overflow\n\nParameters required for chosen distribution\n"
      "are too large. Try another distribution.";
  for (double x : {141.0001, 142.0, -141.5, 1e300, -1e5 - 0.5}) {
    RecordingSink sink;
    EXPECT_THROW(GammaFunction(x, &sink), NumericalFailure) << x;
    ASSERT_EQ(sink.errors.size(), 1u) << x;
    EXPECT_EQ(sink.errors[0], overflow);
  }
  // The failure itself says what failed (a ranking shows it as the reason).
  try {
    GammaFunction(142.0, nullptr);
    ADD_FAILURE() << "no failure";
  } catch (const NumericalFailure& failure) {
    EXPECT_STREQ(failure.what(), "gamma function overflow");
  }
  EXPECT_GT(GammaFunction(141.0, nullptr), 1.3462e241);
  EXPECT_LT(GammaFunction(141.0, nullptr), 1.3463e241);
}

TEST(GammaFunction, RepeatedCallsGiveTheSameValueAndTheSameMessages) {
  // Recent values are kept for the fits; failures are not, so each shows its message.
  const double first = GammaFunction(3.7, nullptr);
  for (double x : {0.5, 1.5, 2.5, 4.5, 5.5, 6.5}) GammaFunction(x, nullptr);
  EXPECT_EQ(GammaFunction(3.7, nullptr), first);
  EXPECT_EQ(GammaFunction(3.7, nullptr), first);
  RecordingSink sink;
  for (int i = 0; i < 3; ++i) {
    EXPECT_THROW(GammaFunction(200.0, &sink), NumericalFailure);
    EXPECT_THROW(GammaFunction(-2.0, &sink), NumericalFailure);
  }
  EXPECT_EQ(sink.errors.size(), 6u);
}

TEST(GammaFunction, WithoutMessageSinkStillFails) {
  EXPECT_THROW(GammaFunction(0.0, nullptr), NumericalFailure);
  EXPECT_THROW(GammaFunction(200.0, nullptr), NumericalFailure);
  EXPECT_THROW(GammaFunction(std::nan(""), nullptr), NumericalFailure);
}

TEST(ErrorFunction, WithinPublishedBoundOfTrueValues) {
  for (const test::ReferencePoint& row : test::kErfReferences) {
    EXPECT_NEAR(ErrorFunction(row.x), row.value, 1.5e-7) << "x = " << row.x;
  }
  // The approximation's own published value at 1 (true erf(1) = 0.84270079).
  EXPECT_NEAR(ErrorFunction(1.0), 0.84270069, 5e-9);
}

TEST(ErrorFunction, IsOddAndSlightlyAboveZeroAtZero) {
  for (double x = 0.05; x < 6.0; x += 0.37) EXPECT_EQ(ErrorFunction(-x), -ErrorFunction(x)) << x;
  // The coefficients sum to 0.999999999, so erf(0) is about 1e-9, not 0.
  EXPECT_NEAR(ErrorFunction(0.0), 1e-9, 1e-15);
}

TEST(ErrorFunction, HugeFiniteArgumentsDoNotFail) {
  EXPECT_EQ(ErrorFunction(1e200), 1.0);
  EXPECT_EQ(ErrorFunction(-1e300), -1.0);
  EXPECT_EQ(ErrorFunction(30.0), 1.0);
  EXPECT_THROW(ErrorFunction(std::nan("")), NumericalFailure);
}

struct AngleCase {
  double y;
  double x;
  double angle;
};

TEST(ArcTangent2, FollowsTheQuadrantTable) {
  const AngleCase cases[] = {
      {0, 0, Pi / 2},           {0, -1, Pi},          {-1, -1, -3 * Pi / 4},
      {1, 1, Pi / 4},           {1, 0, Pi / 2},       {-1, 0, -Pi / 2},
      {1, -1, 3 * Pi / 4},      {-1, 1, -Pi / 4},     {0, 5, 0},
      {1e300, 1e-300, Pi / 2},  {-1e-300, 1e300, 0},   {-1e300, -1e-300, -Pi / 2},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(ArcTangent2(c.y, c.x), c.angle, 1e-14) << c.y << ", " << c.x;
  }
}

TEST(ArcTangent2, StaysInHalfOpenRange) {
  for (double y : {-3.0, -1e-9, 0.0, 2.0}) {
    for (double x : {-4.0, -1e-12, 0.0, 1e-12, 5.0}) {
      const double a = ArcTangent2(y, x);
      EXPECT_GT(a, -Pi - 1e-15);
      EXPECT_LE(a, Pi);
    }
  }
}

TEST(IncompleteBeta, MatchesReferenceValues) {
  // The fixed fraction gives about ten significant digits for moderate shapes.
  for (const test::IncompleteBetaReference& row : test::kIncompleteBetaReferences) {
    EXPECT_NEAR(IncompleteBeta(row.t, row.p, row.q, nullptr), row.value, 1e-9)
        << "t = " << row.t << ", p = " << row.p << ", q = " << row.q;
  }
  // I_0.3(2, 3) = P(at least 2 successes in 4 trials with p = 0.3) = 1 - 0.7^4 - 4 (0.3) 0.7^3.
  EXPECT_NEAR(IncompleteBeta(0.3, 2, 3, nullptr), 0.3483, 1e-10);
  // I_t(1/2, 1/2) = (2/pi) arcsin(sqrt(t)).
  EXPECT_NEAR(IncompleteBeta(0.7, 0.5, 0.5, nullptr), 2.0 / Pi * std::asin(std::sqrt(0.7)), 1e-9);
}

TEST(IncompleteBeta, ZeroAtZero) {
  for (double p : {0.5, 1.0, 3.0, 40.0}) {
    for (double q : {0.5, 2.0, 60.0}) EXPECT_EQ(IncompleteBeta(0.0, p, q, nullptr), 0.0) << p << ", " << q;
  }
}

TEST(IncompleteBeta, MirrorKeepsTheUpperTailBelowOne) {
  // Without the mirror the fraction gave -3e-15 here (Fisher F1 = F2 = 100 at x = 5).
  const double t = 5.0 * 100.0 / (5.0 * 100.0 + 100.0);
  const double value = IncompleteBeta(t, 50, 50, nullptr);
  EXPECT_GT(value, 0.9999);
  EXPECT_LE(value, 1.0);
}

TEST(IncompleteBeta, SymmetryHoldsOnBothSidesOfTheSwitch) {
  for (double p : {0.7, 2.0, 5.5}) {
    for (double q : {0.9, 3.0, 8.0}) {
      for (double t = 0.05; t < 1.0; t += 0.1) {
        EXPECT_NEAR(IncompleteBeta(t, p, q, nullptr) + IncompleteBeta(1.0 - t, q, p, nullptr), 1.0, 2e-9)
            << t << ", " << p << ", " << q;
      }
    }
  }
}

TEST(IncompleteBeta, LargeShapesFailThroughTheGammaFunction) {
  RecordingSink sink;
  EXPECT_THROW(IncompleteBeta(0.5, 100, 50, &sink), NumericalFailure);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].rfind("Gamma function overflow", 0), 0u);
  // Overflow inside the levels of the fraction.
  EXPECT_THROW(IncompleteBeta(0.5, 1e200, 1.0, nullptr), NumericalFailure);
  EXPECT_THROW(IncompleteBeta(0.5, 1e160, 1e160, nullptr), NumericalFailure);
  // A zero denominator in the mirror test fails too.
  EXPECT_THROW(IncompleteBeta(0.5, -1, -1, nullptr), NumericalFailure);
}

}  // namespace
}  // namespace kalvemir
