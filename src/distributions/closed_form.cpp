// Kalvemir - the closed-form CDFs and QFs, and the normal and lognormal CDFs.
//
// One section per distribution, in menu order: CDF, then QF. Every step goes through the
// checked arithmetic, so an impossible parameter fails instead of yielding inf or NaN.
// The support tests come first and are part of the definition: whether each is strict
// decides the value at the end points of the support.
#include <algorithm>
#include <cmath>
#include <optional>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

// Closed-form QFs return 0 for F outside (0, 1), before any other work.
bool OutsideUnitInterval(double F) { return !(F > 0.0 && F < 1.0); }

// z = (X - Alpha) / Beta.
double Standardised(double X, double Alpha, double Beta) { return Div(Sub(X, Alpha), Beta); }

}  // namespace

// --- Asymmetric Laplace -------------------------------------------------------------

double AsymmetricLaplaceCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  const double d2 = Mul(Delta, Delta);
  if (X < Alpha) {
    const double exponent = Div(Div(Sub(X, Alpha), Beta), Delta);
    return Mul(Div(d2, Add(d2, 1.0)), Exp(exponent));
  }
  const double exponent = Div(Mul(-Delta, Sub(X, Alpha)), Beta);
  return Sub(1.0, Div(Exp(exponent), Add(d2, 1.0)));
}

double AsymmetricLaplaceQF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double d2 = Mul(Delta, Delta);
  const double r = Add(Alpha, Mul(Mul(Beta, Delta), Log(Div(Mul(F, Add(d2, 1.0)), d2))));
  if (r < Alpha) return r;
  return Sub(Alpha, Mul(Div(Beta, Delta), Log(Mul(Sub(1.0, F), Add(d2, 1.0)))));
}

// --- Burr-XII -----------------------------------------------------------------------

double Burr12CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta1, double Delta2) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  const double z = Standardised(X, Alpha, Beta);
  return Sub(1.0, Pow(Add(1.0, Pow(z, Delta2)), -Delta1));
}

double Burr12QF(DistributionContext&, double F, double Alpha, double Beta, double Delta1, double Delta2) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double inner = Sub(Pow(Sub(1.0, F), Div(-1.0, Delta1)), 1.0);
  return Add(Alpha, Mul(Beta, Pow(inner, Div(1.0, Delta2))));
}

// --- Exponential --------------------------------------------------------------------

double ExponentialCDF(DistributionContext& ctx, double X, double Alpha, double Beta) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  return Sub(1.0, Exp(-Div(Sub(X, Alpha), Beta)));
}

double ExponentialQF(DistributionContext&, double F, double Alpha, double Beta) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Sub(Alpha, Mul(Beta, Log(Sub(1.0, F))));
}

// --- Frechet ------------------------------------------------------------------------

double FrechetCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  return Exp(-Pow(Div(Beta, Sub(X, Alpha)), Delta));
}

double FrechetQF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Add(Alpha, Mul(Beta, Pow(-Log(F), Div(-1.0, Delta))));
}

// --- Logistic -----------------------------------------------------------------------

double LogisticCDF(DistributionContext& ctx, double X, double Mu, double Beta) {
  ctx.OverflowFlag = false;
  return Div(1.0, Add(1.0, Exp(-Div(Sub(X, Mu), Beta))));
}

double LogisticQF(DistributionContext&, double F, double Mu, double Beta) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Add(Mu, Mul(Beta, Log(Div(F, Sub(1.0, F)))));
}

// --- Generalised extreme value ------------------------------------------------------

double GEVCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  if (Delta == 0.0) return Exp(-Exp(-Standardised(X, Alpha, Beta)));
  if (Mul(Delta, X) > Sub(Mul(Delta, Alpha), Beta)) {
    const double base = Add(1.0, Mul(Delta, Standardised(X, Alpha, Beta)));
    return Exp(-Pow(base, Div(-1.0, Delta)));
  }
  // Outside the support: below the lower end for a positive shape, above the upper end
  // for a negative one.
  return Delta > 0.0 ? 0.0 : 1.0;
}

double GEVQF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  if (Delta == 0.0) return Sub(Alpha, Mul(Beta, Log(-Log(F))));
  return Add(Alpha, Mul(Div(Beta, Delta), Sub(Pow(-Log(F), -Delta), 1.0)));
}

// --- Generalised Pareto -------------------------------------------------------------

double GeneralisedParetoCDF(DistributionContext& ctx, double X, double Alpha, double& Beta, double& Delta) {
  ctx.OverflowFlag = false;
  if (X <= Alpha) return 0.0;
  // A fit may wander into a negative scale or shape; above Alpha both are repaired and
  // the repair is kept by the caller.
  if (GeneralisedParetoRepairs(Beta, Delta)) {
    if (Beta < 0.0) Beta = 0.0001;
    if (Delta < 0.0) Delta = 0.0001;
  }
  if (Delta != 0.0) {
    const double base = Add(1.0, Div(Mul(Delta, Sub(X, Alpha)), Beta));
    return Sub(1.0, Pow(base, Div(-1.0, Delta)));
  }
  return Sub(1.0, Exp(-Div(Sub(X, Alpha), Beta)));
}

