// Kalvemir - the explorer's key values.
//
// Every formula is evaluated left to right as it is written, through the checked
// arithmetic: a square is x * x, higher powers and x^1.5 use the power function, b^i and
// x^i are pow(., i). The order differs in places from the fitted key values of the main
// window, whose formulas are written differently.
#include "explorer/explorer_key_values.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "distributions/distribution_functions.h"
#include "distributions/stat_functions.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"
#include "stats/single_precision.h"

namespace kalvemir {
namespace {

using Id = DistributionId;

// The Hosking moments integrate over [-250, 250] in this many panels.
constexpr int kHoskingPanels = 10000;
constexpr double kHoskingFrom = -250.0;
// The interval is [-250, -250 + 500] = [-250, 250].
constexpr double kHoskingWidth = 500.0;
// The same shift the curve's Hosking density gets, so the moments belong to the curve on display;
// a shape shown as 0 becomes 0.00001.
constexpr double kShapeShift = 0.00001;

// Binds the context to the output texts: each setter writes one text at once, so a value computed
// before a later failure stays written, and a setter never called leaves its text empty.
struct Boxes {
  DistributionContext& ctx;
  ExplorerKeyValues& values;

  // Rounds first and formats second, so every numeric value shows three significant figures.
  static std::string Shown(double v) { return NumberText(RoundToThreeFigures(v)); }
  void Mean(double v) { values.Mean = Shown(v); }
  void StdDev(double v) { values.StdDev = Shown(v); }
  void Skewness(double v) { values.Skewness = Shown(v); }
  void Kurtosis(double v) { values.Kurtosis = Shown(v); }
  // A shape whose value is an exact constant, shown as written.
  void Skewness(std::string_view text) { values.Skewness = std::string(text); }
  void Kurtosis(std::string_view text) { values.Kurtosis = std::string(text); }
  // Any message the gamma function raises goes to the explorer's context sink.
  double Gamma(double x) const { return GammaFunction(x, ctx.Messages); }
};

// --- Raw-moment method ------------------------------------------------------------------

// Which values a distribution's conditions allow; skewness and kurtosis further need the
// standard deviation to be shown.
struct Allowed {
  // All four start false; a distribution allows a value by naming its condition.
  bool Mean = false;
  bool StdDev = false;
  bool Skewness = false;
  bool Kurtosis = false;
};

// mean = location + m1 (or m1 alone), sd = sqrt(m2 - m1^2), skewness and kurtosis from
// the central numerators over sd^3 and sd^4. A variance whose subtraction cancelled its
// three shown figures leaves the standard deviation, the skewness and the kurtosis empty;
// otherwise the skewness and the kurtosis each stay empty when theirs did.
void FromRawMoments(Boxes& b, const RawMoments& m, std::optional<double> location, const Allowed& allowed) {
  // m[i - 1] holds the i-th raw moment (of X - a where a location is passed, of X itself for
  // Hosking); moments whose condition failed are 0.
  const double m1 = m[0];
  const double m2 = m[1];
  const double m3 = m[2];
  const double m4 = m[3];
  // The location only shifts the mean; the spread and shape values do not depend on it.
  if (allowed.Mean) b.Mean(location ? Add(*location, m1) : m1);
  // Returning here also keeps the skewness and the kurtosis empty, whatever their own conditions.
  if (!allowed.StdDev) return;
  // Example: m1 = 2, m2 = 5 gives variance 5 - 4 = 1 and sd 1.
  const double variance = Sub(m2, Mul(m1, m1));
  if (LostToCancellation(2, m, variance)) return;
  const double sd = Sqrt(variance);
  b.StdDev(sd);
  if (allowed.Skewness) {
    // The third central moment m3 - 3 m1 m2 + 2 m1^3; e.g. m1 = 1, m2 = 2, m3 = 5 gives 5 - 6 + 2
    // = 1.
    const double numerator = Add(Sub(m3, Mul(Mul(3.0, m1), m2)), Mul(2.0, Pow(m1, 3.0)));
    if (!LostToCancellation(3, m, numerator)) b.Skewness(Div(numerator, Pow(sd, 3.0)));
  }
  if (allowed.Kurtosis) {
    // The fourth central moment m4 - 4 m1 m3 + 6 m1^2 m2 - 3 m1^4, summed in that order.
    const double numerator =
        Sub(Add(Sub(m4, Mul(Mul(4.0, m1), m3)), Mul(Mul(6.0, Mul(m1, m1)), m2)), Mul(3.0, Pow(m1, 4.0)));
    if (!LostToCancellation(4, m, numerator)) b.Kurtosis(Div(numerator, Pow(sd, 4.0)));
  }
}

// Every m_i whose condition holds, before any value is written; the others are 0.
template <typename Exists, typename Moment>
RawMoments Moments(Exists exists, Moment moment) {
  // Zero-initialised so that each order whose condition fails reads as 0 in FromRawMoments.
  RawMoments m{};
  for (int i = 1; i <= 4; ++i) {
    // Order i goes to index i - 1; moment() is called only for orders that exist, so no gamma
    // value is evaluated outside its condition.
    if (exists(i)) m[static_cast<std::size_t>(i - 1)] = moment(i);
  }
  return m;
}

// Moments of X - a for a shape d that must exceed the order: mean for d > 1, sd for
// d > 2, skewness d > 3, kurtosis d > 4.
Allowed ByOrder(double d) { return {d > 1.0, d > 2.0, d > 3.0, d > 4.0}; }

void Burr12Keys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], d1 = p[2], d2 = p[3];
  // The Burr-XII moment of order i exists when i < d1 d2, so ByOrder on the product gives the same
  // thresholds; e.g. d1 = 1, d2 = 2.5 gives product 2.5: mean and standard deviation only.
  const double product = Mul(d1, d2);
  const RawMoments m = Moments([&](int i) { return i < product; },
                               [&](int i) {
                                 // The gamma values in this order: d1 - i/d2, i/d2, d1.
                                 const double r = Div(i, d2);
                                 // beta^i Gamma(d1 - i/d2), with the gamma calls made in the order
                                 // the comment above lists.
                                 const double first = Mul(Pow(beta, i), b.Gamma(Sub(d1, r)));
                                 // Gamma(r) r is Gamma(1 + r), written as the product.
                                 const double second = Mul(Mul(first, b.Gamma(r)), r);
                                 return Div(second, b.Gamma(d1));
                               });
  FromRawMoments(b, m, a, ByOrder(product));
}

