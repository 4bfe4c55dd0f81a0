// Kalvemir - the skewness-kurtosis combinations a fitted distribution can take.
#include "bootstrap/feasible_region.h"

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "distributions/message_sink.h"
#include "distributions/stat_functions.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

using D = DistributionId;

// Added to every sweep's step: it is never 0 and never lands exactly on the end, where
// several of the formulas have a pole.
constexpr double kStepNudge = 1e-6;

// Passes each distinct message on once: a sweep that runs into the gamma function's
// limits would otherwise repeat it at every point.
class OnceSink : public MessageSink {
 public:
  // A null target swallows every message. Texts are keyed with an "i" or "e" prefix, so the same
  // text can pass once as information and once as an error.
  explicit OnceSink(MessageSink* target) : target_(target) {}
  void ShowInformation(const std::string& text) override {
    if (target_ != nullptr && shown_.insert("i" + text).second) target_->ShowInformation(text);
  }
  void ShowError(const std::string& text) override {
    if (target_ != nullptr && shown_.insert("e" + text).second) target_->ShowError(text);
  }

 private:
  MessageSink* target_;
  // Every prefixed text already passed on; it grows for the life of one ComputeFeasibleRegion
  // call.
  std::set<std::string> shown_;
};

double Cube(double x) { return Mul(Mul(x, x), x); }

// Skewness and kurtosis from the raw moments m[1..4] of the standardised family.
ShapePoint FromRawMoments(const std::array<double, 5>& m) {
  // Converts raw moments to central ones: variance m2 - m1^2, third m3 - 3 m1 m2 + 2 m1^3, fourth
  // m4 - 4 m1 m3 + 6 m1^2 m2 - 3 m1^4. It then returns third / variance^1.5 and fourth /
  // variance^2; kurtosis is not reduced by 3 and m[0] is unused. The exponential's moments 1, 2,
  // 6, 24 give variance 1, third 2, fourth 9, so the point (2, 9).
  const double m1 = m[1];
  const double m2 = m[2];
  const double m3 = m[3];
  const double m4 = m[4];
  const double variance = Sub(m2, Mul(m1, m1));
  const double third = Add(Sub(m3, Mul(Mul(3.0, m1), m2)), Mul(2.0, Cube(m1)));
  const double fourth =
      Sub(Add(Sub(m4, Mul(Mul(4.0, m1), m3)), Mul(Mul(6.0, Mul(m1, m1)), m2)), Mul(3.0, Pow(m1, 4.0)));
  return {Div(third, Pow(variance, 1.5)), Div(fourth, Mul(variance, variance))};
}

double Gamma(double x, MessageSink* messages) { return GammaFunction(x, messages); }

// At t = 1: t^4 = 1, the skewness is 2(1 - 1) / 2^1.5 = 0 and the kurtosis is 3(3 + 2 + 3) / 4 =
// 6.
ShapePoint AsymmetricLaplace(double t) {
  const double t4 = Pow(t, 4.0);
  const double s = Div(Mul(2.0, Sub(1.0, Pow(t, 6.0))), Pow(Add(t4, 1.0), 1.5));
  const double k = Div(Mul(3.0, Add(Add(Mul(3.0, Pow(t, 8.0)), Mul(2.0, t4)), 3.0)), Mul(Add(t4, 1.0), Add(t4, 1.0)));
  return {s, k};
}

// m_r = Gamma(1 - r/t), which is finite only while t > r. The fourth moment therefore needs t > 4,
// the bound ComputeFeasibleRegion checks first.
ShapePoint Frechet(double t, MessageSink* messages) {
  std::array<double, 5> m{};
  for (int r = 1; r <= 4; ++r) m[static_cast<std::size_t>(r)] = Gamma(Sub(1.0, Div(r, t)), messages);
  return FromRawMoments(m);
}

