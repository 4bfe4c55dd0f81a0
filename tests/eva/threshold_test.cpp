// Threshold exceedance: the automatic limit, events, exceedances and intervals.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "stats/numerical_failure.h"
#include "eva/threshold.h"

namespace kalvemir {
namespace {

std::vector<double> OneTo(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct LimitCase {
  const char* name;
  std::vector<double> data;
  Direction direction;
  std::string text;  // what the limit box shows
  int events;
  int position;      // 1-based sorted position the search ended at
};

std::vector<double> ZeroInflated() {
  // 80 zeros and the values 1..20, shuffled into a fixed order.
  std::vector<double> v(80, 0.0);
  for (int i = 1; i <= 20; ++i) v.insert(v.begin() + 4 * i - 1, i);
  return v;
}

std::vector<double> Reversed(std::vector<double> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

std::vector<double> WithTiesAtTheTop() {
  // 1..60, then 40 values of 100: the 31st largest is 100, with no value above it.
  std::vector<double> v = OneTo(60);
  v.insert(v.end(), 40, 100.0);
  return v;
}

class AutomaticLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AutomaticLimitTest, StopsAtThirtyEventsOrAtTheEndOfTheData) {
  const LimitCase& c = GetParam();
  const AutomaticLimit found = FindAutomaticLimit(Sorted(c.data), c.data, c.direction);
  EXPECT_EQ(found.Text, c.text) << c.name;
  EXPECT_EQ(found.Events, c.events) << c.name;
  EXPECT_EQ(found.Position, c.position) << c.name;
  EXPECT_EQ(found.Events, CountEvents(c.data, found.Limit, c.direction)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, AutomaticLimitTest,
    ::testing::Values(
        // Without ties: 31 events above the 69th of 1..100, 30 below the 31st.
        LimitCase{"1..100 greater", OneTo(100), Direction::GreaterThan, "69", 31, 69},
        LimitCase{"1..100 less", OneTo(100), Direction::LessThan, "31", 30, 31},
        LimitCase{"100..1 greater", Reversed(OneTo(100)), Direction::GreaterThan, "69", 31, 69},
        // 80 zeros: above 0 there are only 20 values, so the search walks down to the
        // first sorted value and stops there with 20.
        LimitCase{"zero-inflated greater", ZeroInflated(), Direction::GreaterThan, "0", 20, 1},
        // Below: the zeros count once the limit reaches the first positive value.
        LimitCase{"zero-inflated less", ZeroInflated(), Direction::LessThan, "1", 80, 81},
        // Ties at the top: the search walks down through the 40 equal values.
        LimitCase{"ties at the top", WithTiesAtTheTop(), Direction::GreaterThan, "60", 40, 60},
        // Fewer than 31 values: the search starts at the end and can only stop there.
        LimitCase{"ten values greater", OneTo(10), Direction::GreaterThan, "1", 9, 1},
        LimitCase{"ten values less", OneTo(10), Direction::LessThan, "10", 9, 10}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return "Case" + std::to_string(info.index); });

TEST(AutomaticLimit, CountsWithTheNumberReadBackFromTheBox) {
  // 0.1 + 0.2 shows as "0.3"; read back, 0.3 is below it, so that value is an event.
  std::vector<double> data = OneTo(100);
  for (double& v : data) v = v / 1000.0;
  const double sum = 0.1 + 0.2;
  ASSERT_NE(sum, 0.3);
  data[68] = sum;  // the 69th smallest of the sorted values: all others are below 0.1
  for (int i = 69; i < 100; ++i) data[static_cast<std::size_t>(i)] = 1.0 + i;
  const AutomaticLimit found = FindAutomaticLimit(Sorted(data), data, Direction::GreaterThan);
  EXPECT_EQ(found.Text, "0.3");
  EXPECT_EQ(found.Limit, 0.3);
  EXPECT_EQ(found.Events, 32) << "the 31 larger values and 0.1 + 0.2 itself";
  EXPECT_EQ(found.Position, 69);
}

TEST(ReadLimit, FollowsTheLeadingNumberRuleAndRefusesInfinity) {
  EXPECT_EQ(ReadLimit("69"), 69.0);
  EXPECT_EQ(ReadLimit("-2.5"), -2.5);
  EXPECT_EQ(ReadLimit(""), 0.0);
  EXPECT_EQ(ReadLimit("12 kg"), 12.0);
  EXPECT_EQ(ReadLimit("1-3"), 1.0);
  EXPECT_EQ(ReadLimit("1e-400"), 0.0);
  EXPECT_THROW(ReadLimit("1e400"), NumericalFailure);
  EXPECT_THROW(ReadLimit("-" + std::string(400, '9')), NumericalFailure);
}

TEST(ScanExceedances, KeepsTheDistancesBeyondTheLimitInDataOrder) {
  const std::vector<double> data = {5, 1, 9, 3, 7, 7, 2};
  const ExceedanceScan above = ScanExceedances(data, 5.0, Direction::GreaterThan);
  EXPECT_EQ(above.Events, (std::vector<bool>{false, false, true, false, true, true, false}));
  EXPECT_EQ(above.Exceedances, (std::vector<double>{4, 2, 2})) << "a value equal to the limit is no event";
  const ExceedanceScan below = ScanExceedances(data, 5.0, Direction::LessThan);
  EXPECT_EQ(below.Events, (std::vector<bool>{false, true, false, true, false, false, true}));
  EXPECT_EQ(below.Exceedances, (std::vector<double>{4, 2, 3}));
}

TEST(ScanExceedances, ADistanceBeyondTheDoubleRangeFails) {
  const std::vector<double> data = {1e308, -1e308};
  EXPECT_THROW(ScanExceedances(data, -1e308, Direction::GreaterThan), NumericalFailure);
  EXPECT_THROW(ScanExceedances(data, 1e308, Direction::LessThan), NumericalFailure);
  EXPECT_NO_THROW(ScanExceedances(data, 0.0, Direction::GreaterThan));
}

struct IntervalCase {
  const char* name;
  std::vector<int> events;  // 1-based positions of the values above the limit
  int n;
  bool found;
  std::vector<double> intervals;
};

class EventIntervalsTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(EventIntervalsTest, AreTheGapsBetweenSuccessiveEvents) {
  const IntervalCase& c = GetParam();
  std::vector<double> data(static_cast<std::size_t>(c.n), 0.0);
  for (int at : c.events) data[static_cast<std::size_t>(at - 1)] = 10.0;
  const EventIntervals above = FindEventIntervals(data, 5.0, Direction::GreaterThan);
  EXPECT_EQ(above.FirstEventFound, c.found) << c.name;
  EXPECT_EQ(above.Intervals, c.intervals) << c.name;
  // The same events below a limit.
  for (double& v : data) v = -v;
  const EventIntervals below = FindEventIntervals(data, -5.0, Direction::LessThan);
  EXPECT_EQ(below.FirstEventFound, c.found) << c.name;
  EXPECT_EQ(below.Intervals, c.intervals) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EventIntervalsTest,
    ::testing::Values(IntervalCase{"five events", {10, 15, 40, 41, 60}, 100, true, {5, 25, 1, 19}},
                      IntervalCase{"last value counts", {1, 100}, 100, true, {99}},
                      IntervalCase{"one event", {50}, 100, true, {}},
                      IntervalCase{"only the last value", {100}, 100, false, {}},
                      IntervalCase{"no event", {}, 100, false, {}},
                      IntervalCase{"neighbours", {1, 2, 3}, 3, true, {1, 1}}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kalvemir