double GeneralisedParetoQF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  // No repair here: the QF also serves the bounded case Delta < 0.
  if (Delta == 0.0) return Sub(Alpha, Mul(Beta, Log(Sub(1.0, F))));
  return Add(Alpha, Mul(Div(Beta, Delta), Sub(Pow(Sub(1.0, F), -Delta), 1.0)));
}

// --- Hosking ------------------------------------------------------------------------

namespace {

// The CDF and the density test the bounds at every point, with the same parameters for
// a whole fit evaluation or curve: the last bounds are kept per thread.
struct HoskingMemo {
  double parameters[4];
  HoskingBounds bounds;
  bool valid = false;
};
thread_local HoskingMemo hosking_memo;

}  // namespace

std::optional<double> HoskingLowerBound(double Alpha, double Beta, double Delta1, double Delta2) {
  if (Delta2 > 0.0) {
    if (Delta1 == 0.0) return Add(Alpha, Mul(Beta, Log(Delta2)));
    return Add(Alpha, Div(Mul(Beta, Sub(1.0, Pow(Delta2, -Delta1))), Delta1));
  }
  if (Delta1 < 0.0) return Add(Alpha, Div(Beta, Delta1));
  return std::nullopt;
}

std::optional<double> HoskingUpperBound(double Alpha, double Beta, double Delta1, double) {
  if (Delta1 > 0.0) return Add(Alpha, Div(Beta, Delta1));
  return std::nullopt;
}

HoskingBounds HoskingSupport(double Alpha, double Beta, double Delta1, double Delta2) {
  HoskingMemo& memo = hosking_memo;
  if (memo.valid && memo.parameters[0] == Alpha && memo.parameters[1] == Beta && memo.parameters[2] == Delta1 &&
      memo.parameters[3] == Delta2) {
    return memo.bounds;
  }
  const std::optional<double> lower = HoskingLowerBound(Alpha, Beta, Delta1, Delta2);
  const std::optional<double> upper = HoskingUpperBound(Alpha, Beta, Delta1, Delta2);
  const HoskingBounds bounds{lower.value_or(-kHoskingUnbounded), upper.value_or(kHoskingUnbounded)};
  memo = {{Alpha, Beta, Delta1, Delta2}, bounds, true};
  return bounds;
}

double HoskingCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta1, double Delta2) {
  ctx.OverflowFlag = false;
  const HoskingBounds bounds = HoskingSupport(Alpha, Beta, Delta1, Delta2);
  if (X <= bounds.Lower) return 0.0;
  if (X >= bounds.Upper) return 1.0;
  const double z = Standardised(X, Alpha, Beta);
  const double w = Pow(Sub(1.0, Mul(Delta1, z)), Div(1.0, Delta1));
  return Pow(Sub(1.0, Mul(Delta2, w)), Div(1.0, Delta2));
}

double HoskingQF(DistributionContext&, double F, double Alpha, double Beta, double Delta1, double Delta2) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double inner = Pow(Div(Sub(1.0, Pow(F, Delta2)), Delta2), Delta1);
  return Add(Alpha, Mul(Div(Beta, Delta1), Sub(1.0, inner)));
}

// --- Lognormal (the QF is inverted numerically) --------------------------------------

double LognormalCDF(DistributionContext& ctx, double X, double Alpha, double Beta) {
  ctx.OverflowFlag = false;
  if (X <= 0.0) return 0.0;
  const double u = Div(Div(Sub(Log(X), Alpha), Beta), Sqrt(2.0));
  return Mul(0.5, Add(1.0, ErrorFunction(u)));
}

// --- Normal (the QF is inverted numerically) -----------------------------------------

double NormalCDF(DistributionContext& ctx, double X, double Mu, double Sigma) {
  ctx.OverflowFlag = false;
  const double u = Div(Div(Sub(X, Mu), Sigma), Sqrt(2.0));
  return Mul(0.5, Add(1.0, ErrorFunction(u)));
}

