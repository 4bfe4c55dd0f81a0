// Kalvemir - axis limits of the time-series charts.
#pragma once

namespace kalvemir {

// The limits of an axis that shows values from lo to hi, a step beyond each end,
// rounded to three significant figures. The step u follows from the span r = hi - lo:
// for r > 1 with D the number of decimal digits of Int(r), u = 10^(D - 2); otherwise
// with D the number of digits of Int(1/r), u = 10^(-D - 1). So a span of 123.4 gives
// u = 10, 5.2 gives 0.1, 0.5 gives 0.01 and 0.05 gives 0.001.
// A span of zero or less (or one whose steps leave the double range) has no limits:
// NumericalFailure.
double AxisLowerLimit(double lo, double hi);
double AxisUpperLimit(double lo, double hi);

// The step u above, on its own.
double AxisStep(double lo, double hi);

}  // namespace kalvemir
