// Kalvemir - the fitted column: parameter boxes, key values, quantiles and bounds.
//
// Every formula is written out in the order it is evaluated, through the checked
// arithmetic, so that an impossible value fails instead of showing an infinity or a NaN.
// Squares are products (x * x); cubes and higher powers and x^1.5 use the power function.
#include "fit/fitted_values.h"

#include <array>
#include <cmath>
#include <string_view>

#include "distributions/distribution_functions.h"
#include "distributions/stat_functions.h"
#include "stats/moment_cancellation.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"
#include "stats/single_precision.h"

namespace kalvemir {
namespace {

using P = Parameter;
using F = FittedField;
using Id = DistributionId;

// The largest gamma-function argument the raw moments use.
constexpr double kGammaArgumentLimit = 141.0;

// The hosking moments integrate over the mean +- 50 standard deviations in 10000 panels.
constexpr int kHoskingPanels = 10000;

struct Display {
  const FitSettings& settings;
  ParameterValues& parameters;
  DistributionContext& ctx;
  const FitData& data;
  FittedColumn& column;

  double operator[](Parameter p) const { return Value(parameters, p); }
  void Number(FittedField f, double value) { column.Field(f) = NumberText(RoundToThreeFigures(value)); }
  void Text(FittedField f, std::string_view text) { column.Field(f) = std::string(text); }
  double Gamma(double x) { return GammaFunction(x, ctx.Messages); }
};

// --- Parameter boxes and quantiles --------------------------------------------------------

void ParameterBoxes(Display& d) {
  if (d.settings.Id == Id::ChiSquared && d[P::Eff] > 49.9999) d.column.ParameterAmber[2] = true;
  if (d.settings.Id == Id::Fisher) {
    if (d[P::F1] > 99.999) d.column.ParameterAmber[2] = true;
    if (d[P::F2] > 99.999) d.column.ParameterAmber[3] = true;
  }
  for (int j = 0; j < d.settings.SearchCount; ++j) {
    d.column.Parameters[static_cast<std::size_t>(j)] =
        NumberText(RoundToThreeFigures(d[d.settings.Search[static_cast<std::size_t>(j)]]));
  }
}

void Quantiles(Display& d) {
  const DistributionInfo& info = Info(d.settings.Id);
  constexpr std::array<std::pair<double, FittedField>, 5> kQuantiles{{
      {0.5, F::Median}, {0.25, F::Quartile1}, {0.75, F::Quartile3}, {0.01, F::Centile1}, {0.99, F::Centile99}}};
  for (const auto& [probability, field] : kQuantiles) {
    std::array<double, 4> p{};
    for (int k = 0; k < info.ParameterCount; ++k) p[static_cast<std::size_t>(k)] = d[info.Parameters[static_cast<std::size_t>(k)]];
    const double q = info.Qf(d.ctx, probability, p.data());
    for (int k = 0; k < info.ParameterCount; ++k) {
      Value(d.parameters, info.Parameters[static_cast<std::size_t>(k)]) = p[static_cast<std::size_t>(k)];
    }
    d.Number(field, q);
  }
}

// --- Raw moments -------------------------------------------------------------------------

// How the variance, the standard deviation, the skewness and the kurtosis follow from
// the raw moments.
enum class SpreadRule {
  WhenSecondMoment,  // written whenever m2 is not 0 (a negative variance fails at its root)
  WhenPositive,      // only when the variance is positive; skewness and kurtosis likewise
  Frechet,           // as WhenPositive, dividing by V^1.5 and V^2
};

void FromRawMoments(Display& d, const RawMoments& m, double location, bool add_location, SpreadRule rule) {
  const double m1 = m[0];
  const double m2 = m[1];
  const double m3 = m[2];
  const double m4 = m[3];
  if (m1 != 0.0) d.Number(F::Mean, add_location ? Add(location, m1) : m1);
  // A numerator that cancelled its three figures leaves its boxes empty; a variance that
  // did so takes the standard deviation, the skewness and the kurtosis with it.
  auto skewness = [&](double spread_cubed) {
    const double numerator = Add(Sub(m3, Mul(Mul(3.0, m1), m2)), Mul(2.0, Pow(m1, 3.0)));
    if (!LostToCancellation(3, m, numerator)) d.Number(F::Skewness, Div(numerator, spread_cubed));
  };
  auto kurtosis = [&](double spread_fourth) {
    const double numerator =
        Sub(Add(Sub(m4, Mul(Mul(4.0, m1), m3)), Mul(Mul(6.0, Mul(m1, m1)), m2)), Mul(3.0, Pow(m1, 4.0)));
    if (!LostToCancellation(4, m, numerator)) d.Number(F::Kurtosis, Div(numerator, spread_fourth));
  };
  if (rule == SpreadRule::WhenSecondMoment) {
    double sd = 0.0;  // not computed when m2 is 0; a skewness then divides by 0 and fails
    if (m2 != 0.0) {
      const double variance = Sub(m2, Mul(m1, m1));
      if (LostToCancellation(2, m, variance)) return;
      d.Number(F::Variance, variance);
      sd = Sqrt(variance);
      d.Number(F::StdDev, sd);
    }
    if (m3 != 0.0) skewness(Pow(sd, 3.0));
    if (m4 != 0.0) kurtosis(Pow(sd, 4.0));
    return;
  }
  if (m2 == 0.0) return;
  const double variance = Sub(m2, Mul(m1, m1));
  if (!(variance > 0.0)) return;
  if (LostToCancellation(2, m, variance)) return;
  d.Number(F::Variance, variance);
  const double sd = Sqrt(variance);
  d.Number(F::StdDev, sd);
  if (rule == SpreadRule::Frechet) {
    if (m3 != 0.0) skewness(Pow(variance, 1.5));
    if (m4 != 0.0) kurtosis(Mul(variance, variance));
    return;
  }
  if (m3 != 0.0) skewness(Pow(sd, 3.0));
  if (m4 != 0.0) kurtosis(Pow(sd, 4.0));
}

bool Within(double x) { return std::fabs(x) < kGammaArgumentLimit; }

RawMoments Weibull3Moments(Display& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta]);
    if (Within(kd)) m[static_cast<std::size_t>(k - 1)] = Mul(Mul(Pow(d[P::Beta], k), kd), d.Gamma(kd));
  }
  return m;
}

