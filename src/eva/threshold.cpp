// Kalvemir - threshold exceedance: events beyond a limit, how far they lie beyond it and
// the gaps between them.
#include "eva/threshold.h"

#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Events wanted by the automatic search, and its first sorted position counted from the
// end of the data that holds the extremes.
constexpr int kWantedEvents = 30;
constexpr int kStartOffset = 31;

}  // namespace

bool IsEvent(double value, double limit, Direction direction) {
  return direction == Direction::GreaterThan ? value > limit : value < limit;
}

int CountEvents(std::span<const double> data, double limit, Direction direction) {
  int count = 0;
  for (double value : data) {
    if (IsEvent(value, limit, direction)) ++count;
  }
  return count;
}

double ReadLimit(std::string_view text) {
  const NumberReading reading = ReadLeadingNumber(text);
  if (reading.TooLarge) Fail("limit too large for a double");
  return reading.Value;
}

AutomaticLimit FindAutomaticLimit(std::span<const double> sorted, std::span<const double> data, Direction direction) {
  const int n = static_cast<int>(sorted.size());
  AutomaticLimit found;
  if (n == 0) return found;
  const bool greater = direction == Direction::GreaterThan;
  // The first and last positions the search may reach; a sample of fewer than 31 values
  // starts at its end.
  int k = greater ? n - kStartOffset : kStartOffset;
  if (k < 1) k = 1;
  if (k > n) k = n;
  for (;;) {
    found.Position = k;
    found.Text = NumberText(sorted[static_cast<std::size_t>(k - 1)]);
    found.Limit = ReadLimit(found.Text);
    found.Events = CountEvents(data, found.Limit, direction);
    if (found.Events >= kWantedEvents) break;
    if (greater ? k == 1 : k == n) break;
    k += greater ? -1 : 1;
  }
  return found;
}

ExceedanceScan ScanExceedances(std::span<const double> data, double limit, Direction direction) {
  ExceedanceScan scan;
  scan.Events.assign(data.size(), false);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (!IsEvent(data[i], limit, direction)) continue;
    scan.Events[i] = true;
    scan.Exceedances.push_back(direction == Direction::GreaterThan ? Sub(data[i], limit) : Sub(limit, data[i]));
  }
  return scan;
}

EventIntervals FindEventIntervals(std::span<const double> data, double limit, Direction direction) {
  EventIntervals result;
  const std::size_t n = data.size();
  std::size_t previous = 0;
  while (previous + 1 < n && !IsEvent(data[previous], limit, direction)) ++previous;
  if (previous + 1 >= n) return result;
  result.FirstEventFound = true;
  for (std::size_t i = previous + 1; i < n; ++i) {
    if (!IsEvent(data[i], limit, direction)) continue;
    result.Intervals.push_back(static_cast<double>(i - previous));
    previous = i;
  }
  return result;
}

}  // namespace kalvemir
