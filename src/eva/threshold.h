// Kalvemir - threshold exceedance: events beyond a limit, how far they lie beyond it and
// the gaps between them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvemir {

// Which side of the limit the extreme values lie on.
enum class Direction { GreaterThan, LessThan };

// An event is a value strictly above the limit ("greater than") or strictly below it
// ("less than"); a value equal to the limit is not an event.
bool IsEvent(double value, double limit, Direction direction);

// The number of events among `data`.
int CountEvents(std::span<const double> data, double limit, Direction direction);

// The limit as read back from the limit box's text by the leading-number rule (text
// without a number reads as 0). Fails with NumericalFailure when the number is too large
// for a double: no comparison is ever made with an infinite limit.
double ReadLimit(std::string_view text);

// The automatic limit. Starting at the 31st largest sorted value ("greater than": sorted
// position n - 31, 1-based) or at the 31st smallest ("less than": position 31), the box
// gets that value's text and the events are counted with the number read back from it;
// while fewer than 30 are counted the position moves one value down ("greater than") or
// up ("less than"). The search also stops at the first (or last) sorted value, whatever
// the count, so data with a long run of ties end. Without ties it finds 31 events above
// or 30 below. `sorted` is `data` in ascending order; both hold n >= 1 values.
struct AutomaticLimit {
  std::string Text;  // what the limit box shows
  double Limit = 0.0;  // the number read back from Text
  int Events = 0;      // the last count
  int Position = 0;    // 1-based sorted position the search ended at
};
AutomaticLimit FindAutomaticLimit(std::span<const double> sorted, std::span<const double> data, Direction direction);

// One pass over the data: which values are events, and how far each event lies beyond the
// limit (value - limit for "greater than", limit - value for "less than"), in data order.
// Fails with NumericalFailure when a distance overflows.
struct ExceedanceScan {
  std::vector<bool> Events;         // per value
  std::vector<double> Exceedances;  // one per event
};
ExceedanceScan ScanExceedances(std::span<const double> data, double limit, Direction direction);

// The distances in positions between successive events. The first event is looked for
// among all values but the last; FirstEventFound is false when there is none there, and
// Intervals is then empty. Every later event, up to the last value, adds its distance
// from the previous one: events at 10, 15, 40, 41, 60 give 5, 25, 1, 19.
struct EventIntervals {
  bool FirstEventFound = false;
  std::vector<double> Intervals;
};
EventIntervals FindEventIntervals(std::span<const double> data, double limit, Direction direction);

}  // namespace kalvemir
