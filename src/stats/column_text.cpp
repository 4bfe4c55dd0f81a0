// Kalvemir - reading a pasted column of numbers.
#include "stats/column_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "stats/number_reading.h"

namespace kalvemir {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && Blank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && Blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The first kQuotedCharacters characters of UTF-8 text (a character is a byte that does
// not continue a multi-byte sequence, with the bytes that continue it).
std::string Quote(std::string_view text) {
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && ++characters > kQuotedCharacters) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// The index of the first character below 14 (tab, line feed and carriage return among
// them) at or after `from`, or the text's size; eight characters at a time.
std::size_t NextControlCharacter(std::string_view text, std::size_t from) {
  std::size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (; text.size() - i >= 8; i += 8) {
      std::uint64_t v;
      std::memcpy(&v, text.data() + i, 8);
      // The lowest byte below 14 sets its high bit here (borrows only spoil bytes above it).
      const std::uint64_t below = (v - 14 * kOnes) & ~v & kHighBits;
      if (below != 0) return i + static_cast<std::size_t>(std::countr_zero(below) / 8);
    }
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 14) ++i;
  return i;
}

// Non-blank text after the line's first tab: the line holds more than one column.
bool HasSecondColumn(std::string_view line, std::size_t tab) {
  for (std::size_t i = tab + 1; i < line.size(); ++i) {
    if (!Blank(line[i])) return true;
  }
  return false;
}

// After the number that ends at `end`: a comma and then a digit, blanks ignored.
bool CommaAndDigitFollow(std::string_view field, std::size_t end) {
  std::size_t i = end;
  while (i < field.size() && Blank(field[i])) ++i;
  if (i == field.size() || field[i] != ',') return false;
  ++i;
  while (i < field.size() && Blank(field[i])) ++i;
  return i < field.size() && Digit(field[i]);
}

void Refuse(ColumnReading& reading, ColumnRefusal why, int line, std::string_view quoted) {
  reading.Values.clear();
  reading.Refusal = why;
  reading.Line = line;
  reading.Quoted = Quote(quoted);
}

}  // namespace

ColumnReading ReadColumn(std::string_view text) {
  ColumnReading reading;
  std::size_t pos = 0;
  int line_number = 0;
  bool heading_passed = false;  // the first non-blank line has been seen
  // Every value takes at least two characters (a digit and a line break) but the last.
  reading.Values.reserve(std::min(static_cast<std::size_t>(kLinesScanned), text.size() / 2 + 1));
  while (pos < text.size() && static_cast<int>(reading.Values.size()) < kLinesScanned) {
    // One pass to the end of the line, noting its first tab.
    std::size_t end = NextControlCharacter(text, pos);
    std::size_t tab = std::string_view::npos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
      if (text[end] == '\t' && tab == std::string_view::npos) tab = end - pos;
      end = NextControlCharacter(text, end + 1);
    }
    const std::string_view line = text.substr(pos, end - pos);
    ++line_number;
    if (end < text.size()) {
      pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    } else {
      pos = end;
    }

    std::size_t first = 0;
    while (first < line.size() && Blank(line[first])) ++first;
    if (first == line.size()) continue;  // an empty cell
    if (tab == std::string_view::npos) {
      tab = line.size();
    } else {
      if (!reading.SeveralColumns && HasSecondColumn(line, tab)) reading.SeveralColumns = true;
      if (tab < first) tab = std::min(line.find('\t', first), line.size());  // leading tabs are blanks
    }
    const std::size_t field_end = tab;
    const std::string_view field = line.substr(first, field_end - first);
    const NumberReading number = ReadLeadingNumber(field);
    const bool is_first = !heading_passed;
    heading_passed = true;
    if (!number.Found) {
      if (is_first) continue;  // a column heading
      Refuse(reading, ColumnRefusal::NoNumber, line_number, TrimBlanks(line));
      return reading;
    }
    if (CommaAndDigitFollow(field, number.End)) {
      Refuse(reading, ColumnRefusal::DecimalComma, line_number, TrimBlanks(field));
      return reading;
    }
    if (number.TooLarge) {
      Refuse(reading, ColumnRefusal::TooLarge, line_number, TrimBlanks(field));
      return reading;
    }
    reading.Values.push_back(number.Value);
  }
  if (reading.Values.empty()) reading.Refusal = ColumnRefusal::NoData;
  return reading;
}

}  // namespace kalvemir