// The raw moments are Gamma(1 - r t), taken as if for a positive shape. The sign of t then turns
// the skewness.
ShapePoint Gev(double t, MessageSink* messages) {
  std::array<double, 5> g{};
  for (int r = 1; r <= 4; ++r) g[static_cast<std::size_t>(r)] = Gamma(Sub(1.0, Mul(r, t)), messages);
  const ShapePoint p = FromRawMoments(g);
  // The sign of the shape turns the skewness; a shape of 0 has no point (the sweeps skip it).
  const double sign = t > 0.0 ? 1.0 : (t < 0.0 ? -1.0 : 0.0);
  return {Mul(sign, p.Skewness), p.Kurtosis};
}

// At t = 0 this gives skewness 2 and kurtosis 9, the exponential's point. The square root needs t
// <= 1/2, and the denominators vanish at t = 1/3 and t = 1/4, which is why the second sweep ends
// at 0.249.
ShapePoint GeneralisedPareto(double t) {
  const double s = Div(Mul(Mul(2.0, Add(1.0, t)), Sqrt(Sub(1.0, Mul(2.0, t)))), Sub(1.0, Mul(3.0, t)));
  const double k = Div(Mul(Mul(3.0, Sub(1.0, Mul(2.0, t))), Add(Add(Mul(2.0, Mul(t, t)), t), 3.0)),
                       Mul(Sub(1.0, Mul(3.0, t)), Sub(1.0, Mul(4.0, t))));
  return {s, k};
}

// w = exp(t^2). At t = 0, w = 1, the skewness is 0 and the kurtosis is 1 + 2 + 3 - 3 = 3.
ShapePoint Lognormal(double t) {
  const double w = Exp(Mul(t, t));
  const double s = Mul(Add(w, 2.0), Sqrt(Sub(w, 1.0)));
  const double k = Sub(Add(Add(Pow(w, 4.0), Mul(2.0, Cube(w))), Mul(3.0, Mul(w, w))), 3.0);
  return {s, k};
}

// m_r = Gamma(1 + r/t) Gamma(t - r/t) / Gamma(t). Gamma(t) is the same for every r, so it is
// computed once.
ShapePoint Paralogistic(double t, MessageSink* messages) {
  std::array<double, 5> m{};
  const double gamma_t = Gamma(t, messages);
  for (int r = 1; r <= 4; ++r) {
    const double q = Div(r, t);
    m[static_cast<std::size_t>(r)] = Div(Mul(Gamma(Add(1.0, q), messages), Gamma(Sub(t, q), messages)), gamma_t);
  }
  return FromRawMoments(m);
}

// m_r = Gamma(1 + r/t) Gamma(1 - r/t), which needs t > r for each r up to 4.
ShapePoint Pareto3(double t, MessageSink* messages) {
  std::array<double, 5> m{};
  for (int r = 1; r <= 4; ++r) {
    const double q = Div(r, t);
    m[static_cast<std::size_t>(r)] = Mul(Gamma(Add(1.0, q), messages), Gamma(Sub(1.0, q), messages));
  }
  return FromRawMoments(m);
}

// The factors t - 2, 4t - 5 and 5t - 6 give poles at 2, 5/4 and 6/5. The second sweep heads for
// 1.2, and the nudged step keeps it off that value.
ShapePoint Qexponential(double t) {
  const double s = Div(Mul(2.0, Sqrt(Div(Sub(Mul(3.0, t), 4.0), Sub(t, 2.0)))), Sub(5.0, Mul(4.0, t)));
  const double cubic = Sub(Add(Sub(Mul(12.0, Cube(t)), Mul(55.0, Mul(t, t))), Mul(88.0, t)), 48.0);
  const double k =
      Div(Mul(3.0, cubic), Mul(Mul(Sub(t, 2.0), Sub(Mul(4.0, t), 5.0)), Sub(Mul(5.0, t), 6.0)));
  return {s, k};
}

