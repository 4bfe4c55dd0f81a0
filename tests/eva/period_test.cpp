// Period maxima and minima: the default period, reading and refusing a period, and the
// extreme of each whole period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eva/period.h"

namespace kalvemir {
namespace {

// Each case pairs a data length with the period DefaultPeriod should return and the whole periods
// PeriodCount should then give. In every row the period is n / 30 truncated and the count is n /
// period truncated. For example, 141 gives 141 / 30 = 4.7, so period 4, and 141 / 4 = 35.25, so 35
// periods. Lengths from 51 to 59 all get period 1, and 60 is the first to get 2.
TEST(Period, DefaultGivesAboutThirtyPeriods) {
  struct Case {
    int n;
    int period;
    int periods;
  };
  for (const Case& c : {Case{100, 3, 33}, Case{51, 1, 51}, Case{59, 1, 59}, Case{60, 2, 30}, Case{1000, 33, 30},
                        Case{10000, 333, 30}, Case{141, 4, 35}}) {
    EXPECT_EQ(DefaultPeriod(c.n), c.period) << c.n;
    EXPECT_EQ(PeriodCount(c.n, DefaultPeriod(c.n)), c.periods) << c.n;
  }
  // A period of 0 must give a count of 0 rather than divide by zero.
  EXPECT_EQ(PeriodCount(100, 0), 0) << "no period, no periods";
}

// The period field is compared only when valid is true, so refused rows leave it at 0.
struct ReadingCase {
  const char* text;
  int n;
  bool valid;
  int period;
};

class ReadPeriodTest : public ::testing::TestWithParam<ReadingCase> {};

// The texts show rounding to the nearest whole number with halves going up: "0.5" gives 1, "2.5"
// gives 3, "25.49" gives 25. The rounded value must then lie between 1 and a quarter of n. "25.5"
// rounds to 26 and is refused for 100, and "0.4" rounds to 0. For 51 the limit is 12, since 51 / 4
// = 12.75 is truncated. Overflowing texts are refused rather than clamped.
TEST_P(ReadPeriodTest, RoundsToAWholeNumberAndAllowsOneToAQuarterOfTheData) {
  const ReadingCase& c = GetParam();
  const PeriodReading reading = ReadPeriod(c.text, c.n);
  EXPECT_EQ(reading.Valid, c.valid) << c.text << " of " << c.n;
  if (c.valid) {
    EXPECT_EQ(reading.Period, c.period) << c.text << " of " << c.n;
  }
}

// Test names come from the case index because texts such as "" and "-3" cannot form a gtest name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadPeriodTest,
    ::testing::Values(ReadingCase{"3", 100, true, 3}, ReadingCase{"25", 100, true, 25},
                      ReadingCase{"26", 100, false, 0}, ReadingCase{"1", 100, true, 1},
                      ReadingCase{"0", 100, false, 0}, ReadingCase{"", 100, false, 0},
                      ReadingCase{"abc", 100, false, 0}, ReadingCase{"-3", 100, false, 0},
                      ReadingCase{"0.4", 100, false, 0}, ReadingCase{"0.5", 100, true, 1},
                      ReadingCase{"2.5", 100, true, 3}, ReadingCase{"25.49", 100, true, 25},
                      ReadingCase{"25.5", 100, false, 0}, ReadingCase{"1e400", 100, false, 0},
                      ReadingCase{"99999999999999999999999", 100, false, 0}, ReadingCase{"2500", 10000, true, 2500},
                      ReadingCase{"2501", 10000, false, 0}, ReadingCase{"12", 51, true, 12},
                      ReadingCase{"13", 51, false, 0}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return "Case" + std::to_string(info.index); });

// Builds 1.0 through n in order, so index i holds i + 1; an n below 1 gives an empty vector.
std::vector<double> OneTo(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

// With period 3, period i covers indexes 3i - 3 to 3i - 1. On rising data its maximum 3i sits at
// the last of these and its minimum 3i - 2 at the first. 100 = 33 x 3 + 1 leaves one value over.
TEST(FindPeriodExtremes, OneToHundredInPeriodsOfThree) {
  const std::vector<double> data = OneTo(100);
  const PeriodScan maxima = FindPeriodExtremes(data, 3, PeriodKind::Maxima);
  const PeriodScan minima = FindPeriodExtremes(data, 3, PeriodKind::Minima);
  ASSERT_EQ(maxima.Periods, 33);
  ASSERT_EQ(minima.Periods, 33);
  ASSERT_EQ(maxima.Extremes.size(), 33u);
  for (int i = 1; i <= 33; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(maxima.Extremes[at], 3.0 * i);
    EXPECT_EQ(maxima.Positions[at], static_cast<std::size_t>(3 * i - 1));
    EXPECT_EQ(minima.Extremes[at], 3.0 * i - 2);
    EXPECT_EQ(minima.Positions[at], static_cast<std::size_t>(3 * i - 3));
  }
  // The 100th value belongs to no period.
  EXPECT_EQ(maxima.Positions.back(), 98u);
}

// The periods are {2,5,5}, {1,1,0} and {7,3,7}, and the trailing 4 is dropped. Ties such as 5 at 1
// and 2, 1 at 3 and 4, and 7 at 6 and 8 keep the earlier index.
TEST(FindPeriodExtremes, TheFirstOfEqualExtremesWins) {
  const std::vector<double> data = {2, 5, 5, 1, 1, 0, 7, 3, 7, 4};
  const PeriodScan maxima = FindPeriodExtremes(data, 3, PeriodKind::Maxima);
  EXPECT_EQ(maxima.Extremes, (std::vector<double>{5, 1, 7}));
  EXPECT_EQ(maxima.Positions, (std::vector<std::size_t>{1, 3, 6}));
  const PeriodScan minima = FindPeriodExtremes(data, 3, PeriodKind::Minima);
  EXPECT_EQ(minima.Extremes, (std::vector<double>{2, 0, 3}));
  EXPECT_EQ(minima.Positions, (std::vector<std::size_t>{0, 5, 7}));
}

// A period of 25 matches the quarter-of-the-data limit ReadPeriod enforces, and 100 / 25 leaves
// exactly four periods with nothing over.
TEST(FindPeriodExtremes, LargestAllowedPeriodGivesFourPeriods) {
  const std::vector<double> data = OneTo(100);
  EXPECT_EQ(LargestPeriod(100), 25);
  EXPECT_EQ(FindPeriodExtremes(data, 25, PeriodKind::Maxima).Extremes, (std::vector<double>{25, 50, 75, 100}));
  EXPECT_EQ(FindPeriodExtremes(data, 20, PeriodKind::Minima).Extremes, (std::vector<double>{1, 21, 41, 61, 81}));
  EXPECT_EQ(FindPeriodExtremes(data, 1, PeriodKind::Maxima).Extremes, data) << "a period of one value";
}

}  // namespace
}  // namespace kalvemir
