// Kalvemir - significant-figure rounding of every displayed number, and Log10.
#pragma once

namespace kalvemir {

// Each routine rounds |x| to N significant figures, halves away from zero, and gives
// the result the sign of x; 0 gives 0. Within the routine's bands (see rounding.cpp)
// a unit below 1 rounds the shortest round-trip decimal of |x| to that many decimal
// places, and a unit of 1 or more rounds with Int(0.5 + a/u)*u. Outside the bands, and
// wherever the band rule would turn a non-zero number into 0, the number is rounded to
// three significant figures in exponent form. Never fails for a finite x, and never
// leaves the double range: a number that would round up beyond it is returned as it is.
double RoundToOneFigure(double x);
double RoundToTwoFigures(double x);
double RoundToThreeFigures(double x);
double RoundToFourFigures(double x);
double RoundToSevenFigures(double x);

// Common logarithm ln(x)/ln(10) for x > 0, and 0 for x <= 0.
double Log10(double x);

}  // namespace kalvemir
