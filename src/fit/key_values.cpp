// Kalvemir - the key values of a distribution from its parameters.
//
// Every formula is written out in the order it is evaluated, through the checked
// arithmetic, so that an impossible value fails instead of giving an infinity or a NaN.
// Squares are products (x * x); cubes and higher powers and x^1.5 use the power function.
#include "fit/key_values.h"

#include <array>
#include <cmath>
#include <optional>

#include "distributions/distribution_functions.h"
#include "distributions/stat_functions.h"
#include "stats/moment_cancellation.h"
#include "stats/numerical_failure.h"
#include "stats/single_precision.h"

namespace kalvemir {
namespace {

using P = Parameter;
using V = KeyValueName;
using Id = DistributionId;

// The largest gamma-function argument the raw moments use.
constexpr double kGammaArgumentLimit = 141.0;

// The Hosking moments integrate over the mean +- 50 standard deviations in 10000 panels.
constexpr double kHoskingHalfWidth = 50.0;
// With a spread of 2 the range is 2 * 50 * 2 = 200 wide, so each of the 10000 panels spans 200 /
// 10000 = 0.02.
constexpr int kHoskingPanels = 10000;

// One calculation: the parameters it reads (and the quantile functions may adjust), the
// context of the distribution functions, and the values formed so far.
struct Evaluation {
  // Chooses the formulas in Moments, LowerBound and UpperBound, and the catalogue entry whose
  // quantile function Quantiles calls.
  DistributionId id;
  // Held by reference, so values a quantile function writes back are what every later quantile and
  // every later group of the same ComputeKeyValues call reads.
  ParameterValues& parameters;
  DistributionContext& ctx;
  // Read only by HoskingMoments.
  const IntegrationRange& range;
  // The result ComputeKeyValues returns; because it is bound by reference, values written before a
  // NumericalFailure stay in it.
  KeyValues& out;