void FrechetKeys(Boxes& b, const ShownParameters& p) {
  // Frechet: m_i = beta^i Gamma(1 - i/d), which needs d > i so the gamma argument stays positive.
  const double a = p[0], beta = p[1], d = p[2];
  const RawMoments m = Moments([&](int i) { return d > i; },
                               [&](int i) { return Mul(Pow(beta, i), b.Gamma(Sub(1.0, Div(i, d)))); });
  FromRawMoments(b, m, a, ByOrder(d));
}

void ParalogisticKeys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], d = p[2];
  // Order i exists when sqrt(i) < d, that is d above 1, 1.414, 1.732 and 2 for i = 1 to 4.
  const RawMoments m = Moments([&](int i) { return std::sqrt(static_cast<double>(i)) < d; },
                               [&](int i) {
                                 const double r = Div(i, d);
                                 const double first = Mul(Pow(beta, i), b.Gamma(Add(1.0, r)));
                                 const double second = Mul(first, b.Gamma(Sub(d, r)));
                                 return Div(second, b.Gamma(d));
                               });
  // The standard deviation further needs m2 > m1^2, so the square root in FromRawMoments sees a
  // positive variance.
  const Allowed allowed{d > 1.0, d > std::sqrt(2.0) && m[1] > Mul(m[0], m[0]), d > std::sqrt(3.0), d > 2.0};
  FromRawMoments(b, m, a, allowed);
}

void Pareto3Keys(Boxes& b, const ShownParameters& p) {
  // Pareto-III: m_i = beta^i Gamma(1 + i/d) Gamma(1 - i/d), present for d > i.
  const double a = p[0], beta = p[1], d = p[2];
  const RawMoments m = Moments([&](int i) { return d > i; },
                               [&](int i) {
                                 const double r = Div(i, d);
                                 const double first = Mul(Pow(beta, i), b.Gamma(Add(1.0, r)));
                                 return Mul(first, b.Gamma(Sub(1.0, r)));
                               });
  FromRawMoments(b, m, a, ByOrder(d));
}

void Weibull3Keys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], d = p[2];
  const RawMoments m = Moments([&](int i) { return d > i; },
                               [&](int i) {
                                 const double r = Div(i, d);
                                 // beta^i Gamma(r) r, computed only where d > i, matching
                                 // ByOrder's thresholds.
                                 return Mul(Mul(Pow(beta, i), b.Gamma(r)), r);
                               });
  FromRawMoments(b, m, a, ByOrder(d));
}