RawMoments FrechetMoments(Display& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta]);
    if (Within(Sub(1.0, kd)) && d[P::Delta] > k) {
      m[static_cast<std::size_t>(k - 1)] = Mul(Pow(d[P::Beta], k), d.Gamma(Sub(1.0, kd)));
    }
  }
  return m;
}

RawMoments Pareto3Moments(Display& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta]);
    if (Add(1.0, kd) < kGammaArgumentLimit && Within(Sub(1.0, kd)) && d[P::Delta] > k) {
      m[static_cast<std::size_t>(k - 1)] = Mul(Mul(Pow(d[P::Beta], k), d.Gamma(Sub(1.0, kd))), d.Gamma(Add(1.0, kd)));
    }
  }
  return m;
}

RawMoments ParalogisticMoments(Display& d) {
  RawMoments m{};
  const double delta = d[P::Delta];
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, delta);
    if (Within(delta) && Within(Add(1.0, kd)) && Within(Sub(delta, kd)) && delta > std::sqrt(static_cast<double>(k))) {
      m[static_cast<std::size_t>(k - 1)] =
          Div(Mul(Mul(Pow(d[P::Beta], k), d.Gamma(Add(1.0, kd))), d.Gamma(Sub(delta, kd))), d.Gamma(delta));
    }
  }
  return m;
}

RawMoments Burr12Moments(Display& d) {
  RawMoments m{};
  const double d1 = d[P::Delta1];
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta2]);
    if (Within(d1) && Within(kd) && Within(Sub(d1, kd)) && k < Mul(d1, d[P::Delta2])) {
      m[static_cast<std::size_t>(k - 1)] =
          Mul(Div(Mul(Mul(Pow(d[P::Beta], k), d.Gamma(kd)), kd), d.Gamma(d1)), d.Gamma(Sub(d1, kd)));
    }
  }
  return m;
}

