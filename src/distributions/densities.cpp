// Kalvemir - the probability densities of the twenty distributions.
//
// One function per distribution, in menu order. Each tests its support first (the zero
// region is part of the definition), then evaluates its formula with checked
// arithmetic. Only the Weibull-III density catches its own failures.
#include <cmath>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

// Common logarithm that gives 0 for a non-positive argument (the gamma density's test
// for its direct form relies on that).
double CommonLog(double x) { return x > 0.0 ? std::log(x) / std::log(10.0) : 0.0; }

double Standardised(double x, double Alpha, double Beta) { return Div(Sub(x, Alpha), Beta); }

}  // namespace

double AsymmetricLaplacePDF(DistributionContext&, double x, double Alpha, double Beta, double Delta) {
  const double d2 = Mul(Delta, Delta);
  const double scale = Div(Div(Delta, Beta), Add(d2, 1.0));
  if (x < Alpha) return Mul(scale, Exp(Div(Div(Sub(x, Alpha), Beta), Delta)));
  return Mul(scale, Exp(Div(Mul(-Delta, Sub(x, Alpha)), Beta)));
}

double Beta1PDF(DistributionContext& ctx, double x, double Xmin, double Xmax, double Delta1, double Delta2) {
  if (!(Xmin < x && x < Xmax)) return 0.0;
  const double g1 = GammaFunction(Delta1, ctx.Messages);
  const double g2 = GammaFunction(Delta2, ctx.Messages);
  const double g12 = GammaFunction(Add(Delta1, Delta2), ctx.Messages);
  const double range = Sub(Xmax, Xmin);
  const double t = Div(Sub(x, Xmin), range);
  double density = Div(Div(g12, g1), g2);
  density = Mul(density, Pow(t, Sub(Delta1, 1.0)));
  density = Mul(density, Pow(Sub(1.0, t), Sub(Delta2, 1.0)));
  return Div(density, range);
}

double Burr12PDF(DistributionContext&, double x, double Alpha, double Beta, double Delta1, double Delta2) {
  if (x <= Alpha) return 0.0;
  const double z = Standardised(x, Alpha, Beta);
  double density = Div(Mul(Delta1, Delta2), Beta);
  density = Mul(density, Pow(z, Sub(Delta2, 1.0)));
  return Div(density, Pow(Add(1.0, Pow(z, Delta2)), Add(Delta1, 1.0)));
}

double ChiSquaredPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Eff) {
  if (x <= Alpha) return 0.0;
  const double z = Standardised(x, Alpha, Beta);
  const double half = Div(Eff, 2.0);
  double density = Pow(z, Sub(half, 1.0));
  density = Mul(density, Exp(-Div(Sub(x, Alpha), Mul(2.0, Beta))));
  density = Div(density, Pow(2.0, half));
  density = Div(density, Beta);
  return Div(density, GammaFunction(half, ctx.Messages));
}

double ExponentialPDF(DistributionContext&, double x, double Alpha, double Beta) {
  if (x <= Alpha) return 0.0;
  return Div(Exp(-Div(Sub(x, Alpha), Beta)), Beta);
}

double FisherPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double F1, double F2) {
  const double a = Standardised(x, Alpha, Beta);
  if (a < 0.0) return 0.0;
  // Evaluated left to right, so the gamma values come in the order F1/2, F2/2, sum.
  const double h1 = Div(F1, 2.0);
  const double h2 = Div(F2, 2.0);
  const double ratio = Div(F1, F2);
  double density = Pow(ratio, h1);
  density = Mul(density, Pow(a, Sub(h1, 1.0)));
  density = Div(density, GammaFunction(h1, ctx.Messages));
  density = Div(density, GammaFunction(h2, ctx.Messages));
  density = Mul(density, GammaFunction(Add(h1, h2), ctx.Messages));
  density = Div(density, Pow(Add(1.0, Mul(ratio, a)), Div(Add(F1, F2), 2.0)));
  return Div(density, Beta);
}

double FrechetPDF(DistributionContext&, double x, double Alpha, double Beta, double Delta) {
  if (x <= Alpha) return 0.0;
  const double u = Div(Beta, Sub(x, Alpha));
  const double density = Mul(Div(Delta, Beta), Pow(u, Add(Delta, 1.0)));
  return Mul(density, Exp(-Pow(u, Delta)));
}

double LogisticPDF(DistributionContext&, double x, double Mu, double Beta) {
  const double e = Exp(-Div(Sub(x, Mu), Beta));
  const double e1 = Add(1.0, e);
  return Div(Div(e, Beta), Mul(e1, e1));
}

double GammaPDF(DistributionContext& ctx, double x, double Beta, double Kay) {
  if (x <= 0.0) return 0.0;
  // All three conditions are evaluated before any decides: a logarithm that fails in a
  // later one fails the density even where an earlier one is already false.
  const bool small_shape = Kay <= 141.0;
  const bool x_power_fits = Mul(CommonLog(x), Sub(Kay, 1.0)) < 308.0;
  const bool beta_power_fits = Mul(CommonLog(Beta), Kay) < 308.0;
  if (small_shape && x_power_fits && beta_power_fits) {
    double density = Pow(x, Sub(Kay, 1.0));
    density = Div(density, Pow(Beta, Kay));
    density = Div(density, GammaFunction(Kay, ctx.Messages));
    return Mul(density, Exp(-Div(x, Beta)));
  }
  // Logarithmic form for the whole shape a: (x/Beta)^(a-1) e^(-x/Beta) / (a-1)! / Beta
  // summed as logarithms so that nothing overflows.
  const int a = Int16(std::floor(Kay + 0.5));
  const double ratio = Div(x, Beta);
  double log_density = Sub(-Log(Beta), ratio);
  for (int i = 1; i <= a - 1; ++i) log_density = Add(log_density, Log(Div(ratio, a - i)));
  return Exp(log_density);
}

