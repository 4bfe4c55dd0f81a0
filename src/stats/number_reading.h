// Kalvemir - the lenient leading-number rule for every number read from text.
#pragma once

#include <cstddef>
#include <string_view>

namespace kalvemir {

struct NumberReading {
  double Value = 0.0;
  // A number stands at the start of the text (at least one digit was read).
  bool Found = false;
  // The number was too large for a double (e.g. "1e400"); Value is then 0.
  bool TooLarge = false;
  // Index just past the last character that belongs to the number (0 when none was
  // found): what follows it is the text after the number ("kg" in "12 kg").
  std::size_t End = 0;
};

// Reads the number at the start of `text`: spaces, tabs and line feeds are ignored
// wherever they stand; then an optional sign, digits with at most one '.', and an
// optional exponent (E or D in either case, an optional sign, digits). Reading stops
// at the first character that cannot continue the number. Text without a number reads
// as 0, so "12 kg" gives 12, "1,5" gives 1 and "1 000" gives 1000. Magnitudes below
// the smallest double read as 0. Allocates nothing.
NumberReading ReadLeadingNumber(std::string_view text);

}  // namespace kalvemir
