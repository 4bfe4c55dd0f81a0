// Kalvemir - CDF, quantile function (QF) and density of each of the twenty distributions.
#pragma once

#include <optional>

#include "distributions/distribution_context.h"

namespace kalvemir {

// Conventions shared by every function below:
// - The context comes first, then X (CDF), F (QF) or x (density), then the parameters in
//   catalogue order.
// - No parameter range is checked. Arithmetic impossibilities (a zero scale, a zero range,
//   a negative base to a non-integer power, ...) throw NumericalFailure; no function
//   returns an infinity or a NaN.
// - Every CDF clears ctx.OverflowFlag on entry; only ChiSquaredCDF raises it.
// - Closed-form QFs return 0 for F outside (0, 1), F = 0 and F = 1 included. The six
//   numerically inverted QFs (normal, lognormal, gamma, chi-squared, Fisher, beta-I) do
//   not test F; the inversion runs to its limit and returns the last point reached.
// - Parameters passed by non-const reference are in/out: the function may write adjusted
//   values back (GammaCDF/GammaQF round a large shape; the generalised Pareto CDF and
//   density repair a negative scale or shape).
// - Densities return 0 outside the support.

// Asymmetric Laplace: Alpha (mode), Beta (scale), Delta (asymmetry; 1 is symmetric).
double AsymmetricLaplaceCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double AsymmetricLaplaceQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double AsymmetricLaplacePDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

// Beta-I on [Xmin, Xmax] with shapes Delta1, Delta2.
double Beta1CDF(DistributionContext& ctx, double X, double Xmin, double Xmax, double Delta1, double Delta2);
double Beta1QF(DistributionContext& ctx, double F, double Xmin, double Xmax, double Delta1, double Delta2);
double Beta1PDF(DistributionContext& ctx, double x, double Xmin, double Xmax, double Delta1, double Delta2);

// Burr-XII above Alpha: scale Beta, shapes Delta1, Delta2.
double Burr12CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta1, double Delta2);
double Burr12QF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta1, double Delta2);
double Burr12PDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta1, double Delta2);

// Chi-squared above Alpha: scale Beta, Eff degrees of freedom.
double ChiSquaredCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Eff);
double ChiSquaredQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Eff);
double ChiSquaredPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Eff);

// Exponential above Alpha with scale Beta.
double ExponentialCDF(DistributionContext& ctx, double X, double Alpha, double Beta);
double ExponentialQF(DistributionContext& ctx, double F, double Alpha, double Beta);
double ExponentialPDF(DistributionContext& ctx, double x, double Alpha, double Beta);

// Fisher from Alpha: scale Beta, F1 and F2 degrees of freedom.
double FisherCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double F1, double F2);
double FisherQF(DistributionContext& ctx, double F, double Alpha, double Beta, double F1, double F2);
// FisherCDF at Xa and Xb into Fa and Fb, in less time than two calls: the same values and
// failures (not necessarily the first of two calls in turn) and, for shapes whose gamma
// values show no message, no messages.
void FisherCDFPair(DistributionContext& ctx, double Xa, double Xb, double Alpha, double Beta, double F1, double F2,
                   double& Fa, double& Fb);
// FisherQF(ctx, F[j], ...) into out[j] for j = 0 .. count - 1, in turn, in less time: the
// same values, messages and failure.
void FisherQFs(DistributionContext& ctx, const double* F, int count, double Alpha, double Beta, double F1, double F2,
               double* out);
double FisherPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double F1, double F2);

// Frechet above Alpha: scale Beta, shape Delta.
double FrechetCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double FrechetQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double FrechetPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

// Logistic: Mu (mean), Beta (scale).
double LogisticCDF(DistributionContext& ctx, double X, double Mu, double Beta);
double LogisticQF(DistributionContext& ctx, double F, double Mu, double Beta);
double LogisticPDF(DistributionContext& ctx, double x, double Mu, double Beta);

// Gamma above 0: scale Beta, shape Kay. A shape above 140 is rounded to a whole number
// and the scale adjusted to keep the mean; both are written back (Beta, Kay in/out).
double GammaCDF(DistributionContext& ctx, double X, double& Beta, double& Kay);
// Whether GammaCDF (and so GammaQF) rounds the shape Kay and adjusts the scale.
inline bool GammaRoundsShape(double Kay) { return Kay + 1.0 > 141.0; }
// GammaCDF at Xa and Xb into Fa and Fb for a shape it does not round, in less time than
// two calls: the same values, the same failures (not necessarily the first one of two
// calls in turn: a caller that needs that order makes the calls again after a failure).
void GammaCDFPair(DistributionContext& ctx, double Xa, double Xb, double Beta, double Kay, double& Fa, double& Fb);
// GammaCDF(ctx, X[j], Beta, Kay) into out[j] for j = 0 .. count - 1, in turn, in less time:
// the same values, parameters, messages and first failure (two points at a time where the
// shape is neither rounded nor a pole or overflow of the gamma function).
void GammaCDFs(DistributionContext& ctx, const double* X, int count, double& Beta, double& Kay, double* out);
// GammaQF(ctx, F[j], Beta, Kay) into out[j] for j = 0 .. count - 1, in turn, in less time:
// the same values, parameters, messages and failure.
void GammaQFs(DistributionContext& ctx, const double* F, int count, double& Beta, double& Kay, double* out);
double GammaQF(DistributionContext& ctx, double F, double& Beta, double& Kay);
double GammaPDF(DistributionContext& ctx, double x, double Beta, double Kay);

