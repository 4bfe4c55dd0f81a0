// Kalvemir - the secant search behind the six numerically inverted quantile functions.
#pragma once

#include <cmath>
#include <optional>

#include "stats/numerical_failure.h"

namespace kalvemir {

// At most this many CDF evaluations per inversion.
inline constexpr int kInversionIterations = 500;

// Most halving moves StepAboveLowerEnd makes: enough to bring back any finite point from
// below a current point that is not within a rounding of the lower end.
inline constexpr int kLowerEndMoves = 1100;

// A secant point x at or below the lower end L, taken from the current point x_cur above
// L, moved halfway back towards x_cur (in a form that cannot overflow) until it lies above
// L; a point already above L is returned as it is. When kLowerEndMoves moves do not get
// there (x_cur within a rounding of L), x_cur itself. Evaluates nothing.
inline double StepAboveLowerEnd(double x, double x_cur, double lower_end) {
  for (int move = 0; x <= lower_end; ++move) {
    if (move == kLowerEndMoves) return x_cur;
    x = Add(Mul(0.5, x), Mul(0.5, x_cur));
  }
  return x;
}

// Finds x with cdf(x) = F by the secant method from x0; the second point is 0.99 * x0.
// Goes on while |cdf(x) - F| > tolerance at the point evaluated in that iteration, for at
// most kInversionIterations evaluations, and returns the point computed in the last
// iteration (so a start that already meets the tolerance returns 0.99 * x0). Stops at once
// when two successive residuals are equal (a flat CDF, e.g. after leaving the support).
// clamp(x) may move each secant point (not the 0.99 step); F is not checked.
// With a lower_end L (the lower end of the support), a secant point at or below L taken
// from a current point above L is moved back inside by StepAboveLowerEnd, after the clamp:
// otherwise the CDF is flat there, the search stops on two equal residuals and returns a
// point the distribution cannot take.
// Never loops for ever: the count is capped and a step that overflows throws
// NumericalFailure, as do the failures of cdf itself.
template <typename Cdf, typename Clamp>
double InvertCDF(Cdf&& cdf, double F, double x0, double tolerance, Clamp&& clamp,
                 std::optional<double> lower_end = std::nullopt) {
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
      if (lower_end && x <= *lower_end && x_cur > *lower_end) x = StepAboveLowerEnd(x, x_cur, *lower_end);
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
