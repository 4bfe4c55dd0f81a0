// Kalvemir - reading a pasted column of numbers.
#include "stats/column_text.h"

#include "stats/number_reading.h"

namespace kalvemir {

ColumnReading ReadColumn(std::string_view text) {
  ColumnReading reading;
  std::size_t pos = 0;
  while (pos < text.size() && static_cast<int>(reading.Values.size()) < kLinesScanned) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(pos, end - pos);
    if (end == text.size()) {
      // A final line without a break: read it only if it holds something.
      if (line.find_first_not_of(" \t") == std::string_view::npos) break;
    }
    const NumberReading number = ReadLeadingNumber(line);
    if (number.TooLarge && reading.TooLargeLine == 0) {
      reading.TooLargeLine = static_cast<int>(reading.Values.size()) + 1;
    }
    reading.Values.push_back(number.Value);
    if (end < text.size()) {
      pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    } else {
      pos = end;
    }
  }
  reading.NoData = reading.Values.empty();
  return reading;
}

}  // namespace kalvemir