  double operator[](Parameter p) const { return Value(parameters, p); }
  // Each setter replaces the whole slot, so no value keeps an Exact flag or a Reason from an
  // earlier write; the Reason stored here is not used while Present is true.
  void Set(KeyValueName v, double value) { out[v] = KeyValue{true, value, false, Absence::Abandoned}; }
  // For the family's constants, which the fitted column shows through NumberText without the
  // three-figure rounding.
  void SetExact(KeyValueName v, double value) { out[v] = KeyValue{true, value, true, Absence::Abandoned}; }
  // The stored 0.0 is never shown, since Present is false.
  void Absent(KeyValueName v, Absence reason) { out[v] = KeyValue{false, 0.0, false, reason}; }
  // Sends gamma-function messages to ctx.Messages, so the order of the groups and of the Gamma
  // calls inside them decides the order of those messages.
  double Gamma(double x) { return GammaFunction(x, ctx.Messages); }
};

// --- Quantiles -----------------------------------------------------------------------------

void Quantiles(Evaluation& d) {
  // Supplies the parameter count, the parameters in catalogue order and the quantile function Qf.
  const DistributionInfo& info = Info(d.id);
  // Evaluated in this order, so a parameter adjusted by the median's Qf call is what the quartiles
  // and centiles then use.
  constexpr std::array<std::pair<double, KeyValueName>, 5> kQuantiles{{
      {0.5, V::Median}, {0.25, V::Quartile1}, {0.75, V::Quartile3}, {0.01, V::Centile1}, {0.99, V::Centile99}}};
  for (const auto& [probability, value] : kQuantiles) {
    // Zero-filled, so the slots beyond ParameterCount pass 0.0 to Qf.
    std::array<double, kMaxDistributionParameters> p{};
    // Rebuilt for each probability from the current parameter variables, picking up what the
    // previous Qf call wrote back.
    for (int k = 0; k < info.ParameterCount; ++k) p[static_cast<std::size_t>(k)] = d[info.Parameters[static_cast<std::size_t>(k)]];
    // If this throws NumericalFailure, the write-back below is skipped and this quantile and those
    // after it stay Abandoned.
    const double q = info.Qf(d.ctx, probability, p.data());
    for (int k = 0; k < info.ParameterCount; ++k) {
      // Every parameter is copied back, changed or not, so the variables hold exactly what Qf left
      // in p.
      Value(d.parameters, info.Parameters[static_cast<std::size_t>(k)]) = p[static_cast<std::size_t>(k)];
    }
    // Stored unrounded; the three-figure rounding happens when the column text is written.
    d.Set(value, q);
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

// Each m[k-1] is a raw moment about the location (about 0 for Hosking), and a slot left at 0 by
// the moment builders reads as Undefined; only the mean takes the location back, because variance,
// skewness and kurtosis do not depend on it.
void FromRawMoments(Evaluation& d, const RawMoments& m, double location, bool add_location, SpreadRule rule) {
  const double m1 = m[0];
  const double m2 = m[1];
  const double m3 = m[2];
  const double m4 = m[3];
  // An exact 0 stands for a first moment the builder could not form, so a genuinely zero mean also
  // shows empty.
  if (m1 != 0.0) {
    d.Set(V::Mean, add_location ? Add(location, m1) : m1);
  } else {
    d.Absent(V::Mean, Absence::Undefined);
  }
  // A numerator that cancelled its three figures leaves its boxes empty; a variance that
  // did so takes the standard deviation, the skewness and the kurtosis with it.
  auto skewness = [&](double spread_cubed) {
    // Third central moment m3 - 3 m1 m2 + 2 m1^3; for raw moments 1, 2, 6 (an exponential of scale
    // 1) it is 6 - 6 + 2 = 2, and with sd 1 the skewness is 2.
    const double numerator = Add(Sub(m3, Mul(Mul(3.0, m1), m2)), Mul(2.0, Pow(m1, 3.0)));
    // LostToCancellation decides from the moment order, the raw moments and this result whether
    // the shown figures survived the subtraction.
    if (LostToCancellation(3, m, numerator)) {
      d.Absent(V::Skewness, Absence::Cancelled);
    } else {
      d.Set(V::Skewness, Div(numerator, spread_cubed));
    }
  };
  auto kurtosis = [&](double spread_fourth) {
    // Fourth central moment m4 - 4 m1 m3 + 6 m1^2 m2 - 3 m1^4; with raw moments 1, 2, 6, 24 it is
    // 24 - 24 + 12 - 3 = 9, the exponential's kurtosis.
    const double numerator =
        Sub(Add(Sub(m4, Mul(Mul(4.0, m1), m3)), Mul(Mul(6.0, Mul(m1, m1)), m2)), Mul(3.0, Pow(m1, 4.0)));
    if (LostToCancellation(4, m, numerator)) {
      d.Absent(V::Kurtosis, Absence::Cancelled);
    } else {
      d.Set(V::Kurtosis, Div(numerator, spread_fourth));
    }
  };
  // Marks all four spread values with one reason; the mean written above keeps its value.
  auto spread_absent = [&](Absence reason) {
    for (KeyValueName v : {V::Variance, V::StdDev, V::Skewness, V::Kurtosis}) d.Absent(v, reason);
  };
  if (rule == SpreadRule::WhenSecondMoment) {
    double sd = 0.0;  // not computed when m2 is 0; a skewness then divides by 0 and fails
    if (m2 != 0.0) {
      // The cancellation check comes before any Set, so a cancelled variance writes none of the
      // four values.
      const double variance = Sub(m2, Mul(m1, m1));
      if (LostToCancellation(2, m, variance)) return spread_absent(Absence::Cancelled);
      d.Set(V::Variance, variance);
      sd = Sqrt(variance);
      d.Set(V::StdDev, sd);
    } else {
      d.Absent(V::Variance, Absence::Undefined);
      d.Absent(V::StdDev, Absence::Undefined);
    }
    // An m3 of 0 means the third moment was not formed, so the skewness is Undefined rather than
    // divided out.
    if (m3 != 0.0) {
      skewness(Pow(sd, 3.0));
    } else {
      d.Absent(V::Skewness, Absence::Undefined);
    }
    if (m4 != 0.0) {
      kurtosis(Pow(sd, 4.0));
    } else {
      d.Absent(V::Kurtosis, Absence::Undefined);
    }
    return;
  }
  // From here on the rules are WhenPositive and Frechet: an unformed second moment empties all
  // four spread values at once.
  if (m2 == 0.0) return spread_absent(Absence::Undefined);
  const double variance = Sub(m2, Mul(m1, m1));
  // Written as a negated test, so 0, a negative value and NaN all count as not positive.
  if (!(variance > 0.0)) return spread_absent(Absence::Undefined);
  // Positivity is tested first, so a variance that is both non-positive and cancelled is reported
  // as Undefined.
  if (LostToCancellation(2, m, variance)) return spread_absent(Absence::Cancelled);
  d.Set(V::Variance, variance);
  const double sd = Sqrt(variance);
  d.Set(V::StdDev, sd);
  const bool frechet = rule == SpreadRule::Frechet;
  if (m3 != 0.0) {
    // Frechet divides by variance^1.5 and variance^2; the other rules by sd^3 and sd^4, the same
    // quantities reached through different operations.
    skewness(frechet ? Pow(variance, 1.5) : Pow(sd, 3.0));
  } else {
    d.Absent(V::Skewness, Absence::Undefined);
  }
  if (m4 != 0.0) {
    kurtosis(frechet ? Mul(variance, variance) : Pow(sd, 4.0));
  } else {
    d.Absent(V::Kurtosis, Absence::Undefined);
  }
}

// A strict test on the absolute value: 140.9 and -140.9 pass, 141 and -141 do not.
bool Within(double x) { return std::fabs(x) < kGammaArgumentLimit; }

// m_k = beta^k (k/delta) Gamma(k/delta), which equals beta^k Gamma(1 + k/delta); for beta 1 and
// delta 2, m1 = 0.5 Gamma(0.5), about 0.886.
RawMoments Weibull3Moments(Evaluation& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    // Checked division: a delta of 0 ends the group in a numerical failure.
    const double kd = Div(k, d[P::Delta]);
    if (Within(kd)) m[static_cast<std::size_t>(k - 1)] = Mul(Mul(Pow(d[P::Beta], k), kd), d.Gamma(kd));
  }
  return m;
}

// m_k = beta^k Gamma(1 - k/delta), formed only for delta > k; with delta 3 only m1 and m2 are
// formed, so the skewness and kurtosis are Undefined.
RawMoments FrechetMoments(Evaluation& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta]);
    if (Within(Sub(1.0, kd)) && d[P::Delta] > k) {
      m[static_cast<std::size_t>(k - 1)] = Mul(Pow(d[P::Beta], k), d.Gamma(Sub(1.0, kd)));
    }
  }
  return m;
}