void HoskingKeys(Boxes& b, const ShownParameters& p) {
  // Integrated numerically; no location is passed below because these are moments of X itself.
  const RawMoments m = HoskingExplorerMoments(b.ctx, p[0], p[1], p[2], p[3]);
  // The standard deviation needs a nonzero m2 and a positive variance before the square root.
  const bool spread = m[1] != 0.0 && Sub(m[1], Mul(m[0], m[0])) > 0.0;
  // Each value is gated on its own moment: a moment that integrated to exactly 0 leaves its value
  // empty.
  FromRawMoments(b, m, std::nullopt, {m[0] != 0.0, spread, m[2] != 0.0, m[3] != 0.0});
}

// --- Closed forms --------------------------------------------------------------------------

void AsymmetricLaplaceKeys(Boxes& b, const ShownParameters& p) {
  // d must be nonzero (its slider starts at 0.4). Example d = 1: mean a, sd sqrt(2) b, skewness 0,
  // kurtosis 3 (3 + 2 + 3) / 4 = 6.
  const double a = p[0], beta = p[1], d = p[2];
  b.Mean(Add(a, Mul(Div(Sub(1.0, Mul(d, d)), d), beta)));
  b.StdDev(Mul(Div(Sqrt(Add(Pow(d, 4.0), 1.0)), d), beta));
  b.Skewness(Div(Mul(2.0, Sub(1.0, Pow(d, 6.0))), Pow(Add(Pow(d, 4.0), 1.0), 1.5)));
  const double spread = Add(Pow(d, 4.0), 1.0);
  b.Kurtosis(Div(Mul(3.0, Add(Add(Mul(3.0, Pow(d, 8.0)), Mul(2.0, Pow(d, 4.0))), 3.0)), Mul(spread, spread)));
}

void Beta1Keys(Boxes& b, const ShownParameters& p) {
  const double d1 = p[0], d2 = p[1];
  // h = d1 + d2. Example d1 = d2 = 2: mean 0.5, sd sqrt(4 / 16 / 5) = 0.224, skewness 0, kurtosis
  // 72 * 5 / 2 / 2 / 6 / 7 = 2.14.
  const double h = Add(d1, d2);
  b.Mean(Div(d1, h));
  b.StdDev(Sqrt(Div(Div(Mul(d1, d2), Mul(h, h)), Add(h, 1.0))));
  b.Skewness(Div(Div(Mul(Mul(2.0, Sub(d2, d1)), Sqrt(Add(h, 1.0))), Add(h, 2.0)), Sqrt(Mul(d1, d2))));
  const double difference = Sub(d1, d2);
  const double bracket = Add(Mul(6.0, Mul(difference, difference)), Mul(Mul(Mul(3.0, d1), d2), Add(h, 2.0)));
  b.Kurtosis(Div(Div(Div(Div(Mul(bracket, Add(h, 1.0)), d1), d2), Add(h, 2.0)), Add(h, 3.0)));
}

void ChiSquaredKeys(Boxes& b, const ShownParameters& p) {
  // Example a = 0, b = 1, f = 2: mean 2, sd 2, skewness 2, kurtosis 9.
  const double a = p[0], beta = p[1], f = p[2];
  b.Mean(Add(a, Mul(f, beta)));
  b.StdDev(Mul(Sqrt(Mul(2.0, f)), beta));
  b.Skewness(Sqrt(Div(8.0, f)));
  b.Kurtosis(Add(Div(12.0, f), 3.0));
}

void ExponentialKeys(Boxes& b, const ShownParameters& p) {
  // The mean is written as computed, without the three-figure rounding.
  b.values.Mean = NumberText(Add(p[0], p[1]));
  b.StdDev(p[1]);
  // Fixed texts: the exponential's skewness 2 and kurtosis 9 hold for every parameter.
  b.Skewness("2");
  b.Kurtosis("9");
}

