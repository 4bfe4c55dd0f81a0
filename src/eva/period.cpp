// Kalvemir - period maxima or minima: the largest or smallest value of each consecutive
// block of values.
#include "eva/period.h"

#include <cmath>

#include "stats/number_reading.h"

namespace kalvemir {

int DefaultPeriod(int n) { return n / 30; }

int PeriodCount(int n, int period) { return period >= 1 ? n / period : 0; }

int LargestPeriod(int n) { return n / 4; }

PeriodReading ReadPeriod(std::string_view text, int n) {
  PeriodReading reading;
  const NumberReading number = ReadLeadingNumber(text);
  if (number.TooLarge) return reading;
  // Compared as a double, so a huge number is refused instead of wrapping around.
  const double rounded = std::floor(number.Value + 0.5);
  if (rounded <= 0.0 || rounded > static_cast<double>(LargestPeriod(n))) return reading;
  reading.Valid = true;
  reading.Period = static_cast<int>(rounded);
  return reading;
}

PeriodScan FindPeriodExtremes(std::span<const double> data, int period, PeriodKind kind) {
  PeriodScan scan;
  scan.Periods = PeriodCount(static_cast<int>(data.size()), period);
  const auto p = static_cast<std::size_t>(period);
  for (std::size_t i = 0; i < static_cast<std::size_t>(scan.Periods); ++i) {
    std::size_t at = i * p;
    for (std::size_t j = i * p + 1; j < (i + 1) * p; ++j) {
      const bool beyond = kind == PeriodKind::Maxima ? data[j] > data[at] : data[j] < data[at];
      if (beyond) at = j;
    }
    scan.Extremes.push_back(data[at]);
    scan.Positions.push_back(at);
  }
  return scan;
}

}  // namespace kalvemir