RawMoments FisherMoments(Display& d) {
  RawMoments m{};
  const double f1 = d[P::F1];
  const double f2 = d[P::F2];
  for (int k = 1; k <= 4; ++k) {
    const double h1 = Div(f1, 2.0);
    const double h2 = Div(f2, 2.0);
    if (Within(h1) && Within(Add(k, h1)) && Within(h2) && Within(Sub(h2, k)) && f2 > 2.0 * k) {
      const double scaled = Mul(Pow(d[P::Beta], k), Pow(Div(f2, f1), k));
      m[static_cast<std::size_t>(k - 1)] =
          Div(Div(Mul(Mul(scaled, d.Gamma(Add(h1, k))), d.Gamma(Sub(h2, k))), d.Gamma(h1)), d.Gamma(h2));
    }
  }
  return m;
}

// Moments of X itself by the trapezoid rule over the sample mean +- 50 sample standard
// deviations; the mass outside is ignored and nothing is normalised.
RawMoments HoskingMoments(Display& d) {
  RawMoments m{};
  const double a = Sub(d.data.Mean, Mul(50.0, d.data.StdDev));
  const double width = Mul(100.0, d.data.StdDev);
  const double alpha = d[P::Alpha];
  const double beta = d[P::Beta];
  const double d1 = d[P::Delta1];
  const double d2 = d[P::Delta2];
  for (int i = 0; i < kHoskingPanels; ++i) {
    const double x0 = Add(a, Div(Mul(i, width), kHoskingPanels));
    const double x1 = Add(a, Div(Mul(i + 1, width), kHoskingPanels));
    const double p0 = HoskingPDF(d.ctx, x0, alpha, beta, d1, d2);
    const double p1 = HoskingPDF(d.ctx, x1, alpha, beta, d1, d2);
    for (int k = 1; k <= 4; ++k) {
      double& mk = m[static_cast<std::size_t>(k - 1)];
      mk = Add(mk, Div(Mul(Sub(x1, x0), Add(Mul(p1, Pow(x1, k)), Mul(p0, Pow(x0, k)))), 2.0));
    }
  }
  return m;
}

// --- Key values ----------------------------------------------------------------------------

void NormalKeys(Display& d) {
  const double sigma = d[P::Sigma];
  d.Number(F::Mean, d[P::Mu]);
  d.Number(F::StdDev, sigma);
  d.Number(F::Variance, Mul(sigma, sigma));
  d.Text(F::Skewness, "0");
  d.Text(F::Kurtosis, "3");
}

void LogisticKeys(Display& d) {
  const double beta = d[P::Beta];
  d.Number(F::Mean, d[P::Mu]);
  d.Number(F::StdDev, Div(Mul(Pi, beta), std::sqrt(3.0)));
  d.Number(F::Variance, Div(Mul(Mul(Pi, Pi), Mul(beta, beta)), 3.0));
  d.Text(F::Skewness, "0");
  d.Text(F::Kurtosis, "4.2");
}

void ExponentialKeys(Display& d) {
  const double beta = d[P::Beta];
  d.Number(F::Mean, Add(d[P::Alpha], beta));
  d.Number(F::StdDev, beta);
  d.Number(F::Variance, Mul(beta, beta));
  d.Text(F::Skewness, "2");
  d.Text(F::Kurtosis, "9");
}

void UniformKeys(Display& d) {
  const double lower = d[P::Xmin];
  const double upper = d[P::Xmax];
  d.Number(F::Mean, Div(Add(lower, upper), 2.0));
  d.Number(F::StdDev, Div(Sub(upper, lower), std::sqrt(12.0)));
  const double width = Sub(upper, lower);
  d.Number(F::Variance, Div(Mul(width, width), 12.0));
  d.Text(F::Skewness, "0");
  d.Text(F::Kurtosis, "1.8");
}