void FisherKeys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], f1 = p[2], f2 = p[3];
  // e = f1 + f2 - 2, shared by the standard deviation, skewness and kurtosis.
  const double e = Sub(Add(f1, f2), 2.0);
  // Each value is written only when f2 exceeds 2, 4, 6 or 8 in turn; below a threshold that value
  // stays empty.
  if (f2 > 2.0) b.Mean(Add(a, Mul(Div(f2, Sub(f2, 2.0)), beta)));
  if (f2 > 4.0) b.StdDev(Mul(Div(Mul(Sqrt(Div(Div(Mul(2.0, e), f1), Sub(f2, 4.0))), f2), Sub(f2, 2.0)), beta));
  if (f2 > 6.0) {
    const double root = Sqrt(Div(Div(Mul(2.0, Sub(f2, 4.0)), f1), e));
    b.Skewness(Div(Mul(Mul(2.0, root), Sub(Add(Mul(2.0, f1), f2), 2.0)), Sub(f2, 6.0)));
  }
  if (f2 > 8.0) {
    const double factor = Div(Div(Mul(6.0, Sub(f2, 4.0)), Sub(f2, 6.0)), Sub(f2, 8.0));
    const double shifted = Sub(f2, 2.0);
    const double bracket = Add(Add(Div(Div(Mul(2.0, Mul(shifted, shifted)), f1), e), Div(f2, 2.0)), 5.0);
    b.Kurtosis(Mul(factor, bracket));
  }
}

void GammaKeys(Boxes& b, const ShownParameters& p) {
  const double beta = p[0], k = p[1];
  b.Mean(Mul(k, beta));
  b.StdDev(Mul(Sqrt(k), beta));
  b.Skewness(Div(2.0, Sqrt(k)));
  b.Kurtosis(Add(Div(6.0, k), 3.0));
}

void GevKeys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], d = p[2];
  // g_j = Gamma(1 - j d), each evaluated when a value first needs it.
  std::array<std::optional<double>, 5> known;
  auto g = [&](int j) {
    std::optional<double>& slot = known[static_cast<std::size_t>(j)];
    if (!slot) slot = b.Gamma(Sub(1.0, Mul(j, d)));
    return *slot;
  };
  // The mean exists for d < 1, where Gamma(1 - d) has a positive argument.
  if (d < 1.0) b.Mean(Add(a, Mul(Div(Sub(g(1), 1.0), d), beta)));
  // Order j needs d below 1/j; the comparison goes through BelowInSinglePrecision.
  if (BelowInSinglePrecision(d, 1.0 / 2.0)) {
    // g(2) is taken before g(1); on first use this fixes the order of gamma messages and of any
    // failure.
    const double g2 = g(2);
    const double g1 = g(1);
    b.StdDev(Sqrt(Mul(Div(Sub(g2, Mul(g1, g1)), Mul(d, d)), Mul(beta, beta))));
  }
  if (BelowInSinglePrecision(d, 1.0 / 3.0)) {
    const double g3 = g(3);
    const double g1 = g(1);
    const double g2 = g(2);
    const double numerator = Add(Sub(g3, Mul(Mul(3.0, g1), g2)), Mul(2.0, Pow(g1, 3.0)));
    // Multiplying by d / |d| gives the skewness the sign of d; e.g. d = -0.1 flips the sign of the
    // ratio.
    b.Skewness(Div(Mul(Div(numerator, Pow(Sub(g2, Mul(g1, g1)), 1.5)), d), std::fabs(d)));
  }
  if (BelowInSinglePrecision(d, 1.0 / 4.0)) {
    const double g4 = g(4);
    const double g1 = g(1);
    const double g3 = g(3);
    const double g2 = g(2);
    const double numerator =
        Sub(Add(Sub(g4, Mul(Mul(4.0, g1), g3)), Mul(Mul(6.0, Mul(g1, g1)), g2)), Mul(3.0, Pow(g1, 4.0)));
    const double spread = Sub(g2, Mul(g1, g1));
    // The kurtosis is the fourth central value over the squared spread, with no sign factor.
    b.Kurtosis(Div(numerator, Mul(spread, spread)));
  }
}

