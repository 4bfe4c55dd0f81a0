// Kalvemir - reading a pasted column of numbers.
#pragma once

#include <string_view>
#include <vector>

namespace kalvemir {

inline constexpr int kMaximumSampleSize = 10000;
// One more line than the cap is read, to learn that the text holds more.
inline constexpr int kLinesScanned = kMaximumSampleSize + 1;

struct ColumnReading {
  // The value of each line read, at most kLinesScanned of them.
  std::vector<double> Values;
  // The text holds no line at all (empty, or spaces and tabs only).
  bool NoData = false;
  // 1-based number of the first line whose value is too large for a double; 0 if none.
  int TooLargeLine = 0;
};

// Splits `text` into lines (CR LF, LF alone and CR alone each end a line; a final line
// without a break counts when it holds anything but spaces and tabs) and reads the
// leading number of each of the first kLinesScanned lines. The rest of the text is
// never looked at, so the cost does not grow with it.
ColumnReading ReadColumn(std::string_view text);

}  // namespace kalvemir
