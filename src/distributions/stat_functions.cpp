// Kalvemir - the special functions: gamma, error function, arc tangent, incomplete beta.
#include "distributions/stat_functions.h"

#include <cmath>
#include <string>

#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"
#include "stats/number_text.h"

namespace kalvemir {
namespace {

// Six-term Lanczos coefficients (gamma = 5), rounded to these digits: changing a digit
// changes every gamma-based number shown to the user, and fits that start from them.
constexpr double kLanczos[7] = {1.00000000019002,  76.1800917294715,   -86.5053203294168,
                                24.0140982408309,  -1.23173957245016,  1.20865097386618e-3,
                                -5.395239384953e-6};

void ShowError(MessageSink* messages, const std::string& text) {
  if (messages != nullptr) messages->ShowError(text);
}

// The fixed-depth continued fraction for I_t(p, q), evaluated from the bottom up: 25
// levels below the top one.
constexpr int kBetaDepth = 25;

// The levels a_i, b_i (i = 0 .. 25) of the fraction for I_t(p, q).
void FillBetaLevels(double t, double p, double q, double* a, double* b) {
  const double pq = Add(p, q);
  a[0] = 1.0;
  b[0] = Div(Mul(p, Add(Sub(p, Mul(pq, t)), 1.0)), Add(p, 1.0));
  const double t2 = Mul(t, t);
  // The 25 levels are independent of each other: they are filled with plain arithmetic
  // (which the compiler vectorises: three divisions per level make this loop bound by
  // the divider's throughput) and checked once afterwards. That is as strict as checking
  // every step: p, q, t, p + q and t^2 are finite here, so the divisors p + 2i - 1 and
  // p + 2i + 1 are finite, and an overflow or a division by zero in any step leaves an
  // infinity or a NaN in a_i, b_i or (p + 2i - 1)^2, which x * 0 turns into a NaN in
  // poison[i]. The sum of the marks is a NaN exactly when one of them is, in any order,
  // so it is taken in a loop of its own, which keeps the fill free of a running sum.
  double poison[kBetaDepth + 1];
  for (int i = 1; i <= kBetaDepth; ++i) {
    const double di = i;
    const double lower = (p + 2.0 * di) - 1.0;  // p + 2i - 1
    const double upper = (p + 2.0 * di) + 1.0;  // p + 2i + 1
    const double lower2 = lower * lower;
    double numerator = t2 * di;
    numerator = numerator * ((pq + di) - 1.0);
    numerator = numerator * ((p + di) - 1.0);
    numerator = numerator * (q - di);
    a[i] = numerator / lower2;
    const double first = ((t * di) * (q - di)) / lower;
    const double inner = ((p + 1.0) + di * (2.0 - t)) - pq * t;
    const double second = ((p + di) * inner) / upper;
    b[i] = (di + first) + second;
    poison[i] = a[i] * 0.0 + b[i] * 0.0 + lower2 * 0.0;
  }
  double marks = 0.0;
  for (int i = 1; i <= kBetaDepth; ++i) marks += poison[i];
  if (marks != 0.0) Fail("overflow or division by zero in the incomplete beta fraction");
}

// One level of the fraction from the bottom up: r = a_i / (b_i + r); false (the fraction
// is 1) when the denominator is 0.
inline bool BetaLevel(const double* a, const double* b, int i, double& r) {
  const double denominator = Add(b[i], r);
  if (denominator == 0.0) return false;
  r = Div(a[i], denominator);
  return true;
}

// R0 t^p (1 - t)^q Gamma(p + q) / Gamma(p) / Gamma(q), the gammas in that order.
double BetaFromFraction(double r, double t, double p, double q, MessageSink* messages) {
  double result = Mul(r, Pow(t, p));
  result = Mul(result, Pow(Sub(1.0, t), q));
  result = Mul(result, GammaFunction(Add(p, q), messages));
  result = Div(result, GammaFunction(p, messages));
  return Div(result, GammaFunction(q, messages));
}

double BetaFraction(double t, double p, double q, MessageSink* messages) {
  double a[kBetaDepth + 1];
  double b[kBetaDepth + 1];
  FillBetaLevels(t, p, q, a, b);
  double r = Div(a[kBetaDepth], b[kBetaDepth]);
  for (int i = kBetaDepth - 1; i >= 0; --i) {
    if (!BetaLevel(a, b, i, r)) return 1.0;
  }
  return BetaFromFraction(r, t, p, q, messages);
}

// The point, shapes and mirroring of I_t(p, q) as IncompleteBeta evaluates it.
struct BetaArguments {
  double t;
  double p;
  double q;
  bool mirrored;
};

BetaArguments BetaArgumentsFor(double t, double p, double q) {
  // The fraction converges poorly in the upper tail (it can return values near 0, or
  // negative, where I is near 1); there the mirror 1 - I_(1-t)(q, p) is used.
  const double mirror = Div(Add(p, 1.0), Add(Add(p, q), 2.0));
  if (t > mirror) return {Sub(1.0, t), q, p, true};
  return {t, p, q, false};
}

// Gamma(x) for x that is neither a pole nor beyond 141.
double LanczosGamma(double x) {
  const double y = std::fabs(x);
  double series = kLanczos[0];
  for (int i = 1; i <= 6; ++i) series = Add(series, Div(kLanczos[i], Add(y, i)));
  double g = Div(Sqrt(2.0 * Pi), y);
  g = Mul(g, series);
  g = Mul(g, Pow(Add(y, 5.5), Add(y, 0.5)));
  g = Mul(g, Exp(-Add(y, 5.5)));
  if (x > 0.0) return g;
  // Reflection: Gamma(x) = -pi / (y Gamma(y) sin(pi y)) for negative non-integer x.
  return Div(-Pi, Mul(Mul(y, g), Checked(std::sin(Mul(Pi, y)))));
}

// A fit evaluates one distribution thousands of times with the same parameters, so the
// same few gamma values are asked for again and again (beta-I and Fisher need three per
// point). The last results are kept per thread. Only values are kept: a pole or an
// overflow is found again, and its message shown again, at every call.
struct GammaMemo {
  static constexpr int kEntries = 4;
  double x[kEntries];
  double value[kEntries];
  int next = 0;
  int size = 0;
};
thread_local GammaMemo gamma_memo;

}  // namespace

double GammaFunction(double x, MessageSink* messages) {
  if (!std::isfinite(x)) Fail("gamma function of a non-finite argument");
  if (x <= 0.0 && x == std::floor(x)) {
    ShowError(messages, "Gamma(" + PlainNumber(x) + ") is infinite");
    Fail("gamma function at a pole");
  }
  if (std::fabs(x) > 141.0) {
    ShowError(messages,
              "Gamma function overflow\n\nParameters required for chosen distribution\n"
              "are too large. Try another distribution.");
    Fail("gamma function overflow");
  }
  for (int i = 0; i < gamma_memo.size; ++i) {
    if (gamma_memo.x[i] == x) return gamma_memo.value[i];
  }
  const double value = LanczosGamma(x);
  gamma_memo.x[gamma_memo.next] = x;
  gamma_memo.value[gamma_memo.next] = value;
  gamma_memo.next = (gamma_memo.next + 1) % GammaMemo::kEntries;
  if (gamma_memo.size < GammaMemo::kEntries) ++gamma_memo.size;
  return value;
}

namespace {

// erf(|x|) = 1 - P(t) exp(-x^2) with t = 1 / (1 + kErfScale |x|).
constexpr double kErfScale = 0.3275911;
inline double ErfPolynomial(double t) {
  return ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t;
}
// erf(x) from P(t) and exp(-x^2).
inline double ErfFrom(double x, double p, double e) {
  const double r = 1.0 - p * e;
  return x >= 0.0 ? r : -r;
}

}  // namespace

double ErrorFunction(double x) {
  const double t = Div(1.0, Add(1.0, Mul(kErfScale, std::fabs(x))));
  // Beyond |x| of about 1e154 the square overflows; exp(-x^2) has long underflowed to 0
  // there, and the function is defined for every finite argument.
  return ErfFrom(x, ErfPolynomial(t), std::exp(-(x * x)));
}

void ErrorFunctions(const double* x, int count, double* out) {
  // For a finite x the checked steps of ErrorFunction cannot fail, so plain arithmetic
  // gives the same bits. The exponentials (a library call) get a loop of their own so that
  // the arithmetic around them can be vectorised.
  for (int j = 0; j < count; ++j) out[j] = std::exp(-(x[j] * x[j]));
  for (int j = 0; j < count; ++j) {
    const double t = 1.0 / (1.0 + kErfScale * std::fabs(x[j]));
    out[j] = ErfFrom(x[j], ErfPolynomial(t), out[j]);
  }
}

double ArcTangent2(double Y, double X) {
  // Y / X may overflow for finite arguments (a point almost on the vertical axis): the arc
  // tangent of the infinite quotient is then +-pi/2, which is the right answer.
  if (X > 0.0) return Checked(std::atan(Y / X));
  if (X < 0.0) {
    const double angle = Checked(std::atan(Y / X));
    return Y >= 0.0 ? angle + Pi : angle - Pi;
  }
  if (X == 0.0) {
    if (Y >= 0.0) return Pi / 2.0;
    if (Y < 0.0) return -Pi / 2.0;
  }
  Fail("arc tangent of a NaN");
}

double IncompleteBeta(double t, double p, double q, MessageSink* messages) {
  const BetaArguments x = BetaArgumentsFor(t, p, q);
  const double fraction = BetaFraction(x.t, x.p, x.q, messages);
  return x.mirrored ? Sub(1.0, fraction) : fraction;
}

void IncompleteBetaPair(double t_a, double t_b, double p, double q, MessageSink* messages, double& I_a,
                        double& I_b) {
  const BetaArguments x_a = BetaArgumentsFor(t_a, p, q);
  const BetaArguments x_b = BetaArgumentsFor(t_b, p, q);
  double a_a[kBetaDepth + 1];
  double b_a[kBetaDepth + 1];
  double a_b[kBetaDepth + 1];
  double b_b[kBetaDepth + 1];
  FillBetaLevels(x_a.t, x_a.p, x_a.q, a_a, b_a);
  FillBetaLevels(x_b.t, x_b.p, x_b.q, a_b, b_b);
  // The two fractions from the bottom up side by side: each level waits for a division
  // of the one below, and the other fraction's level fills that wait.
  double r_a = Div(a_a[kBetaDepth], b_a[kBetaDepth]);
  double r_b = Div(a_b[kBetaDepth], b_b[kBetaDepth]);
  bool going_a = true;
  bool going_b = true;
  for (int i = kBetaDepth - 1; i >= 0; --i) {
    if (going_a) going_a = BetaLevel(a_a, b_a, i, r_a);
    if (going_b) going_b = BetaLevel(a_b, b_b, i, r_b);
  }
  const double fraction_a = going_a ? BetaFromFraction(r_a, x_a.t, x_a.p, x_a.q, messages) : 1.0;
  const double fraction_b = going_b ? BetaFromFraction(r_b, x_b.t, x_b.p, x_b.q, messages) : 1.0;
  I_a = x_a.mirrored ? Sub(1.0, fraction_a) : fraction_a;
  I_b = x_b.mirrored ? Sub(1.0, fraction_b) : fraction_b;
}

}  // namespace kalvemir
