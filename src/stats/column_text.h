// Kalvemir - reading a pasted column of numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvemir {

inline constexpr int kMaximumSampleSize = 10000;
// One more value than the cap is read, to learn that the text holds more.
inline constexpr int kLinesScanned = kMaximumSampleSize + 1;
// A refusal quotes at most this many characters of the line it names.
inline constexpr int kQuotedCharacters = 40;

// Why a text gives no column. Every refusal changes nothing.
enum class ColumnRefusal {
  None,
  NoData,        // no value at all: empty, blanks only, or a heading alone
  NoNumber,      // a line after the first holds no number at its start
  DecimalComma,  // a number is followed by a comma and a digit ("61,9", "1,234")
  TooLarge,      // a value beyond the double range ("1e400")
};

struct ColumnReading {
  // The value of each line read, at most kLinesScanned of them; empty on a refusal.
  std::vector<double> Values;
  // Some line read holds non-blank text after a tab: only its first column was read.
  bool SeveralColumns = false;
  ColumnRefusal Refusal = ColumnRefusal::None;
  // 1-based number of the refused line, counting every line of the text, blank ones
  // included; 0 without a refusal (and for NoData).
  int Line = 0;
  // What a refusal quotes, its first kQuotedCharacters characters: for NoNumber the
  // line, for DecimalComma its first field, without leading and trailing blanks.
  std::string Quoted;
};

// Reads a column as a spreadsheet copies it. Lines end at CR LF, LF alone or CR alone; a
// final line without a break counts. Each line's value is the leading number of its
// first field (leading spaces and tabs skipped, then the text up to the next tab);
// text after the number is ignored ("12 kg" is 12) and blanks inside it too ("1 000").
//  - A line of spaces and tabs only (an empty cell) is skipped.
//  - The first other line is skipped when its field holds no number (a heading).
//  - Any later line without a number refuses the text (NoNumber), as does a number
//    followed by a comma and a digit (DecimalComma) or beyond the double range
//    (TooLarge); the first such line is reported.
// Reading stops after kLinesScanned values (skipped lines do not count), so the cost
// does not grow with the text beyond that. No allocation per line.
ColumnReading ReadColumn(std::string_view text);

}  // namespace kalvemir