void LognormalKeys(Display& d) {
  const double alpha = d[P::Alpha];
  const double beta = d[P::Beta];
  const double beta2 = Mul(beta, beta);
  const double w = Exp(beta2);
  d.Number(F::Mean, Exp(Add(alpha, Div(beta2, 2.0))));
  d.Number(F::StdDev, Sqrt(Mul(Sub(w, 1.0), Exp(Add(Mul(2.0, alpha), beta2)))));
  d.Number(F::Variance, Mul(Sub(w, 1.0), Exp(Add(Mul(2.0, alpha), beta2))));
  d.Number(F::Skewness, Sqrt(Mul(Mul(Add(w, 2.0), Add(w, 2.0)), Sub(w, 1.0))));
  d.Number(F::Kurtosis, Sub(Add(Add(Pow(w, 4.0), Mul(2.0, Pow(w, 3.0))), Mul(3.0, Mul(w, w))), 3.0));
}

void GammaKeys(Display& d) {
  const double beta = d[P::Beta];
  const double kay = d[P::Kay];
  d.Number(F::Mean, Mul(kay, beta));
  d.Number(F::Variance, Mul(kay, Mul(beta, beta)));
  d.Number(F::StdDev, Mul(Sqrt(kay), beta));
  d.Number(F::Skewness, Div(2.0, Sqrt(kay)));
  d.Number(F::Kurtosis, Add(Div(6.0, kay), 3.0));
}

void Beta1Keys(Display& d) {
  const double d1 = d[P::Delta1];
  const double d2 = d[P::Delta2];
  const double s = Add(d1, d2);
  const double w = Sub(d[P::Xmax], d[P::Xmin]);
  d.Number(F::Mean, Add(Mul(Div(d1, s), w), d[P::Xmin]));
  d.Number(F::StdDev, Mul(Sqrt(Div(Div(Mul(d1, d2), Mul(s, s)), Add(s, 1.0))), w));
  d.Number(F::Variance, Mul(Div(Div(Mul(d1, d2), Mul(s, s)), Add(s, 1.0)), Mul(w, w)));
  d.Number(F::Skewness,
           Div(Div(Mul(Mul(2.0, Sub(d2, d1)), Sqrt(Add(s, 1.0))), Add(s, 2.0)), Sqrt(Mul(d1, d2))));
  const double spread = Mul(Sub(d1, d2), Sub(d1, d2));
  const double numerator = Mul(Add(Mul(6.0, spread), Mul(Mul(Mul(3.0, d1), d2), Add(s, 2.0))), Add(s, 1.0));
  d.Number(F::Kurtosis, Div(Div(Div(Div(numerator, d1), d2), Add(s, 2.0)), Add(s, 3.0)));
}

void ChiSquaredKeys(Display& d) {
  const double beta = d[P::Beta];
  const double eff = d[P::Eff];
  d.Number(F::Mean, Add(d[P::Alpha], Mul(eff, beta)));
  d.Number(F::Variance, Mul(Mul(2.0, eff), Mul(beta, beta)));
  d.Number(F::StdDev, Mul(Sqrt(Mul(2.0, eff)), beta));
  d.Number(F::Skewness, Sqrt(Div(8.0, eff)));
  d.Number(F::Kurtosis, Add(Div(12.0, eff), 3.0));
}

void TriangularKeys(Display& d) {
  const double a = d[P::Xmin];
  const double c = d[P::Xmode];
  const double b = d[P::Xmax];
  const double D = Sub(Sub(Sub(Add(Add(Mul(a, a), Mul(c, c)), Mul(b, b)), Mul(a, c)), Mul(a, b)), Mul(c, b));
  d.Number(F::Mean, Div(Add(Add(a, c), b), 3.0));
  if (Div(D, 18.0) > 0.0) {
    d.Number(F::Variance, Div(D, 18.0));
    d.Number(F::StdDev, Sqrt(Div(D, 18.0)));
  }
  const double first = Sub(Add(a, b), Mul(2.0, c));
  const double second = Sub(Sub(Mul(2.0, a), b), c);
  const double third = Add(Sub(a, Mul(2.0, b)), c);
  d.Number(F::Skewness, Div(Div(Mul(Mul(Mul(std::sqrt(2.0), first), second), third), 5.0), Pow(D, 1.5)));
  d.Number(F::Kurtosis, 2.4);
}

