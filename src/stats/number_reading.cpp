// Kalvemir - the lenient leading-number rule for every number read from text.
#include "stats/number_reading.h"

#include <bit>
#include <charconv>
#include <cstring>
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

// Up to kExactDigits significant digits times 10^exponent, when the exponent is within
// kExactPowers: the digits and the power of ten are both exact doubles, so one
// multiplication or division rounds once, to the same nearest double the full conversion
// finds. False (and `value` untouched) for a larger exponent.
bool ExactValue(std::uint64_t digits, bool minus, long exponent, double& value) {
  if (exponent < -kExactPowers || exponent > kExactPowers) return false;
  const double m = minus ? -static_cast<double>(digits) : static_cast<double>(digits);
  const double power = kPowersOfTen[exponent < 0 ? -exponent : exponent];
  value = exponent < 0 ? m / power : m * power;
  return true;
}

// Exponent digits the plain form reads; more go the general way (and saturate there).
constexpr int kPlainExponentDigits = 4;

// Length of the run of decimal digits at p, eight characters at a time.
std::size_t DigitRun(const char* p, const char* end) {
  const char* q = p;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kDigitHigh = 0x3030303030303030;
    constexpr std::uint64_t kSixes = 0x0606060606060606;
    while (end - q >= 8) {
      std::uint64_t v;
      std::memcpy(&v, q, 8);
      // A byte is a digit when its high nibble is 3 and adding 6 keeps it so; the first
      // byte that is not marks the end (a carry can only spoil bytes after it).
      const std::uint64_t not_digit = ((v & kHighNibbles) ^ kDigitHigh) | (((v + kSixes) & kHighNibbles) ^ kDigitHigh);
      if (not_digit != 0) return static_cast<std::size_t>(q - p) + static_cast<std::size_t>(std::countr_zero(not_digit) / 8);
      q += 8;
    }
  }
  while (q != end && Digit(*q)) ++q;
  return static_cast<std::size_t>(q - p);
}

// The value of the `length` decimal digits at p appended to `value`.
std::uint64_t AppendDigits(std::uint64_t value, const char* p, std::size_t length) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; length >= 8; length -= 8, p += 8) {
      // Eight digits at once: pairs, then quadruples, then the eight.
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      v -= 0x3030303030303030;
      v = v * 10 + (v >> 8);
      v = (((v & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
           (((v >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
          32;
      value = value * 100000000 + v;
    }
  }
  for (; length > 0; --length, ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  return value;
}

// Digits in a run after its leading zeros.
std::size_t SignificantDigits(const char* p, std::size_t length) {
  std::size_t zeros = 0;
  while (zeros < length && p[zeros] == '0') ++zeros;
  return length - zeros;
}

// The common case in one tight pass: the whole text is a plain number, [sign] digits
// [. digits] [exponent], with no blank anywhere, at most kExactDigits significant digits
// and a value ExactValue can form. Fills `reading` as the general reader would and
// returns true; returns false, with `reading` untouched, for anything else.
bool ReadPlainNumber(std::string_view text, NumberReading& reading) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool minus = false;
  if (p != end && (*p == '+' || *p == '-')) {
    minus = *p == '-';
    ++p;
  }
  const char* const integer = p;
  const std::size_t integer_length = DigitRun(p, end);
  p += integer_length;
  const char* fraction = p;
  std::size_t fraction_length = 0;
  if (p != end && *p == '.') {
    fraction = ++p;
    fraction_length = DigitRun(p, end);
    p += fraction_length;
  }
  if (integer_length + fraction_length == 0) return false;
  // Leading zeros, before or after the point, are not significant; every digit after the
  // point shifts the scale.
  std::size_t kept = SignificantDigits(integer, integer_length);
  kept = kept > 0 ? kept + fraction_length : SignificantDigits(fraction, fraction_length);
  if (kept > static_cast<std::size_t>(kExactDigits)) return false;
  long exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      negative = *p == '-';
      ++p;
    }
    for (int count = 0; p != end && Digit(*p); ++p) {
      if (++count > kPlainExponentDigits) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (p != end) return false;
  double value = 0.0;
  if (kept > 0) {
    const std::uint64_t digits = AppendDigits(AppendDigits(0, integer, integer_length), fraction, fraction_length);
    if (!ExactValue(digits, minus, exponent - static_cast<long>(fraction_length), value)) return false;
  }
  reading = NumberReading{};
  reading.Found = true;
  reading.End = text.size();
  reading.Value = value;  // all zeros read as 0, whatever the sign and exponent
  return true;
}

// Any text, by the whole rule (kept apart so that the plain path needs no large frame).
[[gnu::noinline]] NumberReading ReadGenerally(std::string_view text) {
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

  if (kept <= kExactDigits && ExactValue(digits, minus, exponent, reading.Value)) return reading;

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

}  // namespace

NumberReading ReadLeadingNumber(std::string_view text) {
  NumberReading plain;
  if (ReadPlainNumber(text, plain)) return plain;
  return ReadGenerally(text);
}

}  // namespace kalvemir