// Writes Gamma(1 + r/t) as (r/t) Gamma(r/t). Each central moment then carries a power of t (t^2 in
// the variance, t^3 in the third, t^4 in the fourth), which cancels in the two ratios.
ShapePoint Weibull3(double t, MessageSink* messages) {
  std::array<double, 5> g{};
  for (int r = 1; r <= 4; ++r) g[static_cast<std::size_t>(r)] = Gamma(Div(r, t), messages);
  const double g1 = g[1];
  const double variance = Sub(Mul(Mul(2.0, t), g[2]), Mul(g1, g1));
  const double third =
      Add(Sub(Mul(Mul(3.0, Mul(t, t)), g[3]), Mul(Mul(Mul(6.0, t), g[2]), g1)), Mul(2.0, Cube(g1)));
  const double fourth = Sub(Add(Sub(Mul(Mul(4.0, Cube(t)), g[4]), Mul(Mul(Mul(12.0, Mul(t, t)), g[3]), g1)),
                                Mul(Mul(Mul(12.0, t), Mul(g1, g1)), g[2])),
                            Mul(3.0, Pow(g1, 4.0)));
  return {Div(third, Pow(variance, 1.5)), Div(fourth, Mul(variance, variance))};
}

// One sweep of the table: from the fitted shape towards `end`, `divisor` steps of
// (target - theta0) / divisor (target is the end, except where the table says otherwise).
struct Sweep {
  // End bounds the sweep. Divisor and Target set the step as (Target - theta0) / Divisor.
  double End;
  double Divisor;
  double Target;
};

// Limit, when set, is an extra shape point the region carries: (0, 3) for Gamma and (0, 4.2) for
// Pareto3.
struct SweepPlan {
  std::array<Sweep, 2> Sweeps;
  std::optional<ShapePoint> Limit;
};

// Returns nullopt for any family without a one-parameter sweep. Only the asymmetric Laplace's ends
// depend on the fitted shape (theta0 / 2 and 2 theta0). The first sweep runs towards one end of
// the range and the second towards the other.
std::optional<SweepPlan> PlanSweeps(DistributionId id, double theta0) {
  const auto plain = [](double end, double divisor) { return Sweep{end, divisor, end}; };
  switch (id) {
    case D::AsymmetricLaplace: return SweepPlan{{plain(Div(theta0, 2.0), 100.0), plain(Mul(2.0, theta0), 100.0)}, {}};
    case D::ChiSquared: return SweepPlan{{plain(1.0, 100.0), plain(50.0, 100.0)}, {}};
    // The first sweep stops at 4 but steps towards 2: it reaches 4 in fewer than 100 steps.
    case D::Frechet: return SweepPlan{{Sweep{4.0, 100.0, 2.0}, plain(100.0, 1000.0)}, {}};
    // Example: theta0 = 4 gives a first step of (1 - 4) / 100 + 1e-6 = -0.029999, taken until
    // theta drops below 1.
    case D::Gamma: return SweepPlan{{plain(1.0, 100.0), plain(1000.0, 100.0)}, ShapePoint{0.0, 3.0}};
    case D::GEV: return SweepPlan{{plain(-5.0, 1000.0), plain(0.25, 100.0)}, {}};
    case D::GeneralisedPareto: return SweepPlan{{plain(0.0, 1000.0), plain(0.249, 1000.0)}, {}};
    case D::Lognormal: return SweepPlan{{plain(0.0, 100.0), plain(1.0, 100.0)}, {}};
    case D::Paralogistic: return SweepPlan{{plain(2.0, 100.0), plain(100.0, 1000.0)}, {}};
    case D::Pareto3: return SweepPlan{{Sweep{4.0, 100.0, 2.0}, plain(100.0, 1000.0)}, ShapePoint{0.0, 4.2}};
    case D::Qexponential: return SweepPlan{{plain(0.0, 100.0), plain(1.2, 100.0)}, {}};
    case D::Weibull3: return SweepPlan{{plain(0.1, 1000.0), plain(10.0, 1000.0)}, {}};
    default: return std::nullopt;
  }
}

