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

// The fixed-depth continued fraction for I_t(p, q), evaluated from the bottom up.
double BetaFraction(double t, double p, double q, MessageSink* messages) {
  constexpr int kDepth = 25;
  double a[kDepth + 1];
  double b[kDepth + 1];
  const double pq = Add(p, q);
  a[0] = 1.0;
  b[0] = Div(Mul(p, Add(Sub(p, Mul(pq, t)), 1.0)), Add(p, 1.0));
  const double t2 = Mul(t, t);
  // The 25 levels are independent of each other: they are filled with plain arithmetic
  // (which the compiler can pipeline) and checked once afterwards. That is as strict as
  // checking every step: p, q, t, p + q and t^2 are finite here, so the divisors
  // p + 2i - 1 and p + 2i + 1 are finite, and an overflow or a division by zero in any
  // step leaves an infinity or a NaN in a_i, b_i or (p + 2i - 1)^2, which x * 0 turns
  // into a NaN in `poison`.
  double poison = 0.0;
  for (int i = 1; i <= kDepth; ++i) {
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
    poison += a[i] * 0.0 + b[i] * 0.0 + lower2 * 0.0;
  }
  if (poison != 0.0) Fail("overflow or division by zero in the incomplete beta fraction");
  double r = Div(a[kDepth], b[kDepth]);
  for (int i = kDepth - 1; i >= 0; --i) {
    const double denominator = Add(b[i], r);
    if (denominator == 0.0) return 1.0;
    r = Div(a[i], denominator);
  }
  // R0 t^p (1 - t)^q Gamma(p + q) / Gamma(p) / Gamma(q), the gammas in that order.
  double result = Mul(r, Pow(t, p));
  result = Mul(result, Pow(Sub(1.0, t), q));
  result = Mul(result, GammaFunction(pq, messages));
  result = Div(result, GammaFunction(p, messages));
  return Div(result, GammaFunction(q, messages));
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
  // The fraction converges poorly in the upper tail (it can return values near 0, or
  // negative, where I is near 1); there the mirror 1 - I_(1-t)(q, p) is used.
  const double mirror = Div(Add(p, 1.0), Add(Add(p, q), 2.0));
  if (t > mirror) return Sub(1.0, BetaFraction(Sub(1.0, t), q, p, messages));
  return BetaFraction(t, p, q, messages);
}

}  // namespace kalvemir