void AsymmetricLaplaceKeys(Display& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  const double delta2 = Mul(delta, delta);
  const double delta4 = Pow(delta, 4.0);
  d.Number(F::Mean, Add(d[P::Alpha], Mul(Div(Sub(1.0, delta2), delta), beta)));
  d.Number(F::Variance, Mul(Div(Add(delta4, 1.0), delta2), Mul(beta, beta)));
  d.Number(F::StdDev, Mul(Div(Sqrt(Add(delta4, 1.0)), delta), beta));
  d.Number(F::Skewness, Div(Mul(2.0, Sub(1.0, Pow(delta, 6.0))), Pow(Add(delta4, 1.0), 1.5)));
  d.Number(F::Kurtosis, Div(Mul(3.0, Add(Add(Mul(3.0, Pow(delta, 8.0)), Mul(2.0, delta4)), 3.0)),
                            Mul(Add(delta4, 1.0), Add(delta4, 1.0))));
}

void QexponentialKeys(Display& d) {
  const double q = d[P::Q];
  const double lambda = d[P::Lambda];
  if (BelowInSinglePrecision(q, 3.0 / 2.0)) d.Number(F::Mean, Div(Div(1.0, lambda), Sub(3.0, Mul(2.0, q))));
  if (BelowInSinglePrecision(q, 4.0 / 3.0)) {
    const double factor = Sub(Mul(2.0, q), 3.0);
    const double variance =
        Div(Div(Div(Sub(q, 2.0), Mul(lambda, lambda)), Mul(factor, factor)), Sub(Mul(3.0, q), 4.0));
    d.Number(F::Variance, variance);
    d.Number(F::StdDev, Sqrt(variance));
  }
  if (BelowInSinglePrecision(q, 5.0 / 4.0)) {
    d.Number(F::Skewness, Mul(Div(2.0, Sub(5.0, Mul(4.0, q))), Sqrt(Div(Sub(Mul(3.0, q), 4.0), Sub(q, 2.0)))));
  }
  if (BelowInSinglePrecision(q, 6.0 / 5.0)) {
    const double cubic =
        Sub(Add(Sub(Mul(12.0, Pow(q, 3.0)), Mul(55.0, Mul(q, q))), Mul(88.0, q)), 48.0);
    d.Number(F::Kurtosis,
             Div(Div(Div(Mul(3.0, cubic), Sub(q, 2.0)), Sub(Mul(4.0, q), 5.0)), Sub(Mul(5.0, q), 6.0)));
  }
}

void GeneralisedParetoKeys(Display& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  if (delta < 1.0) d.Number(F::Mean, Add(d[P::Alpha], Div(beta, Sub(1.0, delta))));
  if (BelowInSinglePrecision(delta, 0.5)) {
    const double variance =
        Div(Div(Mul(beta, beta), Mul(Sub(1.0, delta), Sub(1.0, delta))), Sub(1.0, Mul(2.0, delta)));
    d.Number(F::Variance, variance);
    d.Number(F::StdDev, Sqrt(variance));
  }
  if (BelowInSinglePrecision(delta, 1.0 / 3.0)) {
    d.Number(F::Skewness,
             Div(Mul(Mul(2.0, Add(1.0, delta)), Sqrt(Sub(1.0, Mul(2.0, delta)))), Sub(1.0, Mul(3.0, delta))));
  }
  if (BelowInSinglePrecision(delta, 0.25)) {
    const double quadratic = Add(Add(Mul(2.0, Mul(delta, delta)), delta), 3.0);
    d.Number(F::Kurtosis, Div(Div(Mul(Mul(3.0, Sub(1.0, Mul(2.0, delta))), quadratic), Sub(1.0, Mul(3.0, delta))),
                              Sub(1.0, Mul(4.0, delta))));
  }
}

