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

struct Rule {
  int figures;            // N
  int lowest_band;        // m of the lowest band
  double lowest_start;    // the lowest band reaches down to this magnitude
  int highest_band;       // m of the highest band
  const char* threshold;  // mantissa of T(m): "9.5", "9.95", ...
};

// T(m) as the double nearest to the decimal threshold, for m in [-13, 11].
class Thresholds {
 public:
  explicit Thresholds(const char* mantissa) {
    for (int m = kLow; m <= kHigh; ++m) {
      std::string text(mantissa);
      text.append("e").append(std::to_string(m));
      values_[static_cast<std::size_t>(m - kLow)] = std::strtod(text.c_str(), nullptr);
    }
  }
  double operator()(int m) const { return values_[static_cast<std::size_t>(m - kLow)]; }

 private:
  static constexpr int kLow = -13;
  static constexpr int kHigh = 11;
  std::array<double, kHigh - kLow + 1> values_{};
};

double Round(double x, const Rule& rule, const Thresholds& t) {
  if (x == 0.0 || !std::isfinite(x)) return x == 0.0 ? 0.0 : x;
  const double a = std::fabs(x);
  double rounded;
  if (a < rule.lowest_start || a >= t(rule.highest_band)) {
    rounded = ExponentForm(a);
  } else {
    int m = rule.lowest_band;
    while (m < rule.highest_band && a >= t(m)) ++m;
    const int unit_exponent = m + 1 - rule.figures;
    if (unit_exponent < 0) {
      rounded = RoundDecimal(a, -unit_exponent, 0);
    } else {
      const double u = std::pow(10.0, unit_exponent);  // exact for these small exponents
      rounded = std::floor(0.5 + a / u) * u;
    }
    if (rounded == 0.0) rounded = ExponentForm(a);  // never turn a non-zero number into 0
  }
  return x < 0.0 ? -rounded : rounded;
}

const Rule kOne{1, -8, 1e-12, 8, "9.5"};
const Rule kTwo{2, -8, 1e-12, 10, "9.95"};
const Rule kThree{3, -8, 1e-12, 10, "9.995"};
const Rule kFour{4, -8, 1e-12, 10, "9.9995"};
const Rule kSeven{7, -7, 9.9999995e-8, 10, "9.9999995"};

}  // namespace

double RoundToOneFigure(double x) {
  static const Thresholds t(kOne.threshold);
  return Round(x, kOne, t);
}
double RoundToTwoFigures(double x) {
  static const Thresholds t(kTwo.threshold);
  return Round(x, kTwo, t);
}
double RoundToThreeFigures(double x) {
  static const Thresholds t(kThree.threshold);
  return Round(x, kThree, t);
}
double RoundToFourFigures(double x) {
  static const Thresholds t(kFour.threshold);
  return Round(x, kFour, t);
}
double RoundToSevenFigures(double x) {
  static const Thresholds t(kSeven.threshold);
  return Round(x, kSeven, t);
}

double Log10(double x) { return x > 0.0 ? std::log(x) / std::log(10.0) : 0.0; }

}  // namespace kalvemir