// m_k = beta^k Gamma(1 - k/delta) Gamma(1 + k/delta), formed only for delta > k and with both
// gamma arguments inside the limit.
RawMoments Pareto3Moments(Evaluation& d) {
  RawMoments m{};
  for (int k = 1; k <= 4; ++k) {
    const double kd = Div(k, d[P::Delta]);
    if (Add(1.0, kd) < kGammaArgumentLimit && Within(Sub(1.0, kd)) && d[P::Delta] > k) {
      m[static_cast<std::size_t>(k - 1)] = Mul(Mul(Pow(d[P::Beta], k), d.Gamma(Sub(1.0, kd))), d.Gamma(Add(1.0, kd)));
    }
  }
  return m;
}

// m_k = beta^k Gamma(1 + k/delta) Gamma(delta - k/delta) / Gamma(delta), formed when delta >
// sqrt(k); with delta 1.8, m1 to m3 are formed (sqrt 3 is about 1.73) and m4 is not.
RawMoments ParalogisticMoments(Evaluation& d) {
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

// m_k = beta^k (k/delta2) Gamma(k/delta2) Gamma(delta1 - k/delta2) / Gamma(delta1), formed when k
// < delta1 delta2 and every gamma argument is inside the limit.
RawMoments Burr12Moments(Evaluation& d) {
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

// m_k = beta^k (f2/f1)^k Gamma(f1/2 + k) Gamma(f2/2 - k) / (Gamma(f1/2) Gamma(f2/2)), formed when
// f2 > 2k; with f2 = 5 only m1 and m2 exist, so the skewness and kurtosis are Undefined.
RawMoments FisherMoments(Evaluation& d) {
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

// Moments of X itself by the trapezoid rule over the integration range (the sample mean
// +- 50 sample standard deviations); the mass outside is ignored and nothing is normalised.
RawMoments HoskingMoments(Evaluation& d) {
  RawMoments m{};
  // Left end of the range, Centre - 50 Spread.
  const double a = Sub(d.range.Centre, Mul(kHoskingHalfWidth, d.range.Spread));
  const double width = Mul(2.0 * kHoskingHalfWidth, d.range.Spread);
  const double alpha = d[P::Alpha];
  const double beta = d[P::Beta];
  const double d1 = d[P::Delta1];
  const double d2 = d[P::Delta2];
  // With a Spread of 0 every panel has zero width, all four moments stay 0, and FromRawMoments
  // then leaves the mean, variance, standard deviation, skewness and kurtosis Undefined.
  for (int i = 0; i < kHoskingPanels; ++i) {
    // Both panel ends come from the index rather than a running sum, so neighbouring panels share
    // an end exactly and the last end is a + width.
    const double x0 = Add(a, Div(Mul(i, width), kHoskingPanels));
    const double x1 = Add(a, Div(Mul(i + 1, width), kHoskingPanels));
    const double p0 = HoskingPDF(d.ctx, x0, alpha, beta, d1, d2);
    const double p1 = HoskingPDF(d.ctx, x1, alpha, beta, d1, d2);
    for (int k = 1; k <= 4; ++k) {
      double& mk = m[static_cast<std::size_t>(k - 1)];
      // Trapezoid for x^k f(x): half the panel width times the sum of the two end values.
      mk = Add(mk, Div(Mul(Sub(x1, x0), Add(Mul(p1, Pow(x1, k)), Mul(p0, Pow(x0, k)))), 2.0));
    }
  }
  return m;
}

// --- Moments -------------------------------------------------------------------------------

void NormalKeys(Evaluation& d) {
  const double sigma = d[P::Sigma];
  d.Set(V::Mean, d[P::Mu]);
  d.Set(V::StdDev, sigma);
  d.Set(V::Variance, Mul(sigma, sigma));
  // Kurtosis is reported in its non-excess form, so the normal family shows exactly 3.
  d.SetExact(V::Skewness, 0.0);
  d.SetExact(V::Kurtosis, 3.0);
}

void LogisticKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  d.Set(V::Mean, d[P::Mu]);
  // The standard deviation is pi beta / sqrt(3); the constant sqrt needs no checked arithmetic.
  d.Set(V::StdDev, Div(Mul(Pi, beta), std::sqrt(3.0)));
  d.Set(V::Variance, Div(Mul(Mul(Pi, Pi), Mul(beta, beta)), 3.0));
  d.SetExact(V::Skewness, 0.0);
  d.SetExact(V::Kurtosis, 4.2);
}

void ExponentialKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  // The mean is the location Alpha plus the scale Beta.
  d.Set(V::Mean, Add(d[P::Alpha], beta));
  d.Set(V::StdDev, beta);
  d.Set(V::Variance, Mul(beta, beta));
  d.SetExact(V::Skewness, 2.0);
  d.SetExact(V::Kurtosis, 9.0);
}

void UniformKeys(Evaluation& d) {
  const double lower = d[P::Xmin];
  const double upper = d[P::Xmax];
  // For bounds 0 and 6: mean 3, standard deviation 6 / sqrt(12), about 1.732, variance 36 / 12 =
  // 3.
  d.Set(V::Mean, Div(Add(lower, upper), 2.0));
  d.Set(V::StdDev, Div(Sub(upper, lower), std::sqrt(12.0)));
  const double width = Sub(upper, lower);
  d.Set(V::Variance, Div(Mul(width, width), 12.0));
  d.SetExact(V::Skewness, 0.0);
  d.SetExact(V::Kurtosis, 1.8);
}

void LognormalKeys(Evaluation& d) {
  const double alpha = d[P::Alpha];
  const double beta = d[P::Beta];
  const double beta2 = Mul(beta, beta);
  // w = exp(beta^2); for alpha 0 and beta 1, w is about 2.718, the mean exp(0.5) is about 1.649
  // and the variance (w - 1) e is about 4.67.
  const double w = Exp(beta2);
  d.Set(V::Mean, Exp(Add(alpha, Div(beta2, 2.0))));
  d.Set(V::StdDev, Sqrt(Mul(Sub(w, 1.0), Exp(Add(Mul(2.0, alpha), beta2)))));
  d.Set(V::Variance, Mul(Sub(w, 1.0), Exp(Add(Mul(2.0, alpha), beta2))));
  // (w + 2) sqrt(w - 1), taken as the root of (w + 2)^2 (w - 1).
  d.Set(V::Skewness, Sqrt(Mul(Mul(Add(w, 2.0), Add(w, 2.0)), Sub(w, 1.0))));
  d.Set(V::Kurtosis, Sub(Add(Add(Pow(w, 4.0), Mul(2.0, Pow(w, 3.0))), Mul(3.0, Mul(w, w))), 3.0));
}

void GammaKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  const double kay = d[P::Kay];
  // Reads the shape and scale as they stand when this group runs, so after an earlier Quantiles
  // group it sees the values the gamma QF wrote back; Kay 4 and Beta 2 give mean 8, variance 16,
  // skewness 1, kurtosis 4.5.
  d.Set(V::Mean, Mul(kay, beta));
  d.Set(V::Variance, Mul(kay, Mul(beta, beta)));
  d.Set(V::StdDev, Mul(Sqrt(kay), beta));
  d.Set(V::Skewness, Div(2.0, Sqrt(kay)));
  d.Set(V::Kurtosis, Add(Div(6.0, kay), 3.0));
}