// Generalised extreme value: Alpha (location), Beta (scale), Delta (shape, any sign).
double GEVCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double GEVQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double GEVPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

// Generalised Pareto above Alpha: scale Beta, shape Delta. Above Alpha the CDF and the
// density replace a negative Beta or Delta by 0.0001 and write it back (in/out).
double GeneralisedParetoCDF(DistributionContext& ctx, double X, double Alpha, double& Beta, double& Delta);
// Whether the CDF and the density repair Beta or Delta (at points above Alpha).
inline bool GeneralisedParetoRepairs(double Beta, double Delta) { return Beta < 0.0 || Delta < 0.0; }
double GeneralisedParetoQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double GeneralisedParetoPDF(DistributionContext& ctx, double x, double Alpha, double& Beta, double& Delta);

// Hosking (four-parameter kappa): Alpha, Beta, shapes Delta1, Delta2 (any sign).
double HoskingCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta1, double Delta2);
double HoskingQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta1, double Delta2);
double HoskingPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta1, double Delta2);

// The Hosking support [Lower, Upper] as the CDF and the density test it (X <= Lower gives
// 0, X >= Upper gives 1); -+kHoskingUnbounded where a side is unbounded. Remembers the
// last parameters per thread.
inline constexpr double kHoskingUnbounded = 1e308;
struct HoskingBounds {
  double Lower;
  double Upper;
};
HoskingBounds HoskingSupport(double Alpha, double Beta, double Delta1, double Delta2);
// Each side of the support on its own, lower before upper where both are needed: the
// lower bound exists for Delta2 > 0 (Alpha + Beta ln Delta2 at Delta1 = 0, otherwise
// Alpha + Beta (1 - Delta2^-Delta1) / Delta1) and for Delta2 <= 0 with Delta1 < 0
// (Alpha + Beta / Delta1); the upper bound Alpha + Beta / Delta1 exists for Delta1 > 0.
// Empty where unbounded. Throws NumericalFailure.
std::optional<double> HoskingLowerBound(double Alpha, double Beta, double Delta1, double Delta2);
std::optional<double> HoskingUpperBound(double Alpha, double Beta, double Delta1, double Delta2);

// Lognormal above 0: Alpha and Beta are the mean and standard deviation of ln X.
double LognormalCDF(DistributionContext& ctx, double X, double Alpha, double Beta);
double LognormalQF(DistributionContext& ctx, double F, double Alpha, double Beta);
double LognormalPDF(DistributionContext& ctx, double x, double Alpha, double Beta);

// Normal: Mu (mean), Sigma (standard deviation). NormalPDF is also the kernel of the
// kernel density charts.
double NormalCDF(DistributionContext& ctx, double X, double Mu, double Sigma);
// NormalCDF(ctx, X[j], Mu, Sigma) into out[j] for j = 0 .. count - 1, in less time: the
// same bits, and the same failure where the calls in turn would fail first.
void NormalCDFs(DistributionContext& ctx, const double* X, int count, double Mu, double Sigma, double* out);
double NormalQF(DistributionContext& ctx, double F, double Mu, double Sigma);
double NormalPDF(DistributionContext& ctx, double x, double Mu, double Sigma);

// Paralogistic above Alpha: scale Beta, shape Delta.
double ParalogisticCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double ParalogisticQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double ParalogisticPDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

// Pareto-III above Alpha: scale Beta, shape Delta.
double Pareto3CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double Pareto3QF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double Pareto3PDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

// q-exponential above 0: entropic index Q (below 2), rate Lambda.
double QexponentialCDF(DistributionContext& ctx, double X, double Q, double Lambda);
double QexponentialQF(DistributionContext& ctx, double F, double Q, double Lambda);
double QexponentialPDF(DistributionContext& ctx, double x, double Q, double Lambda);

// Triangular on [Xmin, Xmax] with mode Xmode.
double TriangularCDF(DistributionContext& ctx, double X, double Xmin, double Xmode, double Xmax);
double TriangularQF(DistributionContext& ctx, double F, double Xmin, double Xmode, double Xmax);
double TriangularPDF(DistributionContext& ctx, double x, double Xmin, double Xmode, double Xmax);

// Uniform on [Xmin, Xmax].
double UniformCDF(DistributionContext& ctx, double X, double Xmin, double Xmax);
double UniformQF(DistributionContext& ctx, double F, double Xmin, double Xmax);
double UniformPDF(DistributionContext& ctx, double x, double Xmin, double Xmax);

// Weibull-III above Alpha: scale Beta, shape Delta. The density never fails: an
// evaluation that would fail gives 0 and raises ctx.WeibullDensityFailed (never cleared
// here; the caller clears it before a curve).
double Weibull3CDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Delta);
double Weibull3QF(DistributionContext& ctx, double F, double Alpha, double Beta, double Delta);
double Weibull3PDF(DistributionContext& ctx, double x, double Alpha, double Beta, double Delta);

}  // namespace kalvemir
