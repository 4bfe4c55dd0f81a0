// Kalvemir - the secant search behind the six numerically inverted quantile functions.
#pragma once

#include <cmath>

#include "distributions/numerical_failure.h"

namespace kalvemir {

// At most this many CDF evaluations per inversion.
inline constexpr int kInversionIterations = 500;

// Finds x with cdf(x) = F by the secant method from x0; the second point is 0.99 * x0.
// Goes on while |cdf(x) - F| > tolerance at the point evaluated in that iteration, for at
// most kInversionIterations evaluations, and returns the point computed in the last
// iteration (so a start that already meets the tolerance returns 0.99 * x0). Stops at once
// when two successive residuals are equal (a flat CDF, e.g. after leaving the support).
// clamp(x) may move each secant point (not the 0.99 step); F is not checked.
// Never loops for ever: the count is capped and a step that overflows throws
// NumericalFailure, as do the failures of cdf itself.
template <typename Cdf, typename Clamp>
double InvertCDF(Cdf&& cdf, double F, double x0, double tolerance, Clamp&& clamp) {
  double x = x0;
  double x_old = 0.0;
  double x_cur = 0.0;
  double g_old = 0.0;
  for (int iteration = 1;; ++iteration) {
    const double g = Sub(cdf(x), F);
    if (iteration == 1) {
      x_old = x;
      g_old = g;
      x = Mul(0.99, x);
      x_cur = x;
    } else {
      if (g == g_old) return x;
      x = Sub(x_old, Div(Mul(g_old, Sub(x_cur, x_old)), Sub(g, g_old)));
      clamp(x);
      x_old = x_cur;
      x_cur = x;
      g_old = g;
    }
    if (!(std::fabs(g) > tolerance) || iteration >= kInversionIterations) return x;
  }
}

// The clamp of the QFs that have none.
inline void NoClamp(double&) {}

}  // namespace kalvemir
