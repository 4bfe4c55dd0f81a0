// Kalvemir - the lenient leading-number rule for every number read from text.
#include "stats/number_reading.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kalvemir {
namespace {

bool Ignored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Cursor over the text that skips the ignored characters.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) { Skip(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Next() {
    ++pos_;
    Skip();
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && Ignored(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Exponents beyond this magnitude saturate: any non-zero mantissa then over- or
// underflows anyway, and the number text stays short.
constexpr long kExponentCap = 100000;

}  // namespace

NumberReading ReadLeadingNumber(std::string_view text) {
  Reader in(text);
  std::string number;  // canonical form handed to strtod: [-]digits[.digits][e[-]digits]
  if (in.Peek() == '+' || in.Peek() == '-') {
    if (in.Peek() == '-') number += '-';
    in.Next();
  }
  // Mantissa: keep at most a bounded number of significant digits and count the rest
  // into the exponent, so a line of 100000 digits costs one pass.
  std::string mantissa;
  long dropped_integer_digits = 0;
  bool seen_point = false;
  bool seen_digit = false;
  long fraction_digits = 0;
  constexpr std::size_t kMaxDigits = 800;
  while (!in.AtEnd()) {
    const char c = in.Peek();
    if (Digit(c)) {
      seen_digit = true;
      if (mantissa.size() < kMaxDigits) {
        if (!(mantissa.empty() && c == '0')) mantissa += c;  // drop leading zeros
        if (seen_point) ++fraction_digits;  // zeros after the point shift the scale too
      } else if (!seen_point) {
        ++dropped_integer_digits;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    in.Next();
  }
  NumberReading reading;
  if (!seen_digit) return reading;

  long exponent = 0;
  const char e = in.Peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    in.Next();
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negative = in.Peek() == '-';
      in.Next();
    }
    while (Digit(in.Peek())) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (in.Peek() - '0');
      in.Next();
    }
    if (negative) exponent = -exponent;
  }
  if (mantissa.empty()) return reading;  // all zeros: the value is 0 whatever the exponent
  exponent += dropped_integer_digits - fraction_digits;
  number += mantissa;
  number += 'e';
  number += std::to_string(exponent);

  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value) || (errno == ERANGE && std::fabs(value) > 1.0)) {
    reading.TooLarge = true;
    return reading;
  }
  reading.Value = value == 0.0 ? 0.0 : value;
  return reading;
}

}  // namespace kalvemir
