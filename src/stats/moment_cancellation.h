// Kalvemir - central moments formed from raw moments, and when rounding has eaten them.
#pragma once

#include <array>

namespace kalvemir {

// The first four raw moments of a distribution about some point: m[k - 1] is the k-th,
// 0 where it does not exist.
using RawMoments = std::array<double, 4>;

// The central-moment numerators formed from raw moments,
//   N2 = m2 - m1^2,  N3 = m3 - 3 m1 m2 + 2 m1^3,  N4 = m4 - 4 m1 m3 + 6 m1^2 m2 - 3 m1^4,
// subtract terms that can be many orders of magnitude larger than the result (a
// distribution far from its origin relative to its spread). The sums of the magnitudes
// of those terms measure how many digits the subtraction cancels:
//   S2 = |m2| + m1^2,  S3 = |m3| + |3 m1 m2| + 2 |m1|^3,
//   S4 = |m4| + |4 m1 m3| + 6 m1^2 |m2| + 3 m1^4.
double CentralTermSum(int order, const RawMoments& m);  // order 2, 3 or 4

// Ratio of term sum to numerator above which a value shown to three figures is noise:
// the gamma function carries about thirteen digits (5e-14 relative), and 5e-14 times
// this ratio is half a unit in the third figure.
inline constexpr double kCancellationLimit = 1e10;

// True when S_order > kCancellationLimit * |numerator|, with `numerator` the N_order the
// caller computed from `m`: that numerator has lost the three figures it would be shown
// with. Moments near the end of the double range compare as exactly as small ones.
bool LostToCancellation(int order, const RawMoments& m, double numerator);

}  // namespace kalvemir
