// Kalvemir - what the four time-series charts show, as plain values.
#pragma once

#include <vector>

namespace kalvemir {

struct ChartPoint {
  double U = 0.0;  // horizontal value
  double V = 0.0;  // vertical value
};

// One chart: its axis limits, a red line through Line (in order) and a red dot on
// each of Points. Drawn is false when the chart has nothing to show: its limits could
// not be formed (a range of zero width) or a value left the double range; the limits
// and series are then empty.
struct TimeSeriesChart {
  bool Drawn = false;
  double HorizontalLower = 0.0;
  double HorizontalUpper = 0.0;
  double VerticalLower = 0.0;
  double VerticalUpper = 0.0;
  std::vector<ChartPoint> Line;
  std::vector<ChartPoint> Points;
};

// The data against their number, 1..n; the vertical limits hold the smallest and
// largest value.
TimeSeriesChart TrendChart(const std::vector<double>& x);

// The cumulative sum of the deviations against the value's number: S(1) = 0 and
// S(t) = S(t - 1) + d(t), so the first deviation is left out. The vertical limits
// hold 0 and every S(t).
TimeSeriesChart CusumChart(const std::vector<double>& deviations);

// The squared autocorrelation R^2(L) for delays L = 1..max_lag, over t = 1..n - L:
// (sum d(t).d(t + L))^2 / (sum d(t)^2 . sum d(t + L)^2). The line starts at (0, 1);
// a dot marks each lag of the model. Limits 0..max_lag and 0..1.
TimeSeriesChart PearsonChart(const std::vector<double>& deviations, int max_lag, const std::vector<int>& lags);

// A dot at (x(t), x^(t)) for t = max_lag + 1..n. Both axes share the limits of the
// smallest and largest of x(1) and every x(t) and x^(t) shown.
TimeSeriesChart ModelChart(const std::vector<double>& x, int max_lag, const std::vector<double>& modelled);

}  // namespace kalvemir
