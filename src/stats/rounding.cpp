// Kalvemir - significant-figure rounding of every displayed number, and Log10.
#include "stats/rounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvemir {
namespace {

// Rounds the shortest round-trip decimal form of a (a >= 0, finite) half away from
// zero, keeping the digits whose place value is at least 10^-decimals (when
// significant < 0) or the first `significant` significant digits, and reads the
// result back as the nearest double. Working on the decimal the user would read makes
// 12.35 round to 12.4, as expected, although the double 12.35 lies just below it.
double RoundDecimal(double a, int decimals, int significant) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  // text is "d.ddde+XX" or "de+XX"
  const std::size_t e_pos = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e_pos; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int exponent = std::atoi(text.c_str() + e_pos + 1);
  // Digit i has the place value 10^(exponent - i).
  const int keep = significant > 0 ? significant : exponent + decimals + 1;
  if (keep < 0) return 0.0;
  bool round_up = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
  std::string kept = digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
  int kept_exponent = exponent;  // place value of kept[0] is 10^kept_exponent
  if (kept.empty()) {
    if (!round_up) return 0.0;
    kept.assign(1, '1');
    kept_exponent = exponent + 1;  // one unit of the last kept place, 10^(exponent + 1 - 0)
    round_up = false;
  }
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      ++kept_exponent;
    }
  }
  // kept represents 0.kept x 10^(kept_exponent + 1)
  std::string back = "0.";
  back.append(kept).append("e").append(std::to_string(kept_exponent + 1));
  return std::strtod(back.c_str(), nullptr);
}

// Three significant figures in exponent form, as the format "0.00E+00#" writes it.
double ExponentForm(double a) { return RoundDecimal(a, 0, 3); }

// One routine of the family: its figures and the bands over which the decimal rule holds.
class Rounder {
 public:
  Rounder(int figures, int lowest_band, double lowest_start, int highest_band, const char* threshold)
      : figures_(figures), lowest_band_(lowest_band), lowest_start_(lowest_start), highest_band_(highest_band) {
    // T(m) as the double nearest to the decimal threshold "9.95e<m>" (for two figures).
    for (int m = kLow; m <= kHigh; ++m) {
      std::string text(threshold);
      text.append("e").append(std::to_string(m));
      thresholds_[static_cast<std::size_t>(m - kLow)] = std::strtod(text.c_str(), nullptr);
    }
  }

  double operator()(double x) const {
    if (x == 0.0 || !std::isfinite(x)) return x == 0.0 ? 0.0 : x;
    const double a = std::fabs(x);
    double rounded;
    if (a < lowest_start_ || a >= T(highest_band_)) {
      rounded = ExponentForm(a);
    } else {
      int m = lowest_band_;
      while (m < highest_band_ && a >= T(m)) ++m;
      const int unit_exponent = m + 1 - figures_;
      if (unit_exponent < 0) {
        rounded = RoundDecimal(a, -unit_exponent, 0);
      } else {
        const double u = std::pow(10.0, unit_exponent);  // exact for these small exponents
        rounded = std::floor(0.5 + a / u) * u;
      }
      if (rounded == 0.0) rounded = ExponentForm(a);  // never turn a non-zero number into 0
    }
    // Rounding up at the top of the double range (1.797e308 to 1.80e308) leaves the range:
    // the number is then kept as it is rather than shown as an infinity.
    if (!std::isfinite(rounded)) rounded = a;
    return x < 0.0 ? -rounded : rounded;
  }

 private:
  static constexpr int kLow = -13;
  static constexpr int kHigh = 11;
  double T(int m) const { return thresholds_[static_cast<std::size_t>(m - kLow)]; }

  int figures_;        // N
  int lowest_band_;    // m of the lowest band
  double lowest_start_;  // the lowest band reaches down to this magnitude
  int highest_band_;   // m of the highest band
  std::array<double, kHigh - kLow + 1> thresholds_{};
};

}  // namespace

double RoundToOneFigure(double x) {
  static const Rounder round(1, -8, 1e-12, 8, "9.5");
  return round(x);
}
double RoundToTwoFigures(double x) {
  static const Rounder round(2, -8, 1e-12, 10, "9.95");
  return round(x);
}
double RoundToThreeFigures(double x) {
  static const Rounder round(3, -8, 1e-12, 10, "9.995");
  return round(x);
}
double RoundToFourFigures(double x) {
  static const Rounder round(4, -8, 1e-12, 10, "9.9995");
  return round(x);
}
double RoundToSevenFigures(double x) {
  static const Rounder round(7, -7, 9.9999995e-8, 10, "9.9999995");
  return round(x);
}

double Log10(double x) { return x > 0.0 ? std::log(x) / std::log(10.0) : 0.0; }

}  // namespace kalvemir
