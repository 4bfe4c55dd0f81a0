// Kalvemir - the special functions the distribution code rests on.
#pragma once

namespace kalvemir {

class MessageSink;

// The program's pi, to 15 significant digits; used for every pi in the program so that
// densities, reflection and angles agree with the numbers the user has seen.
inline constexpr double Pi = 3.14159265358979;

// Gamma(x) by the six-term Lanczos series (about 13 significant digits), with the
// reflection formula for negative x.
// At a pole (x a whole number <= 0) shows "Gamma( x) is infinite" through `messages`
// and fails; for |x| > 141 shows the overflow message and fails. `messages` may be null.
// Throws NumericalFailure; never returns an infinity or a NaN.
double GammaFunction(double x, MessageSink* messages);

// erf(x) by a five-term rational approximation: absolute error below 1.5e-7, odd in x,
// about 1e-9 (not 0) at x = 0. Never fails for a finite argument.
double ErrorFunction(double x);
// ErrorFunction(x[j]) into out[j] for j = 0 .. count - 1, the same bits, for finite x only.
// The points are independent, so their steps overlap.
void ErrorFunctions(const double* x, int count, double* out);

// The angle of the point (X, Y) in (-pi, pi]; the ordinate comes first. (0, 0) gives pi/2.
// Never fails for finite arguments.
double ArcTangent2(double Y, double X);

// Regularised incomplete beta function I_t(p, q) for 0 <= t < 1 and positive shapes, by a
// continued fraction of fixed depth (26 levels, no convergence test), mirrored to
// 1 - I_(1-t)(q, p) above t = (p + 1) / (p + q + 2). About ten significant digits for
// moderate shapes. Fails through GammaFunction when p + q exceeds 141.
double IncompleteBeta(double t, double p, double q, MessageSink* messages);
// IncompleteBeta at t_a and t_b into I_a and I_b, in less time than two calls: the same
// values and failures (not necessarily the first of two calls in turn) and, for shapes
// whose gamma values show no message, no messages.
void IncompleteBetaPair(double t_a, double t_b, double p, double q, MessageSink* messages, double& I_a,
                        double& I_b);

}  // namespace kalvemir