void GevKeys(Display& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  // g_k = Gamma(1 - k Delta), each evaluated when a written value first needs it.
  std::array<double, 5> g{};
  std::array<bool, 5> known{};
  auto G = [&](int k) {
    if (!known[static_cast<std::size_t>(k)]) {
      g[static_cast<std::size_t>(k)] = d.Gamma(Sub(1.0, Mul(k, delta)));
      known[static_cast<std::size_t>(k)] = true;
    }
    return g[static_cast<std::size_t>(k)];
  };
  if (delta < 1.0) {
    d.Number(F::Mean, Add(d[P::Alpha], Mul(Div(Sub(G(1), 1.0), delta), beta)));
  } else {
    d.Text(F::Mean, "");
  }
  if (BelowInSinglePrecision(delta, 0.5)) {
    const double spread = Sub(G(2), Mul(G(1), G(1)));
    d.Number(F::Variance, Mul(Div(spread, Mul(delta, delta)), Mul(beta, beta)));
    d.Number(F::StdDev, Sqrt(Mul(Div(spread, Mul(delta, delta)), Mul(beta, beta))));
  } else {
    d.Text(F::Variance, "");
    d.Text(F::StdDev, "");
  }
  if (BelowInSinglePrecision(delta, 1.0 / 3.0)) {
    const double g3 = G(3);
    const double g1 = G(1);
    const double g2 = G(2);
    const double numerator = Add(Sub(g3, Mul(Mul(3.0, g1), g2)), Mul(2.0, Pow(g1, 3.0)));
    d.Number(F::Skewness,
             Div(Mul(Div(numerator, Pow(Sub(g2, Mul(g1, g1)), 1.5)), delta), std::fabs(delta)));
  } else {
    d.Text(F::Skewness, "");
  }
  if (BelowInSinglePrecision(delta, 0.25)) {
    const double g4 = G(4);
    const double g1 = G(1);
    const double g3 = G(3);
    const double g2 = G(2);
    const double numerator =
        Sub(Add(Sub(g4, Mul(Mul(4.0, g1), g3)), Mul(Mul(6.0, g2), Mul(g1, g1))), Mul(3.0, Pow(g1, 4.0)));
    const double spread = Sub(g2, Mul(g1, g1));
    d.Number(F::Kurtosis, Div(numerator, Mul(spread, spread)));
  } else {
    d.Text(F::Kurtosis, "");
  }
}

void KeyValues(Display& d) {
  const double alpha = d[P::Alpha];
  switch (d.settings.Id) {
    case Id::AsymmetricLaplace: AsymmetricLaplaceKeys(d); break;
    case Id::Beta1: Beta1Keys(d); break;
    case Id::Burr12: FromRawMoments(d, Burr12Moments(d), alpha, true, SpreadRule::WhenPositive); break;
    case Id::ChiSquared: ChiSquaredKeys(d); break;
    case Id::Exponential: ExponentialKeys(d); break;
    case Id::Fisher: FromRawMoments(d, FisherMoments(d), alpha, true, SpreadRule::WhenSecondMoment); break;
    case Id::Frechet: FromRawMoments(d, FrechetMoments(d), alpha, true, SpreadRule::Frechet); break;
    case Id::Logistic: LogisticKeys(d); break;
    case Id::Gamma: GammaKeys(d); break;
    case Id::GEV: GevKeys(d); break;
    case Id::GeneralisedPareto: GeneralisedParetoKeys(d); break;
    case Id::Hosking: FromRawMoments(d, HoskingMoments(d), alpha, false, SpreadRule::WhenSecondMoment); break;
    case Id::Lognormal: LognormalKeys(d); break;
    case Id::Normal: NormalKeys(d); break;
    case Id::Paralogistic:
      FromRawMoments(d, ParalogisticMoments(d), alpha, true, SpreadRule::WhenSecondMoment);
      break;
    case Id::Pareto3: FromRawMoments(d, Pareto3Moments(d), alpha, true, SpreadRule::WhenPositive); break;
    case Id::Qexponential: QexponentialKeys(d); break;
    case Id::Triangular: TriangularKeys(d); break;
    case Id::Uniform: UniformKeys(d); break;
    case Id::Weibull3: FromRawMoments(d, Weibull3Moments(d), alpha, true, SpreadRule::WhenSecondMoment); break;
  }
}

