// Kalvemir - std::pow(z, 3.0) and std::pow(z, 4.0), to the bit, calling pow for about
// one value in ten.
//
// The moment sums of a sample raise every standardised value to the third and fourth
// power with the C library's pow, and every statistic shown depends on those exact bits.
// pow costs about 20 ns a call; these routines find the same double in a few.
#pragma once

#include <cstddef>

namespace kalvemir {

// cubes[i] = std::pow(z[i], 3.0) and fourths[i] = std::pow(z[i], 4.0) for i < count, to
// the bit for every double (infinities and NaNs included). The cube and fourth power are
// computed exactly as unevaluated sums of doubles and rounded to nearest, in one pass the
// compiler can vectorise; where the exact power lies so close to the midpoint of two
// doubles that a pow within its documented error bound (0.54 units in the last place)
// could round either way, and outside the range where the exact sums cannot overflow or
// underflow, a second pass calls std::pow itself.
void PowCubesAndFourths(const double* z, std::size_t count, double* cubes, double* fourths);

}  // namespace kalvemir