void Beta1Keys(Evaluation& d) {
  const double d1 = d[P::Delta1];
  const double d2 = d[P::Delta2];
  const double s = Add(d1, d2);
  const double w = Sub(d[P::Xmax], d[P::Xmin]);
  // For Delta1 = Delta2 = 2 on [0, 1]: mean 0.5, variance 4 / 16 / 5 = 0.05, skewness 0.
  d.Set(V::Mean, Add(Mul(Div(d1, s), w), d[P::Xmin]));
  d.Set(V::StdDev, Mul(Sqrt(Div(Div(Mul(d1, d2), Mul(s, s)), Add(s, 1.0))), w));
  d.Set(V::Variance, Mul(Div(Div(Mul(d1, d2), Mul(s, s)), Add(s, 1.0)), Mul(w, w)));
  d.Set(V::Skewness,
           Div(Div(Mul(Mul(2.0, Sub(d2, d1)), Sqrt(Add(s, 1.0))), Add(s, 2.0)), Sqrt(Mul(d1, d2))));
  const double spread = Mul(Sub(d1, d2), Sub(d1, d2));
  const double numerator = Mul(Add(Mul(6.0, spread), Mul(Mul(Mul(3.0, d1), d2), Add(s, 2.0))), Add(s, 1.0));
  // Same case: numerator (0 + 3 * 2 * 2 * 6) * 5 = 360, then 360 / 2 / 2 / 6 / 7, about 2.143.
  d.Set(V::Kurtosis, Div(Div(Div(Div(numerator, d1), d2), Add(s, 2.0)), Add(s, 3.0)));
}

void ChiSquaredKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  const double eff = d[P::Eff];
  // Alpha shifts only the mean; with Eff 8 the skewness is sqrt(8 / 8) = 1 and the kurtosis 12 / 8
  // + 3 = 4.5.
  d.Set(V::Mean, Add(d[P::Alpha], Mul(eff, beta)));
  d.Set(V::Variance, Mul(Mul(2.0, eff), Mul(beta, beta)));
  d.Set(V::StdDev, Mul(Sqrt(Mul(2.0, eff)), beta));
  d.Set(V::Skewness, Sqrt(Div(8.0, eff)));
  d.Set(V::Kurtosis, Add(Div(12.0, eff), 3.0));
}

void TriangularKeys(Evaluation& d) {
  const double a = d[P::Xmin];
  const double c = d[P::Xmode];
  const double b = d[P::Xmax];
  // D = a^2 + b^2 + c^2 - ac - ab - bc; for a 0, c 1, b 2 it is 3, giving variance 3 / 18, about
  // 0.167.
  const double D = Sub(Sub(Sub(Add(Add(Mul(a, a), Mul(c, c)), Mul(b, b)), Mul(a, c)), Mul(a, b)), Mul(c, b));
  d.Set(V::Mean, Div(Add(Add(a, c), b), 3.0));
  // D is 0 when a, c and b coincide, so the variance and standard deviation are then Undefined.
  if (Div(D, 18.0) > 0.0) {
    d.Set(V::Variance, Div(D, 18.0));
    d.Set(V::StdDev, Sqrt(Div(D, 18.0)));
  } else {
    d.Absent(V::Variance, Absence::Undefined);
    d.Absent(V::StdDev, Absence::Undefined);
  }
  const double first = Sub(Add(a, b), Mul(2.0, c));
  const double second = Sub(Sub(Mul(2.0, a), b), c);
  const double third = Add(Sub(a, Mul(2.0, b)), c);
  // In the same case first = 0 + 2 - 2 = 0, so the skewness is 0.
  d.Set(V::Skewness, Div(Div(Mul(Mul(Mul(std::sqrt(2.0), first), second), third), 5.0), Pow(D, 1.5)));
  // Set rather than SetExact, so this constant goes through the same three-figure rounding as
  // computed values.
  d.Set(V::Kurtosis, 2.4);
}

void AsymmetricLaplaceKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  const double delta2 = Mul(delta, delta);
  const double delta4 = Pow(delta, 4.0);
  // With Delta 1 the mean is Alpha, the variance 2 Beta^2, the skewness 0 and the kurtosis 3 * 8 /
  // 4 = 6.
  d.Set(V::Mean, Add(d[P::Alpha], Mul(Div(Sub(1.0, delta2), delta), beta)));
  d.Set(V::Variance, Mul(Div(Add(delta4, 1.0), delta2), Mul(beta, beta)));
  d.Set(V::StdDev, Mul(Div(Sqrt(Add(delta4, 1.0)), delta), beta));
  d.Set(V::Skewness, Div(Mul(2.0, Sub(1.0, Pow(delta, 6.0))), Pow(Add(delta4, 1.0), 1.5)));
  d.Set(V::Kurtosis, Div(Mul(3.0, Add(Add(Mul(3.0, Pow(delta, 8.0)), Mul(2.0, delta4)), 3.0)),
                            Mul(Add(delta4, 1.0), Add(delta4, 1.0))));
}

void QexponentialKeys(Evaluation& d) {
  const double q = d[P::Q];
  const double lambda = d[P::Lambda];
  // The k-th moment exists only for q below (k + 2) / (k + 1): 3/2, 4/3, 5/4 and 6/5, each
  // compared through BelowInSinglePrecision.
  if (BelowInSinglePrecision(q, 3.0 / 2.0)) {
    d.Set(V::Mean, Div(Div(1.0, lambda), Sub(3.0, Mul(2.0, q))));
  } else {
    d.Absent(V::Mean, Absence::Undefined);
  }
  if (BelowInSinglePrecision(q, 4.0 / 3.0)) {
    const double factor = Sub(Mul(2.0, q), 3.0);
    // At q = 1 this is (-1) / lambda^2 / 1 / (-1) = 1 / lambda^2, and the kurtosis below comes to
    // 9, matching the exponential.
    const double variance =
        Div(Div(Div(Sub(q, 2.0), Mul(lambda, lambda)), Mul(factor, factor)), Sub(Mul(3.0, q), 4.0));
    d.Set(V::Variance, variance);
    d.Set(V::StdDev, Sqrt(variance));
  } else {
    d.Absent(V::Variance, Absence::Undefined);
    d.Absent(V::StdDev, Absence::Undefined);
  }
  if (BelowInSinglePrecision(q, 5.0 / 4.0)) {
    d.Set(V::Skewness, Mul(Div(2.0, Sub(5.0, Mul(4.0, q))), Sqrt(Div(Sub(Mul(3.0, q), 4.0), Sub(q, 2.0)))));
  } else {
    d.Absent(V::Skewness, Absence::Undefined);
  }
  if (BelowInSinglePrecision(q, 6.0 / 5.0)) {
    const double cubic =
        Sub(Add(Sub(Mul(12.0, Pow(q, 3.0)), Mul(55.0, Mul(q, q))), Mul(88.0, q)), 48.0);
    d.Set(V::Kurtosis,
             Div(Div(Div(Mul(3.0, cubic), Sub(q, 2.0)), Sub(Mul(4.0, q), 5.0)), Sub(Mul(5.0, q), 6.0)));
  } else {
    d.Absent(V::Kurtosis, Absence::Undefined);
  }
}

void GeneralisedParetoKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  // A plain comparison for the mean; the higher moments use the single-precision test against 1/2,
  // 1/3 and 1/4. Delta 0 gives mean Alpha + Beta, variance Beta^2, skewness 2 and kurtosis 9.
  if (delta < 1.0) {
    d.Set(V::Mean, Add(d[P::Alpha], Div(beta, Sub(1.0, delta))));
  } else {
    d.Absent(V::Mean, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 0.5)) {
    const double variance =
        Div(Div(Mul(beta, beta), Mul(Sub(1.0, delta), Sub(1.0, delta))), Sub(1.0, Mul(2.0, delta)));
    d.Set(V::Variance, variance);
    d.Set(V::StdDev, Sqrt(variance));
  } else {
    d.Absent(V::Variance, Absence::Undefined);
    d.Absent(V::StdDev, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 1.0 / 3.0)) {
    d.Set(V::Skewness,
             Div(Mul(Mul(2.0, Add(1.0, delta)), Sqrt(Sub(1.0, Mul(2.0, delta)))), Sub(1.0, Mul(3.0, delta))));
  } else {
    d.Absent(V::Skewness, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 0.25)) {
    const double quadratic = Add(Add(Mul(2.0, Mul(delta, delta)), delta), 3.0);
    d.Set(V::Kurtosis, Div(Div(Mul(Mul(3.0, Sub(1.0, Mul(2.0, delta))), quadratic), Sub(1.0, Mul(3.0, delta))),
                              Sub(1.0, Mul(4.0, delta))));
  } else {
    d.Absent(V::Kurtosis, Absence::Undefined);
  }
}

