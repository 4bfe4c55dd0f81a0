// Kalvemir - period maxima or minima: the largest or smallest value of each consecutive
// block of values.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace kalvemir {

enum class PeriodKind { Maxima, Minima };

// The period offered when the period box is empty: Int(n / 30), about 30 periods.
// 0 for fewer than 30 values.
int DefaultPeriod(int n);

// The number of whole periods of `period` values in n values: Int(n / period); 0 for a
// period below 1.
int PeriodCount(int n, int period);

// The largest period allowed for n values: Int(n / 4), so that at least four periods fit.
int LargestPeriod(int n);

// The period box's text read by the leading-number rule and rounded to a whole number,
// Int(v + 0.5). Valid when it lies in 1..LargestPeriod(n); a number too large for a double
// counts as too large.
struct PeriodReading {
  bool Valid = false;
  int Period = 0;  // only when Valid
};
PeriodReading ReadPeriod(std::string_view text, int n);

// For each whole period i (values (i - 1)·p + 1 ... i·p, 1-based) its extreme: the first
// value, replaced by each later value strictly greater (maxima) or strictly smaller
// (minima) than it, so the first of equal extremes wins. Values after the last whole
// period belong to none. Requires period >= 1.
struct PeriodScan {
  int Periods = 0;
  std::vector<double> Extremes;            // one per period
  std::vector<std::size_t> Positions;      // 0-based index of each extreme in the data
};
PeriodScan FindPeriodExtremes(std::span<const double> data, int period, PeriodKind kind);

}  // namespace kalvemir
