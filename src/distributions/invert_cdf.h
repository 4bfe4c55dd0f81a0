// Kalvemir - the secant search behind the six numerically inverted quantile functions.
#pragma once

#include <cmath>
#include <optional>
#include <type_traits>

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

// One secant search for x with cdf(x) = F, as a state that takes the CDF value at
// Point() one call at a time, so that two searches can run side by side. From x0; the
// second point is 0.99 * x0. Goes on while |cdf(x) - F| > tolerance at the point evaluated
// in that iteration, for at most kInversionIterations evaluations; the result is the point
// computed in the last iteration (so a start that already meets the tolerance gives
// 0.99 * x0). Stops at once when two successive residuals are equal (a flat CDF, e.g. after
// leaving the support). clamp(x) may move each secant point (not the 0.99 step); F is not
// checked. With a lower_end L (the lower end of the support), a secant point at or below L
// taken from a current point above L is moved back inside by StepAboveLowerEnd, after the
// clamp: otherwise the CDF is flat there, the search stops on two equal residuals and
// returns a point the distribution cannot take. A step that overflows throws
// NumericalFailure.
template <typename Clamp>
class SecantSearch {
 public:
  SecantSearch(double F, double x0, double tolerance, Clamp& clamp, std::optional<double> lower_end = std::nullopt)
      : F_(F), tolerance_(tolerance), clamp_(clamp), lower_end_(lower_end), x_(x0) {}

  // Where the CDF is wanted next; after the end, the result.
  double Point() const { return x_; }
  // CDF values taken so far.
  int Calls() const { return iteration_ - 1; }

  // Takes cdf(Point()); true when the search has ended.
  bool Take(double cdf_value) {
    const int iteration = iteration_++;
    const double g = Sub(cdf_value, F_);
    if (iteration == 1) {
      x_old_ = x_;
      g_old_ = g;
      x_ = Mul(0.99, x_);
      x_cur_ = x_;
    } else {
      if (g == g_old_) return true;
      x_ = Sub(x_old_, Div(Mul(g_old_, Sub(x_cur_, x_old_)), Sub(g, g_old_)));
      clamp_(x_);
      if (lower_end_ && x_ <= *lower_end_ && x_cur_ > *lower_end_) x_ = StepAboveLowerEnd(x_, x_cur_, *lower_end_);
      x_old_ = x_cur_;
      x_cur_ = x_;
      g_old_ = g;
    }
    return !(std::fabs(g) > tolerance_) || iteration >= kInversionIterations;
  }

 private:
  double F_;
  double tolerance_;
  Clamp& clamp_;
  std::optional<double> lower_end_;
  int iteration_ = 1;
  double x_;
  double x_old_ = 0.0;
  double x_cur_ = 0.0;
  double g_old_ = 0.0;
};

// The secant search above with cdf called at each point in turn. Never loops for ever: the
// count is capped and a step that overflows throws NumericalFailure, as do the failures of
// cdf itself.
template <typename Cdf, typename Clamp>
double InvertCDF(Cdf&& cdf, double F, double x0, double tolerance, Clamp&& clamp,
                 std::optional<double> lower_end = std::nullopt) {
  SecantSearch<std::remove_reference_t<Clamp>> search(F, x0, tolerance, clamp, lower_end);
  while (!search.Take(cdf(search.Point()))) {
  }
  return search.Point();
}

// Two searches run side by side: each takes its first two CDF values from its own one-point
// CDF (cdf_a, cdf_b: the starts every search shares), then, while both go on, both(x_a, x_b,
// f_a, f_b) evaluates their points together, so that two independent chains of arithmetic
// overlap; the one left over finishes alone. Each search sees the values it would have seen
// alone, so each result has the same bits.
template <typename CdfA, typename CdfB, typename Both, typename Clamp>
void InvertCDFPair(CdfA& cdf_a, CdfB& cdf_b, Both& both, SecantSearch<Clamp>& a, SecantSearch<Clamp>& b) {
  bool a_done = false;
  bool b_done = false;
  while (!a_done && a.Calls() < 2) a_done = a.Take(cdf_a(a.Point()));
  while (!b_done && b.Calls() < 2) b_done = b.Take(cdf_b(b.Point()));
  while (!a_done && !b_done) {
    double f_a = 0.0;
    double f_b = 0.0;
    both(a.Point(), b.Point(), f_a, f_b);
    a_done = a.Take(f_a);
    b_done = b.Take(f_b);
  }
  while (!a_done) a_done = a.Take(cdf_a(a.Point()));
  while (!b_done) b_done = b.Take(cdf_b(b.Point()));
}

// The clamp of the QFs that have none.
inline void NoClamp(double&) {}

}  // namespace kalvemir
