// Kalvemir - comparisons made in single precision.
#pragma once

namespace kalvemir {

// x < threshold after both are rounded to single precision: the thresholds 1/3, 4/3, 6/5
// of the moment conditions are meant as their single-precision values, so a shape shown
// as 0.333 is below 1/3. Throws NumericalFailure when x is beyond the single-precision
// range.
bool BelowInSinglePrecision(double x, double threshold);

}  // namespace kalvemir