// theta0 itself is the first point, and a point that throws is only skipped. Example: Frechet,
// theta0 = 6, first sweep to 4: the step is -4/100 + 1e-6 = -0.039999, so the points run 6,
// 5.960001, ... while theta >= 4. That is 51 points.
FeasiblePath RunSweep(DistributionId id, double theta0, const Sweep& sweep, MessageSink* messages) {
  FeasiblePath path;
  const double step = Add(Div(Sub(sweep.Target, theta0), sweep.Divisor), kStepNudge);
  // The step's sign decides the test. A downward sweep stops once theta is below End, an upward
  // one once it is above. A sweep whose start already lies past End in its step direction yields
  // no points.
  const bool downward = step < 0.0;
  double theta = theta0;
  // kMostSweepPoints bounds the loop even when End is never crossed.
  for (int count = 0; count < kMostSweepPoints && (downward ? theta >= sweep.End : theta <= sweep.End); ++count) {
    // The generalised extreme value family has no point at a shape of exactly 0.
    if (!(id == D::GEV && theta == 0.0)) {
      try {
        path.Points.push_back(OneParameterShape(id, theta, messages));
      } catch (const NumericalFailure&) {
        // Left out, like a point out of range.
      }
    }
    const double next = theta + step;
    // Stops when the step no longer changes theta or theta stops being finite, rather than
    // repeating the same point.
    if (next == theta || !std::isfinite(next)) break;
    theta = next;
  }
  return path;
}

// Burr-XII, 1 - (1 + x^c)^(-k): a contour along c for each k = 1, 1.3, 1.69, ... below 128.
void BurrContours(FeasibleRegion& region, MessageSink* messages) {
  // k takes the values 1.3^n for n = 0 to 18 (1.3^18 is about 112.5; 1.3^19 is about 146). That
  // makes 19 contours, each added even if it has no points.
  for (double k = 1.0; k < 128.0; k *= 1.3) {
    FeasiblePath path;
    // A NumericalFailure from Gamma(k) is not caught here. It reaches ComputeFeasibleRegion, which
    // then returns an empty region.
    const double gamma_k = Gamma(k, messages);
    // Starting at c = 5/k keeps c k at 5, above the 4 the fourth moment needs.
    for (double c = 5.0 / k; c <= 25.0; c += 0.02) {
      try {
        path.Points.push_back(BurrShape(k, c, gamma_k, messages));
      } catch (const NumericalFailure&) {
      }
    }
    region.Paths.push_back(std::move(path));
  }
}


// Fisher: a contour along d2 (from 8.01, times 1.005 while below 100) for each d1 = 1,
// 1.495, 1.99, ... up to 100.
void FisherContours(FeasibleRegion& region) {
  // d1 steps by 0.495 from 1 while it is at most 100. Each contour starts at d2 = 8.01, just above
  // the kurtosis pole at d2 = 8.
  for (double d1 = 1.0; d1 <= 100.0; d1 += 0.495) {
    FeasiblePath path;
    double d2 = 8.01;
    // The do-while takes at least one d2 per d1; d2 grows by 0.5% per point.
    do {
      try {
        path.Points.push_back(FisherShape(d1, d2));
      } catch (const NumericalFailure&) {
      }
      d2 *= 1.005;
    } while (d2 < 100.0);
    region.Paths.push_back(std::move(path));
  }
}

}  // namespace

// q Gamma(q) = Gamma(1 + q), so m_r = Gamma(1 + r/c) Gamma(k - r/c) / Gamma(k). It is finite only
// while k > r/c. Callers pass Gamma(k) in so a contour computes it once.
ShapePoint BurrShape(double k, double c, double gamma_k, MessageSink* messages) {
  std::array<double, 5> m{};
  for (int r = 1; r <= 4; ++r) {
    const double q = Div(r, c);
    m[static_cast<std::size_t>(r)] = Div(Mul(Mul(Gamma(Sub(k, q), messages), Gamma(q, messages)), q), gamma_k);
  }
  return FromRawMoments(m);
}

