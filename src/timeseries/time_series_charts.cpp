// Kalvemir - what the four time-series charts show, as plain values.
#include "timeseries/time_series_charts.h"

#include <algorithm>
#include <cstddef>

#include "stats/numerical_failure.h"
#include "stats/axis_limits.h"

namespace kalvemir {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Runs `fill` on a fresh chart; a numerical failure leaves the chart empty.
template <typename Fill>
TimeSeriesChart Build(Fill fill) {
  // Drawn is set only after fill returns, and a failure replaces the whole chart, so no
  // half-filled Line or limits survive.
  TimeSeriesChart chart;
  try {
    fill(chart);
    chart.Drawn = true;
  } catch (const NumericalFailure&) {
    chart = TimeSeriesChart{};
  }
  return chart;
}

// Both limits come from the same lo and hi; a failure in either propagates to Build and empties
// the chart.
void VerticalLimits(TimeSeriesChart& chart, double lo, double hi) {
  chart.VerticalLower = AxisLowerLimit(lo, hi);
  chart.VerticalUpper = AxisUpperLimit(lo, hi);
}

}  // namespace

TimeSeriesChart TrendChart(const std::vector<double>& x) {
  return Build([&](TimeSeriesChart& chart) {
    const int n = static_cast<int>(x.size());
    // lo and hi are iterators and are dereferenced below, so the smallest and largest value set
    // the vertical limits.
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    chart.HorizontalLower = 1.0;
    chart.HorizontalUpper = n;
    VerticalLimits(chart, *lo, *hi);
    for (int t = 1; t <= n; ++t) chart.Line.push_back({static_cast<double>(t), x[At(t - 1)]});
  });
}

TimeSeriesChart CusumChart(const std::vector<double>& deviations) {
  return Build([&](TimeSeriesChart& chart) {
    const int n = static_cast<int>(deviations.size());
    // lo and hi start at 0, so the vertical range always includes 0 even when every sum is
    // positive.
    double sum = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    chart.Line.push_back({1.0, 0.0});
    // Starting at t = 2 with deviations[1] leaves deviations[0] out: for d = {1, 2, -3} the points
    // are (1, 0), (2, 2), (3, -1), with lo = -1 and hi = 2.
    for (int t = 2; t <= n; ++t) {
      sum = Add(sum, deviations[At(t - 1)]);
      lo = std::min(lo, sum);
      hi = std::max(hi, sum);
      chart.Line.push_back({static_cast<double>(t), sum});
    }
    chart.HorizontalLower = 1.0;
    chart.HorizontalUpper = n;
    VerticalLimits(chart, lo, hi);
  });
}

TimeSeriesChart PearsonChart(const std::vector<double>& deviations, int max_lag, const std::vector<int>& lags) {
  return Build([&](TimeSeriesChart& chart) {
    const int n = static_cast<int>(deviations.size());
    chart.HorizontalLower = 0.0;
    chart.HorizontalUpper = max_lag;
    chart.VerticalLower = 0.0;
    chart.VerticalUpper = 1.0;
    chart.Line.push_back({0.0, 1.0});
    for (int lag = 1; lag <= max_lag; ++lag) {
      double products = 0.0;
      double early = 0.0;
      double late = 0.0;
      // There are n - lag pairs for each lag, so longer lags are measured on fewer values.
      for (int t = 0; t < n - lag; ++t) {
        const double a = deviations[At(t)];
        const double b = deviations[At(t + lag)];
        products = Add(products, Mul(a, b));
        early = Add(early, Mul(a, a));
        late = Add(late, Mul(b, b));
      }
      // Squaring drops the sign: for d = {1, -1, 1, -1} at lag 1, products = -3, early = late = 3,
      // so r2 = 9 / 9 = 1.
      const double r2 = Div(Mul(products, products), Mul(early, late));
      chart.Line.push_back({static_cast<double>(lag), r2});
      // A lag of the model gets a dot at the same height as the line, so the dots sit on it.
      if (std::find(lags.begin(), lags.end(), lag) != lags.end()) chart.Points.push_back({static_cast<double>(lag), r2});
    }
  });
}

TimeSeriesChart ModelChart(const std::vector<double>& x, int max_lag, const std::vector<double>& modelled) {
  return Build([&](TimeSeriesChart& chart) {
    const int n = static_cast<int>(x.size());
    // Seeding with x.front() keeps the first value inside the limits even though it is never
    // plotted.
    double lo = x.front();
    double hi = x.front();
    for (int t = max_lag + 1; t <= n; ++t) {
      const double measured = x[At(t - 1)];
      // Element 0 of modelled belongs to t = max_lag + 1, hence the offset.
      const double estimate = modelled[At(t - max_lag - 1)];
      lo = std::min({lo, measured, estimate});
      hi = std::max({hi, measured, estimate});
      chart.Points.push_back({measured, estimate});
    }
    chart.HorizontalLower = AxisLowerLimit(lo, hi);
    chart.HorizontalUpper = AxisUpperLimit(lo, hi);
    // Equal limits on both axes put a perfect model on the diagonal from corner to corner.
    chart.VerticalLower = chart.HorizontalLower;
    chart.VerticalUpper = chart.HorizontalUpper;
  });
}

}  // namespace kalvemir
