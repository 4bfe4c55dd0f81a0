// The autoregressive model and the chart series, on hand-sized series.
#include <gtest/gtest.h>

#include <vector>

#include "timeseries/time_series.h"
#include "timeseries/time_series_charts.h"

namespace kalvemir {
namespace {

TEST(MaxLag, HalfTheCountBelowSixtyAndThirtyFromSixty) {
  const struct {
    int n;
    int m;
  } cases[] = {{20, 10}, {21, 10}, {40, 20}, {41, 20}, {59, 29}, {60, 30}, {61, 30}, {10000, 30}};
  for (const auto& c : cases) EXPECT_EQ(MaxLag(c.n), c.m) << c.n;
}

TEST(Autocovariances, SumLaggedProductsAndDivideByTheirCountLessOne) {
  // Deviations 1, -1, 2, -2: c(0) = 10/3, c(1) = (-1 - 2 - 4)/2, c(2) = (2 + 2)/1.
  const std::vector<double> c = Autocovariances({1.0, -1.0, 2.0, -2.0}, 2);
  // Lags 0 to 2 give three values, one per lag.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], 10.0 / 3.0);
  EXPECT_EQ(c[1], -3.5);
  EXPECT_EQ(c[2], 4.0);
}

TEST(Deviations, FromTheMeanGiven) {
  // Each value has the given mean subtracted, and the order is kept.
  EXPECT_EQ(Deviations({1.0, 4.0, 2.5}, 2.5), (std::vector<double>{-1.5, 1.5, 0.0}));
}

TEST(TrendChart, RunsFromTheFirstToTheLastValueWithLimitsAroundTheData) {
  const TimeSeriesChart chart = TrendChart({3.0, 5.5, 4.0});
  ASSERT_TRUE(chart.Drawn);
  // The horizontal axis numbers the values from 1 to their count, so Line[1] is the point (2,
  // 5.5).
  EXPECT_EQ(chart.HorizontalLower, 1.0);
  EXPECT_EQ(chart.HorizontalUpper, 3.0);
  // Span 2.5: one digit, step 0.1.
  EXPECT_EQ(chart.VerticalLower, 2.9);
  // The data run from 3 to 5.5; one step of 0.1 widens each end, giving 2.9 and 5.6.
  EXPECT_EQ(chart.VerticalUpper, 5.6);
  ASSERT_EQ(chart.Line.size(), 3u);
  EXPECT_EQ(chart.Line[1].U, 2.0);
  EXPECT_EQ(chart.Line[1].V, 5.5);
  EXPECT_TRUE(chart.Points.empty());
}

TEST(CusumChart, StartsAtZeroAndLeavesOutTheFirstDeviation) {
  const TimeSeriesChart chart = CusumChart({5.0, 1.0, 2.0, -4.0});
  ASSERT_TRUE(chart.Drawn);
  ASSERT_EQ(chart.Line.size(), 4u);
  // Line starts at 0, then adds each later value: 1, 1 + 2 = 3, 3 - 4 = -1. The first value, 5,
  // never enters.
  const double expected[] = {0.0, 1.0, 3.0, -1.0};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(chart.Line[static_cast<std::size_t>(t)].U, t + 1.0);
    EXPECT_EQ(chart.Line[static_cast<std::size_t>(t)].V, expected[t]);
  }
  // Limits of -1 and 3 (span 4, step 0.1).
  EXPECT_EQ(chart.VerticalLower, -1.1);
  EXPECT_EQ(chart.VerticalUpper, 3.1);
  // The horizontal upper limit is the count of values, 4.
  EXPECT_EQ(chart.HorizontalUpper, 4.0);
}

TEST(CusumChart, TheLimitsAlwaysHoldZero) {
  // All sums positive: the lower limit still reaches below 0.
  const TimeSeriesChart chart = CusumChart({-9.0, 2.0, 3.0});
  // The sums are 0, 2 and 5; the lowest is 0, so one 0.1 step gives -0.1, and 5 gives 5.1.
  EXPECT_EQ(chart.VerticalLower, -0.1);
  EXPECT_EQ(chart.VerticalUpper, 5.1);
}

TEST(PearsonChart, StartsAtOneAndMarksTheModelLags) {
  // Deviations 1, -1, 1, -1, 1, -1: every delay correlates perfectly.
  const std::vector<double> d{1.0, -1.0, 1.0, -1.0, 1.0, -1.0};
  // A largest delay of 3 gives four points, delays 0 to 3, with delay 0 fixed at 1. The list {2}
  // puts a single marker at U = 2. The vertical axis runs from 0 to 1.
  const TimeSeriesChart chart = PearsonChart(d, 3, {2});
  ASSERT_TRUE(chart.Drawn);
  EXPECT_EQ(chart.HorizontalLower, 0.0);
  EXPECT_EQ(chart.HorizontalUpper, 3.0);
  EXPECT_EQ(chart.VerticalLower, 0.0);
  EXPECT_EQ(chart.VerticalUpper, 1.0);
  ASSERT_EQ(chart.Line.size(), 4u);
  EXPECT_EQ(chart.Line[0].U, 0.0);
  EXPECT_EQ(chart.Line[0].V, 1.0);
  for (int lag = 1; lag <= 3; ++lag) EXPECT_EQ(chart.Line[static_cast<std::size_t>(lag)].V, 1.0);
  ASSERT_EQ(chart.Points.size(), 1u);
  EXPECT_EQ(chart.Points[0].U, 2.0);
}

TEST(PearsonChart, SquaresTheCorrelationOverTheOverlap) {
  // Delay 1 over t = 1..2: sum d(t)d(t+1) = 1*2 + 2*(-1) = 0; delay 2: 1*(-1) = -1,
  // squared 1, over 1 * 1.
  const TimeSeriesChart chart = PearsonChart({1.0, 2.0, -1.0}, 2, {});
  // An empty list of model delays leaves Points empty.
  EXPECT_EQ(chart.Line[1].V, 0.0);
  EXPECT_EQ(chart.Line[2].V, 1.0);
  EXPECT_TRUE(chart.Points.empty());
}

TEST(ModelChart, SharesLimitsThatIncludeTheFirstValue) {
  // Values after the longest lag (2) lie between 10 and 12, but x(1) = 2 widens the range.
  const std::vector<double> x{2.0, 11.0, 10.0, 12.0};
  // Each point pairs an observed value after the longest lag with a given fitted value: (10, 10.5)
  // and (12, 11.5).
  const TimeSeriesChart chart = ModelChart(x, 2, {10.5, 11.5});
  ASSERT_TRUE(chart.Drawn);
  ASSERT_EQ(chart.Points.size(), 2u);
  EXPECT_EQ(chart.Points[0].U, 10.0);
  EXPECT_EQ(chart.Points[0].V, 10.5);
  EXPECT_EQ(chart.Points[1].U, 12.0);
  EXPECT_EQ(chart.Points[1].V, 11.5);
  // Span 10: Int(10) has two digits, so the step is 1.
  EXPECT_EQ(chart.HorizontalLower, 1.0);
  // The range 2 to 12 widens by one step each side, to 1 and 13, and the vertical axis takes the
  // same limits.
  EXPECT_EQ(chart.HorizontalUpper, 13.0);
  EXPECT_EQ(chart.VerticalLower, chart.HorizontalLower);
  EXPECT_EQ(chart.VerticalUpper, chart.HorizontalUpper);
  EXPECT_TRUE(chart.Line.empty());
}

TEST(TimeSeriesCharts, ARangeOfZeroWidthDrawsNothing) {
  // Three equal values give a span of 0, so Drawn is false and no line is built.
  const TimeSeriesChart trend = TrendChart({4.0, 4.0, 4.0});
  EXPECT_FALSE(trend.Drawn);
  EXPECT_TRUE(trend.Line.empty());
  // The sums after the first value are 0, 0 and 0, which also gives a span of zero.
  const TimeSeriesChart cusum = CusumChart({1.0, 0.0, 0.0});
  EXPECT_FALSE(cusum.Drawn);
}

}  // namespace
}  // namespace kalvemir