double GEVPDF(DistributionContext&, double x, double Alpha, double Beta, double Delta) {
  if (Delta == 0.0) {
    const double e = Exp(-Standardised(x, Alpha, Beta));
    return Div(Mul(e, Exp(-e)), Beta);
  }
  if (!(Mul(Delta, x) > Sub(Mul(Delta, Alpha), Beta))) return 0.0;
  const double base = Add(1.0, Mul(Delta, Standardised(x, Alpha, Beta)));
  const double inverse = Div(-1.0, Delta);
  const double density = Mul(Pow(base, Sub(inverse, 1.0)), Exp(-Pow(base, inverse)));
  return Div(density, Beta);
}

double GeneralisedParetoPDF(DistributionContext&, double x, double Alpha, double& Beta, double& Delta) {
  if (x <= Alpha) return 0.0;
  // The same repair as the CDF, written back to the caller.
  if (Beta < 0.0) Beta = 0.0001;
  if (Delta < 0.0) Delta = 0.0001;
  if (Delta != 0.0) {
    const double base = Add(1.0, Div(Mul(Delta, Sub(x, Alpha)), Beta));
    return Div(Pow(base, Sub(Div(-1.0, Delta), 1.0)), Beta);
  }
  return Div(Exp(-Div(Sub(x, Alpha), Beta)), Beta);
}

double HoskingPDF(DistributionContext&, double x, double Alpha, double Beta, double Delta1, double Delta2) {
  const HoskingBounds bounds = HoskingSupport(Alpha, Beta, Delta1, Delta2);
  if (x <= bounds.Lower || x >= bounds.Upper) return 0.0;
  const double w = Sub(1.0, Mul(Delta1, Standardised(x, Alpha, Beta)));
  const double inverse1 = Div(1.0, Delta1);
  double density = Pow(w, Sub(inverse1, 1.0));
  const double tail = Sub(1.0, Mul(Delta2, Pow(w, inverse1)));
  density = Mul(density, Pow(tail, Sub(Div(1.0, Delta2), 1.0)));
  return Div(density, Beta);
}

double LognormalPDF(DistributionContext&, double x, double Alpha, double Beta) {
  if (x <= 0.0) return 0.0;
  const double d = Sub(Log(x), Alpha);
  const double density = Exp(-Div(Mul(d, d), Mul(2.0, Mul(Beta, Beta))));
  return Div(Div(Div(density, Beta), x), Sqrt(2.0 * Pi));
}

double NormalPDF(DistributionContext&, double x, double Mu, double Sigma) {
  const double d = Sub(x, Mu);
  const double density = Exp(-Div(Mul(d, d), Mul(2.0, Mul(Sigma, Sigma))));
  return Div(Div(density, Sigma), Sqrt(2.0 * Pi));
}

double ParalogisticPDF(DistributionContext&, double x, double Alpha, double Beta, double Delta) {
  if (x <= Alpha) return 0.0;
  const double z = Standardised(x, Alpha, Beta);
  double density = Div(Mul(Delta, Delta), Beta);
  density = Mul(density, Pow(z, Sub(Delta, 1.0)));
  return Div(density, Pow(Add(1.0, Pow(z, Delta)), Add(Delta, 1.0)));
}

double Pareto3PDF(DistributionContext&, double x, double Alpha, double Beta, double Delta) {
  if (x <= Alpha) return 0.0;
  const double z = Standardised(x, Alpha, Beta);
  const double density = Mul(Div(Delta, Beta), Pow(z, Sub(Delta, 1.0)));
  const double denominator = Add(1.0, Pow(z, Delta));
  return Div(density, Mul(denominator, denominator));
}

double QexponentialPDF(DistributionContext&, double x, double Q, double Lambda) {
  if (x <= 0.0) return 0.0;
  if (Q < 1.0 && x >= Div(Div(1.0, Lambda), Sub(1.0, Q))) return 0.0;
  if (Q == 1.0) return Mul(Lambda, Exp(-Mul(Lambda, x)));
  const double base = Add(1.0, Mul(Mul(Sub(Q, 1.0), Lambda), x));
  return Mul(Mul(Sub(2.0, Q), Lambda), Pow(base, Div(1.0, Sub(1.0, Q))));
}

double TriangularPDF(DistributionContext&, double x, double Xmin, double Xmode, double Xmax) {
  if (x < Xmin || x > Xmax) return 0.0;
  if (x <= Xmode) return Div(Div(Mul(2.0, Sub(x, Xmin)), Sub(Xmode, Xmin)), Sub(Xmax, Xmin));
  return Div(Div(Mul(2.0, Sub(Xmax, x)), Sub(Xmax, Xmode)), Sub(Xmax, Xmin));
}

double UniformPDF(DistributionContext&, double x, double Xmin, double Xmax) {
  if (x < Xmin || x > Xmax) return 0.0;
  return Div(1.0, Sub(Xmax, Xmin));
}

double Weibull3PDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta) {
  if (x <= Alpha) return 0.0;
  // The chart draws the curve point by point: a point that cannot be evaluated counts 0
  // and the raised flag lets the chart warn once for the whole curve.
  try {
    double density = Mul(Delta, Pow(Sub(x, Alpha), Sub(Delta, 1.0)));
    density = Div(density, Pow(Beta, Delta));
    return Mul(density, Exp(-Pow(Standardised(x, Alpha, Beta), Delta)));
  } catch (const NumericalFailure&) {
    ctx.WeibullDensityFailed = true;
    return 0.0;
  }
}

}  // namespace kalvemir