void GevKeys(Evaluation& d) {
  const double beta = d[P::Beta];
  const double delta = d[P::Delta];
  // g_k = Gamma(1 - k Delta), each evaluated when a written value first needs it.
  std::array<double, 5> g{};
  // Slot 0 is never used; a Gamma value is computed only when a written moment needs it, so
  // moments left Undefined trigger no gamma evaluation and no gamma messages.
  std::array<bool, 5> known{};
  auto G = [&](int k) {
    if (!known[static_cast<std::size_t>(k)]) {
      g[static_cast<std::size_t>(k)] = d.Gamma(Sub(1.0, Mul(k, delta)));
      known[static_cast<std::size_t>(k)] = true;
    }
    return g[static_cast<std::size_t>(k)];
  };
  if (delta < 1.0) {
    // Checked division by delta: a Delta of 0 ends the group in a numerical failure.
    d.Set(V::Mean, Add(d[P::Alpha], Mul(Div(Sub(G(1), 1.0), delta), beta)));
  } else {
    d.Absent(V::Mean, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 0.5)) {
    const double spread = Sub(G(2), Mul(G(1), G(1)));
    d.Set(V::Variance, Mul(Div(spread, Mul(delta, delta)), Mul(beta, beta)));
    d.Set(V::StdDev, Sqrt(Mul(Div(spread, Mul(delta, delta)), Mul(beta, beta))));
  } else {
    d.Absent(V::Variance, Absence::Undefined);
    d.Absent(V::StdDev, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 1.0 / 3.0)) {
    const double g3 = G(3);
    const double g1 = G(1);
    const double g2 = G(2);
    const double numerator = Add(Sub(g3, Mul(Mul(3.0, g1), g2)), Mul(2.0, Pow(g1, 3.0)));
    // Multiplying by delta / |delta| applies the sign of Delta: +1 for a positive Delta, -1 for a
    // negative one.
    d.Set(V::Skewness,
             Div(Mul(Div(numerator, Pow(Sub(g2, Mul(g1, g1)), 1.5)), delta), std::fabs(delta)));
  } else {
    d.Absent(V::Skewness, Absence::Undefined);
  }
  if (BelowInSinglePrecision(delta, 0.25)) {
    const double g4 = G(4);
    const double g1 = G(1);
    const double g3 = G(3);
    const double g2 = G(2);
    const double numerator =
        Sub(Add(Sub(g4, Mul(Mul(4.0, g1), g3)), Mul(Mul(6.0, g2), Mul(g1, g1))), Mul(3.0, Pow(g1, 4.0)));
    const double spread = Sub(g2, Mul(g1, g1));
    d.Set(V::Kurtosis, Div(numerator, Mul(spread, spread)));
  } else {
    d.Absent(V::Kurtosis, Absence::Undefined);
  }
}