void GeneralisedParetoKeys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1], d = p[2];
  // Example d = 0: mean a + b, sd b, skewness 2, kurtosis 3 * 3 = 9, the exponential's values.
  if (d < 1.0) b.Mean(Add(a, Div(beta, Sub(1.0, d))));
  if (BelowInSinglePrecision(d, 1.0 / 2.0)) b.StdDev(Div(Div(beta, Sub(1.0, d)), Sqrt(Sub(1.0, Mul(2.0, d)))));
  if (BelowInSinglePrecision(d, 1.0 / 3.0)) {
    b.Skewness(Div(Mul(Mul(2.0, Add(1.0, d)), Sqrt(Sub(1.0, Mul(2.0, d)))), Sub(1.0, Mul(3.0, d))));
  }
  if (BelowInSinglePrecision(d, 1.0 / 4.0)) {
    const double quadratic = Add(Add(Mul(2.0, Mul(d, d)), d), 3.0);
    b.Kurtosis(Div(Div(Mul(Mul(3.0, Sub(1.0, Mul(2.0, d))), quadratic), Sub(1.0, Mul(3.0, d))), Sub(1.0, Mul(4.0, d))));
  }
}

void LogisticKeys(Boxes& b, const ShownParameters& p) {
  b.Mean(p[0]);
  // The standard deviation pi / sqrt(3) b; the skewness 0 and kurtosis 4.2 hold for every
  // parameter.
  b.StdDev(Mul(Div(Pi, std::sqrt(3.0)), p[1]));
  b.Skewness("0");
  b.Kurtosis("4.2");
}

void LognormalKeys(Boxes& b, const ShownParameters& p) {
  const double a = p[0], beta = p[1];
  const double square = Mul(beta, beta);
  // e = exp(b^2) feeds the standard deviation and the skewness; b = 0 gives skewness 0 and
  // kurtosis 1 + 2 + 3 - 3 = 3.
  const double e = Exp(square);
  b.Mean(Exp(Add(a, Div(square, 2.0))));
  b.StdDev(Sqrt(Mul(Sub(e, 1.0), Exp(Add(Mul(2.0, a), square)))));
  b.Skewness(Mul(Add(e, 2.0), Sqrt(Sub(e, 1.0))));
  b.Kurtosis(Sub(Add(Add(Exp(Mul(4.0, square)), Mul(2.0, Exp(Mul(3.0, square)))), Mul(3.0, Exp(Mul(2.0, square)))),
                 3.0));
}

void NormalKeys(Boxes& b, const ShownParameters& p) {
  b.Mean(p[0]);
  b.StdDev(p[1]);
  b.Skewness("0");
  b.Kurtosis("3");
}

void QexponentialKeys(Boxes& b, const ShownParameters& p) {
  const double q = p[0], l = p[1];
  // Example q = 1: mean 1/l, sd 1/l, skewness 2, and the cubic is -3, giving kurtosis 9, the
  // exponential's values again.
  if (BelowInSinglePrecision(q, 3.0 / 2.0)) b.Mean(Div(Div(1.0, Sub(3.0, Mul(2.0, q))), l));
  if (BelowInSinglePrecision(q, 4.0 / 3.0)) {
    const double factor = Sub(Mul(2.0, q), 3.0);
    b.StdDev(Div(Sqrt(Div(Div(Sub(q, 2.0), Mul(factor, factor)), Sub(Mul(3.0, q), 4.0))), l));
  }
  if (BelowInSinglePrecision(q, 5.0 / 4.0)) {
    b.Skewness(Mul(Div(2.0, Sub(5.0, Mul(4.0, q))), Sqrt(Div(Sub(Mul(3.0, q), 4.0), Sub(q, 2.0)))));
  }
  if (BelowInSinglePrecision(q, 6.0 / 5.0)) {
    const double cubic = Sub(Add(Sub(Mul(12.0, Pow(q, 3.0)), Mul(55.0, Mul(q, q))), Mul(88.0, q)), 48.0);
    b.Kurtosis(Div(Div(Div(Mul(3.0, cubic), Sub(q, 2.0)), Sub(Mul(4.0, q), 5.0)), Sub(Mul(5.0, q), 6.0)));
  }
}