// --- Bounds --------------------------------------------------------------------------------

void HoskingBoundsOf(Display& d, bool lower, bool upper) {
  const double alpha = d[P::Alpha];
  const double beta = d[P::Beta];
  const double d1 = d[P::Delta1];
  const double d2 = d[P::Delta2];
  if (d1 > 0.0 && d2 > 0.0) {
    if (lower) d.Number(F::Xmin, Add(alpha, Div(Mul(beta, Sub(1.0, Pow(d2, -d1))), d1)));
    if (upper) d.Number(F::Xmax, Add(alpha, Div(beta, d1)));
  } else if (d1 == 0.0 && d2 > 0.0) {
    if (lower) d.Number(F::Xmin, Add(alpha, Mul(beta, Log(d2))));
  } else if (d1 < 0.0 && d2 > 0.0) {
    if (lower) d.Number(F::Xmin, Add(alpha, Div(Mul(beta, Sub(1.0, Pow(d2, -d1))), d1)));
  } else if (d1 > 0.0 && d2 <= 0.0) {
    if (upper) d.Number(F::Xmax, Add(alpha, Div(beta, d1)));
  } else if (d1 < 0.0 && d2 <= 0.0) {
    if (lower) d.Number(F::Xmin, Add(alpha, Div(beta, d1)));
  }
}

// The lower bound, then the upper bound, of those the distribution writes.
void Bounds(Display& d, bool lower, bool upper) {
  switch (d.settings.Id) {
    case Id::Exponential:
    case Id::GeneralisedPareto:
    case Id::Weibull3:
    case Id::Pareto3:
    case Id::Paralogistic:
    case Id::Burr12:
      if (lower) d.Number(F::Xmin, d[P::Alpha]);
      break;
    case Id::Uniform:
    case Id::Triangular:
    case Id::Beta1:
      if (lower) d.Number(F::Xmin, d[P::Xmin]);
      if (upper) d.Number(F::Xmax, d[P::Xmax]);
      break;
    case Id::Lognormal:
    case Id::Gamma:
      if (lower) d.Text(F::Xmin, "0");
      break;
    case Id::Qexponential:
      if (lower) d.Text(F::Xmin, "0");
      if (upper && d[P::Q] < 1.0) d.Number(F::Xmax, Div(Div(1.0, d[P::Lambda]), Sub(1.0, d[P::Q])));
      break;
    case Id::GEV: {
      const double delta = d[P::Delta];
      if (lower && delta > 0.0) d.Number(F::Xmin, Sub(d[P::Alpha], Div(d[P::Beta], delta)));
      if (upper && delta < 0.0) d.Number(F::Xmax, Sub(d[P::Alpha], Div(d[P::Beta], delta)));
      break;
    }
    case Id::Hosking: HoskingBoundsOf(d, lower, upper); break;
    // The support starts at Alpha, but these fits leave the lower bound empty.
    case Id::ChiSquared:
    case Id::Frechet:
    case Id::Fisher:
    // Unbounded.
    case Id::AsymmetricLaplace:
    case Id::Logistic:
    case Id::Normal:
      break;
  }
}

}  // namespace

void WriteFittedColumn(const FitSettings& settings, ParameterValues& parameters, DistributionContext& ctx,
                       const FitData& data, FittedColumn& column) {
  Display d{settings, parameters, ctx, data, column};
  for (char step : settings.DisplayOrder) {
    switch (step) {
      case 'P': ParameterBoxes(d); break;
      case 'K': KeyValues(d); break;
      case 'Q': Quantiles(d); break;
      case 'B': Bounds(d, true, true); break;
      case 'L': Bounds(d, true, false); break;
      case 'U': Bounds(d, false, true); break;
      default: break;
    }
  }
}

}  // namespace kalvemir
