// Kalvemir - the lenient leading-number rule for every number read from text.
#include "stats/number_reading.h"

#include <charconv>
#include <cstdint>
#include <system_error>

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
  // Takes the current character; the number now ends after it.
  void Take() {
    ++pos_;
    end_ = pos_;
    Skip();
  }
  std::size_t End() const { return end_; }

 private:
  void Skip() {
    while (pos_ < text_.size() && Ignored(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

// Significant digits kept of a mantissa; the rest only shift the exponent, so a line of
// 100000 digits costs one pass and the canonical form fits a buffer on the stack.
constexpr int kMaxDigits = 800;
// Exponents beyond this magnitude saturate: any non-zero mantissa then over- or
// underflows anyway, and the number text stays short.
constexpr long kExponentCap = 100000;

// Up to this many significant digits the mantissa is an integer below 2^53, exact in a
// double, and so are the powers of ten up to 10^22.
constexpr int kExactDigits = 15;
constexpr int kExactPowers = 22;
constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Writes the decimal digits of a non-negative `value` at `out`; returns the end.
char* WriteInteger(long value, char* out) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

}  // namespace

NumberReading ReadLeadingNumber(std::string_view text) {
  Reader in(text);
  // Canonical form handed to the conversion: [-]digits[e[-]digits], no decimal point
  // (so no locale can misread it).
  char number[kMaxDigits + 32];
  char* out = number;
  bool minus = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    minus = in.Peek() == '-';
    if (minus) *out++ = '-';
    in.Take();
  }
  char* const mantissa = out;
  int kept = 0;
  std::uint64_t digits = 0;  // the kept digits as an integer while there are few of them
  long dropped_integer_digits = 0;
  long fraction_digits = 0;
  bool seen_point = false;
  bool seen_digit = false;
  while (!in.AtEnd()) {
    const char c = in.Peek();
    if (Digit(c)) {
      seen_digit = true;
      if (kept < kMaxDigits) {
        if (!(kept == 0 && c == '0')) {  // drop leading zeros
          mantissa[kept++] = c;
          if (kept <= kExactDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (seen_point) ++fraction_digits;  // zeros after the point shift the scale too
      } else if (!seen_point) {
        ++dropped_integer_digits;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    in.Take();
  }
  NumberReading reading;
  if (!seen_digit) return reading;
  reading.Found = true;

  long exponent = 0;
  const char e = in.Peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    in.Take();
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      negative = in.Peek() == '-';
      in.Take();
    }
    while (Digit(in.Peek())) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (in.Peek() - '0');
      in.Take();
    }
    if (negative) exponent = -exponent;
  }
  reading.End = in.End();
  if (kept == 0) return reading;  // all zeros: the value is 0 whatever the exponent
  exponent += dropped_integer_digits - fraction_digits;

  if (kept <= kExactDigits && exponent >= -kExactPowers && exponent <= kExactPowers) {
    // Digits and power of ten are both exact doubles: one multiplication or division
    // rounds once, to the same nearest double the full conversion finds.
    const double m = minus ? -static_cast<double>(digits) : static_cast<double>(digits);
    const double power = kPowersOfTen[exponent < 0 ? -exponent : exponent];
    reading.Value = exponent < 0 ? m / power : m * power;
    return reading;
  }

  out = mantissa + kept;
  *out++ = 'e';
  if (exponent < 0) *out++ = '-';
  out = WriteInteger(exponent < 0 ? -exponent : exponent, out);

  double value = 0.0;
  const std::from_chars_result result = std::from_chars(number, out, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: a leading digit at 10^0 or above overflows, below it the
    // value is smaller than the smallest double.
    if (exponent + kept - 1 >= 0) reading.TooLarge = true;
    return reading;
  }
  reading.Value = value == 0.0 ? 0.0 : value;
  return reading;
}

}  // namespace kalvemir
