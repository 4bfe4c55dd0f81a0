// Kalvemir - central moments formed from raw moments, and when rounding has eaten them.
#include "stats/moment_cancellation.h"

#include <cmath>
#include <stdexcept>

namespace kalvemir {

double CentralTermSum(int order, const RawMoments& m) {
  const double m1 = m[0];
  switch (order) {
    case 2: return std::fabs(m[1]) + m1 * m1;
    case 3: return std::fabs(m[2]) + std::fabs(3.0 * m1 * m[1]) + 2.0 * std::pow(std::fabs(m1), 3.0);
    case 4:
      return std::fabs(m[3]) + std::fabs(4.0 * m1 * m[2]) + 6.0 * (m1 * m1) * std::fabs(m[1]) +
             3.0 * std::pow(m1, 4.0);
    default: throw std::invalid_argument("central moments are of order 2, 3 or 4");
  }
}

bool LostToCancellation(int order, const RawMoments& m, double numerator) {
  const double term_sum = CentralTermSum(order, m);
  const double limit = kCancellationLimit * std::fabs(numerator);
  if (std::isfinite(term_sum) && std::isfinite(limit)) return term_sum > limit;
  // The k-th raw moment and the k-th numerator scale as the k-th power of the variable:
  // measuring it in units of 2^128 scales both sides by 2^(-128 k), exactly, and brings
  // them back into range.
  constexpr int kUnitExponent = 128;
  RawMoments scaled{};
  for (int k = 1; k <= 4; ++k) scaled[k - 1] = std::ldexp(m[k - 1], -kUnitExponent * k);
  return CentralTermSum(order, scaled) >
         kCancellationLimit * std::ldexp(std::fabs(numerator), -kUnitExponent * order);
}

}  // namespace kalvemir
