// Kalvemir - comparisons made in single precision.
#include "stats/single_precision.h"

#include <cmath>

#include "stats/numerical_failure.h"

namespace kalvemir {

bool BelowInSinglePrecision(double x, double threshold) {
  // Doubles from FLT_MAX + half a float step upwards round to infinity in single precision.
  constexpr double kSingleOverflow = 0x1.ffffffp+127;
  if (std::fabs(x) >= kSingleOverflow) Fail("overflow in single precision");
  return static_cast<float>(x) < static_cast<float>(threshold);
}

}  // namespace kalvemir