void TriangularKeys(Boxes& b, const ShownParameters& p) {
  const double lo = p[0], mode = p[1], hi = p[2];
  // s = lo^2 + mode^2 + hi^2 - lo mode - lo hi - mode hi; e.g. 0, 0.5, 1 gives s = 0.75 and sd
  // sqrt(0.75 / 18) = 0.204.
  const double s =
      Sub(Sub(Sub(Add(Add(Mul(lo, lo), Mul(mode, mode)), Mul(hi, hi)), Mul(lo, mode)), Mul(lo, hi)), Mul(mode, hi));
  b.Mean(Div(Add(Add(lo, mode), hi), 3.0));
  b.StdDev(Sqrt(Div(s, 18.0)));
  const double first = Sub(Add(lo, hi), Mul(2.0, mode));
  const double second = Sub(Sub(Mul(2.0, lo), hi), mode);
  const double third = Add(Sub(lo, Mul(2.0, hi)), mode);
  // For a centred mode, lo + hi - 2 mode is 0 and so is the skewness.
  const double skewness = Div(Div(Mul(Mul(Mul(std::sqrt(2.0), first), second), third), 5.0), Pow(s, 1.5));
  // A skewness that is 0 but for the rounding of the parameters shows as 0.
  if (std::fabs(skewness) < 0.001) {
    b.Skewness("0");
  } else {
    b.Skewness(skewness);
  }
  // The kurtosis 2.4 holds for every triangle.
  b.Kurtosis("2.4");
}

void UniformKeys(Boxes& b, const ShownParameters& p) {
  const double lo = p[0], hi = p[1];
  b.Mean(Div(Add(lo, hi), 2.0));
  // The width over sqrt(12); e.g. 0.1 to 0.9 gives 0.231.
  b.StdDev(Div(Sub(hi, lo), std::sqrt(12.0)));
  b.Skewness("0");
  b.Kurtosis("1.8");
}

}  // namespace

RawMoments HoskingExplorerMoments(DistributionContext& ctx, double a, double b, double d1, double d2) {
  const double shape1 = d1 + kShapeShift;
  const double shape2 = d2 + kShapeShift;
  RawMoments m{};
  // Trapezium rule: each panel adds its width times the mean of the end values of f(x) x^i.
  for (int j = 0; j < kHoskingPanels; ++j) {
    // Both ends are computed from the panel index rather than accumulated, so no rounding builds
    // up; the last x1 is exactly 250.
    const double x0 = kHoskingFrom + j * kHoskingWidth / kHoskingPanels;
    const double x1 = kHoskingFrom + (j + 1) * kHoskingWidth / kHoskingPanels;
    // Each interior abscissa is evaluated twice, as one panel's right end and the next panel's
    // left end.
    const double f0 = HoskingPDF(ctx, x0, a, b, shape1, shape2);
    const double f1 = HoskingPDF(ctx, x1, a, b, shape1, shape2);
    for (int i = 1; i <= 4; ++i) {
      double& mi = m[static_cast<std::size_t>(i - 1)];
      mi = Add(mi, Div(Mul(Sub(x1, x0), Add(Mul(f1, Pow(x1, i)), Mul(f0, Pow(x0, i)))), 2.0));
    }
  }
  return m;
}

ExplorerKeyValues ComputeExplorerKeyValues(DistributionContext& ctx, DistributionId id, const ShownParameters& p) {
  ExplorerKeyValues values;
  // Writes go straight into values, which is what keeps partial results after a failure.
  Boxes b{ctx, values};
  try {
    // An id with no case leaves all four texts empty and Failed false.
    switch (id) {
      case Id::AsymmetricLaplace: AsymmetricLaplaceKeys(b, p); break;
      case Id::Beta1: Beta1Keys(b, p); break;
      case Id::Burr12: Burr12Keys(b, p); break;
      case Id::ChiSquared: ChiSquaredKeys(b, p); break;
      case Id::Exponential: ExponentialKeys(b, p); break;
      case Id::Fisher: FisherKeys(b, p); break;
      case Id::Frechet: FrechetKeys(b, p); break;
      case Id::Logistic: LogisticKeys(b, p); break;
      case Id::Gamma: GammaKeys(b, p); break;
      case Id::GEV: GevKeys(b, p); break;
      case Id::GeneralisedPareto: GeneralisedParetoKeys(b, p); break;
      case Id::Hosking: HoskingKeys(b, p); break;
      case Id::Lognormal: LognormalKeys(b, p); break;
      case Id::Normal: NormalKeys(b, p); break;
      case Id::Paralogistic: ParalogisticKeys(b, p); break;
      case Id::Pareto3: Pareto3Keys(b, p); break;
      case Id::Qexponential: QexponentialKeys(b, p); break;
      case Id::Triangular: TriangularKeys(b, p); break;
      case Id::Uniform: UniformKeys(b, p); break;
      case Id::Weibull3: Weibull3Keys(b, p); break;
    }
  } catch (const NumericalFailure&) {
    // The texts already written stay; those after the failing step stay empty.
    values.Failed = true;
  }
  return values;
}

}  // namespace kalvemir