// spread = d1 (d1 + d2 - 2). The skewness has a pole at d2 = 6 and the kurtosis also one at d2 =
// 8, so both need d2 > 8.
ShapePoint FisherShape(double d1, double d2) {
  const double spread = Mul(d1, Sub(Add(d1, d2), 2.0));
  const double s = Mul(Div(Mul(2.0, Sub(Add(Mul(2.0, d1), d2), 2.0)), Sub(d2, 6.0)),
                       Sqrt(Div(Mul(2.0, Sub(d2, 4.0)), spread)));
  const double k = Mul(Div(Mul(6.0, Sub(d2, 4.0)), Mul(Sub(d2, 6.0), Sub(d2, 8.0))),
                       Add(Add(Div(Mul(2.0, Mul(Sub(d2, 2.0), Sub(d2, 2.0))), spread), Div(d2, 2.0)), 5.0));
  return {s, k};
}
// Covers the same eleven families PlanSweeps covers: 1 for Qexponential, 2 for Gamma and
// Lognormal, 3 for the other eight, and 0 for every other family.
int SweptParameterBox(DistributionId id) {
  switch (id) {
    case D::Qexponential: return 1;
    case D::Gamma:
    case D::Lognormal: return 2;
    case D::AsymmetricLaplace:
    case D::ChiSquared:
    case D::Frechet:
    case D::GEV:
    case D::GeneralisedPareto:
    case D::Paralogistic:
    case D::Pareto3:
    case D::Weibull3: return 3;
    default: return 0;
  }
}

// The chi-squared and gamma points are in closed form. Gamma at theta = 4 and chi-squared at theta
// = 8 both give skewness 1 and kurtosis 4.5. Any other id goes to Fail.
ShapePoint OneParameterShape(DistributionId id, double theta, MessageSink* messages) {
  switch (id) {
    case D::AsymmetricLaplace: return AsymmetricLaplace(theta);
    case D::ChiSquared: return {Sqrt(Div(8.0, theta)), Add(Div(12.0, theta), 3.0)};
    case D::Frechet: return Frechet(theta, messages);
    case D::Gamma: return {Div(2.0, Sqrt(theta)), Add(Div(6.0, theta), 3.0)};
    case D::GEV: return Gev(theta, messages);
    case D::GeneralisedPareto: return GeneralisedPareto(theta);
    case D::Lognormal: return Lognormal(theta);
    case D::Paralogistic: return Paralogistic(theta, messages);
    case D::Pareto3: return Pareto3(theta, messages);
    case D::Qexponential: return Qexponential(theta);
    case D::Weibull3: return Weibull3(theta, messages);
    default: Fail("no one-parameter shape");
  }
}

// Checks Triangular, Burr12 and Fisher first, then any family with a sweep plan. A family matching
// none comes back as a default region with no paths. One OnceSink wraps messages for the whole
// computation, so each distinct message appears at most once per call.
FeasibleRegion ComputeFeasibleRegion(DistributionId id, double theta, MessageSink* messages) {
  OnceSink once(messages);
  FeasibleRegion region;
  try {
    if (id == D::Triangular) {
      // The triangular family's region is a fixed segment at kurtosis 2.4, with skewness from -2
      // sqrt(2)/5 to +2 sqrt(2)/5 (about +/-0.566).
      const double end = 2.0 * std::sqrt(2.0) / 5.0;
      region.Kind = FeasibleRegionKind::Segment;
      region.Paths.push_back(FeasiblePath{{ShapePoint{-end, 2.4}, ShapePoint{end, 2.4}}});
    } else if (id == D::Burr12) {
      region.Kind = FeasibleRegionKind::Contours;
      BurrContours(region, &once);
    } else if (id == D::Fisher) {
      region.Kind = FeasibleRegionKind::Contours;
      FisherContours(region);
    } else if (const std::optional<SweepPlan> plan = PlanSweeps(id, theta)) {
      // The kurtosis of these two exists only above a shape of 4.
      if ((id == D::Frechet || id == D::Pareto3) && !(theta > 4.0)) return region;
      region.Kind = FeasibleRegionKind::Sweeps;
      for (const Sweep& sweep : plan->Sweeps) region.Paths.push_back(RunSweep(id, theta, sweep, &once));
      // Limit is copied only after both sweeps have finished without an escaping NumericalFailure.
      region.Limit = plan->Limit;
    }
  } catch (const NumericalFailure&) {
    // Only the sweeps' ends (asymmetric Laplace: 2 theta0) and Gamma(k) can get here.
    return FeasibleRegion{};
  }
  return region;
}

}  // namespace kalvemir