void Moments(Evaluation& d) {
  // Read once for every raw-moment family; Hosking receives it too but with add_location false,
  // since its moments are of X itself.
  const double alpha = d[P::Alpha];
  switch (d.id) {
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

void HoskingLower(Evaluation& d) {
  // An empty result means the support has no lower bound for these parameters.
  const std::optional<double> lower = HoskingLowerBound(d[P::Alpha], d[P::Beta], d[P::Delta1], d[P::Delta2]);
  if (lower) {
    d.Set(V::Xmin, *lower);
  } else {
    d.Absent(V::Xmin, Absence::Unbounded);
  }
}

void HoskingUpper(Evaluation& d) {
  const std::optional<double> upper = HoskingUpperBound(d[P::Alpha], d[P::Beta], d[P::Delta1], d[P::Delta2]);
  if (upper) {
    d.Set(V::Xmax, *upper);
  } else {
    d.Absent(V::Xmax, Absence::Unbounded);
  }
}

void LowerBound(Evaluation& d) {
  switch (d.id) {
    case Id::Exponential:
    case Id::GeneralisedPareto:
    case Id::Weibull3:
    case Id::Pareto3:
    case Id::Paralogistic:
    case Id::Burr12:
      d.Set(V::Xmin, d[P::Alpha]);
      break;
    case Id::Uniform:
    case Id::Triangular:
    case Id::Beta1:
      d.Set(V::Xmin, d[P::Xmin]);
      break;
    case Id::Lognormal:
    case Id::Gamma:
    case Id::Qexponential:
      d.SetExact(V::Xmin, 0.0);
      break;
    case Id::GEV:
      if (d[P::Delta] > 0.0) {
        // For Alpha 0, Beta 1 and Delta 0.5 the lower bound is 0 - 1 / 0.5 = -2.
        d.Set(V::Xmin, Sub(d[P::Alpha], Div(d[P::Beta], d[P::Delta])));
      } else {
        d.Absent(V::Xmin, Absence::Unbounded);
      }
      break;
    case Id::Hosking: HoskingLower(d); break;
    // The support starts at Alpha, but these fits leave the lower bound empty.
    case Id::ChiSquared:
    case Id::Frechet:
    case Id::Fisher:
      // NotShown is kept apart from Unbounded, because these supports do have a lower end.
      d.Absent(V::Xmin, Absence::NotShown);
      break;
    case Id::AsymmetricLaplace:
    case Id::Logistic:
    case Id::Normal:
      d.Absent(V::Xmin, Absence::Unbounded);
      break;
  }
}

void UpperBound(Evaluation& d) {
  switch (d.id) {
    case Id::Uniform:
    case Id::Triangular:
    case Id::Beta1:
      d.Set(V::Xmax, d[P::Xmax]);
      break;
    case Id::Qexponential:
      if (d[P::Q] < 1.0) {
        // For Lambda 2 and Q 0.5 the upper bound is (1 / 2) / 0.5 = 1.
        d.Set(V::Xmax, Div(Div(1.0, d[P::Lambda]), Sub(1.0, d[P::Q])));
      } else {
        d.Absent(V::Xmax, Absence::Unbounded);
      }
      break;
    case Id::GEV:
      if (d[P::Delta] < 0.0) {
        // For Alpha 0, Beta 1 and Delta -0.5 the upper bound is 0 - 1 / -0.5 = 2.
        d.Set(V::Xmax, Sub(d[P::Alpha], Div(d[P::Beta], d[P::Delta])));
      } else {
        d.Absent(V::Xmax, Absence::Unbounded);
      }
      break;
    case Id::Hosking: HoskingUpper(d); break;
    case Id::Exponential:
    case Id::GeneralisedPareto:
    case Id::Weibull3:
    case Id::Pareto3:
    case Id::Paralogistic:
    case Id::Burr12:
    case Id::Lognormal:
    case Id::Gamma:
    case Id::ChiSquared:
    case Id::Frechet:
    case Id::Fisher:
    case Id::AsymmetricLaplace:
    case Id::Logistic:
    case Id::Normal:
      d.Absent(V::Xmax, Absence::Unbounded);
      break;
  }
}

}  // namespace

// Only NumericalFailure is caught; values in the failing group formed before the throw are kept,
// and slots never written keep the default, not present and Abandoned.
KeyValues ComputeKeyValues(DistributionId id, ParameterValues& parameters, DistributionContext& ctx,
                           const IntegrationRange& range, const KeyValueOrder& order) {
  KeyValues out;
  Evaluation d{id, parameters, ctx, range, out};
  for (KeyValueGroup group : order) {
    try {
      switch (group) {
        case KeyValueGroup::Moments: Moments(d); break;
        case KeyValueGroup::Quantiles: Quantiles(d); break;
        case KeyValueGroup::LowerBound: LowerBound(d); break;
        case KeyValueGroup::UpperBound: UpperBound(d); break;
      }
    } catch (const NumericalFailure& failure) {
      out.Failed = true;
      // The caller maps this group back onto its own step order to decide whether steps placed
      // before it still ran.
      out.FailedGroup = group;
      out.Failure = failure.what();
      // Returning here leaves every later group unstarted.
      return out;
    }
  }
  return out;
}

}  // namespace kalvemir