void NormalCDFs(DistributionContext& ctx, const double* X, int count, double Mu, double Sigma, double* out) {
  // The only steps of NormalCDF that can fail are those up to the standardised point u (a
  // zero or non-finite Sigma, an overflow of X - Mu or of the quotient); from a finite u
  // on nothing can. So u is computed for a block with plain arithmetic and checked once:
  // a block with a non-finite u is computed again by NormalCDF itself, which fails at the
  // first such point with its own message. The blocks let the divisions, the polynomial
  // and the exponentials of neighbouring points overlap instead of waiting for each other.
  constexpr int kBlock = 128;
  const double root2 = Sqrt(2.0);
  double u[kBlock];
  for (int first = 0; first < count; first += kBlock) {
    const int m = std::min(kBlock, count - first);
    const double* x = X + first;
    double* f = out + first;
    double poison = 0.0;
    for (int j = 0; j < m; ++j) {
      u[j] = ((x[j] - Mu) / Sigma) / root2;
      poison += u[j] * 0.0;  // a NaN for an infinite or NaN u
    }
    if (poison != 0.0) {
      for (int j = 0; j < m; ++j) f[j] = NormalCDF(ctx, x[j], Mu, Sigma);
      continue;
    }
    ErrorFunctions(u, m, f);
    for (int j = 0; j < m; ++j) f[j] = 0.5 * (1.0 + f[j]);
  }
  if (count > 0) ctx.OverflowFlag = false;
}

// --- Paralogistic -------------------------------------------------------------------

double ParalogisticCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  const double z = Standardised(X, Alpha, Beta);
  return Sub(1.0, Pow(Add(1.0, Pow(z, Delta)), -Delta));
}

double ParalogisticQF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double inner = Sub(Pow(Sub(1.0, F), Div(-1.0, Delta)), 1.0);
  return Add(Alpha, Mul(Beta, Pow(inner, Div(1.0, Delta))));
}

// --- Pareto-III ---------------------------------------------------------------------

double Pareto3CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  const double z = Standardised(X, Alpha, Beta);
  return Sub(1.0, Pow(Add(1.0, Pow(z, Delta)), -1.0));
}

double Pareto3QF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Add(Alpha, Mul(Beta, Pow(Div(F, Sub(1.0, F)), Div(1.0, Delta))));
}

// --- q-exponential ------------------------------------------------------------------

double QexponentialCDF(DistributionContext& ctx, double X, double Q, double Lambda) {
  ctx.OverflowFlag = false;
  if (X <= 0.0) return 0.0;
  if (Q < 1.0 && X >= Div(Div(1.0, Lambda), Sub(1.0, Q))) return 1.0;
  if (Q != 1.0) {
    const double base = Add(1.0, Mul(Mul(Sub(Q, 1.0), Lambda), X));
    return Sub(1.0, Pow(base, Div(Sub(2.0, Q), Sub(1.0, Q))));
  }
  return Sub(1.0, Exp(-Mul(Lambda, X)));
}

double QexponentialQF(DistributionContext&, double F, double Q, double Lambda) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double power = Pow(Sub(1.0, F), Div(Sub(1.0, Q), Sub(2.0, Q)));
  return Div(Div(Sub(power, 1.0), Lambda), Sub(Q, 1.0));
}

// --- Triangular ---------------------------------------------------------------------

double TriangularCDF(DistributionContext& ctx, double X, double Xmin, double Xmode, double Xmax) {
  ctx.OverflowFlag = false;
  if (X < Xmin) return 0.0;
  if (X > Xmax) return 1.0;
  if (X <= Xmode) {
    const double d = Sub(X, Xmin);
    return Div(Div(Mul(d, d), Sub(Xmode, Xmin)), Sub(Xmax, Xmin));
  }
  const double d = Sub(Xmax, X);
  return Sub(1.0, Div(Div(Mul(d, d), Sub(Xmax, Xmode)), Sub(Xmax, Xmin)));
}

double TriangularQF(DistributionContext&, double F, double Xmin, double Xmode, double Xmax) {
  if (OutsideUnitInterval(F)) return 0.0;
  const double range = Sub(Xmax, Xmin);
  const double r = Add(Xmin, Sqrt(Mul(Mul(Sub(Xmode, Xmin), range), F)));
  if (r > Xmode) return Sub(Xmax, Sqrt(Mul(Mul(Sub(Xmax, Xmode), range), Sub(1.0, F))));
  return r;
}

// --- Uniform ------------------------------------------------------------------------

double UniformCDF(DistributionContext& ctx, double X, double Xmin, double Xmax) {
  ctx.OverflowFlag = false;
  if (X < Xmin) return 0.0;
  if (X > Xmax) return 1.0;
  return Div(Sub(X, Xmin), Sub(Xmax, Xmin));
}

double UniformQF(DistributionContext&, double F, double Xmin, double Xmax) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Add(Mul(Sub(Xmax, Xmin), F), Xmin);
}

// --- Weibull-III --------------------------------------------------------------------

double Weibull3CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta) {
  ctx.OverflowFlag = false;
  if (!(X > Alpha)) return 0.0;
  return Sub(1.0, Exp(-Pow(Standardised(X, Alpha, Beta), Delta)));
}

double Weibull3QF(DistributionContext&, double F, double Alpha, double Beta, double Delta) {
  if (OutsideUnitInterval(F)) return 0.0;
  return Add(Alpha, Mul(Beta, Pow(Log(Div(1.0, Sub(1.0, F))), Div(1.0, Delta))));
}

}  // namespace kalvemir
