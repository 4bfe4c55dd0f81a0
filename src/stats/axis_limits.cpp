// Kalvemir - axis limits of the time-series charts.
#include "stats/axis_limits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stats/numerical_failure.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

// The number of decimal digits of the whole part of v (v >= 1, finite). The integer
// is written out exactly, so the count holds for any magnitude.
int WholeDigits(double v) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(v));
  return length;
}

// The double nearest to 10^e.
double PowerOfTen(int e) {
  const std::string text = "1e" + std::to_string(e);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

double AxisStep(double lo, double hi) {
  const double r = Sub(hi, lo);
  if (!(r > 0.0)) Fail("axis span of zero width");
  if (r > 1.0) return PowerOfTen(WholeDigits(r) - 2);
  return PowerOfTen(-WholeDigits(Div(1.0, r)) - 1);
}

double AxisLowerLimit(double lo, double hi) { return RoundToThreeFigures(Sub(lo, AxisStep(lo, hi))); }

double AxisUpperLimit(double lo, double hi) { return RoundToThreeFigures(Add(hi, AxisStep(lo, hi))); }

}  // namespace kalvemir
