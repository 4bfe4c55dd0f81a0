// Kalvemir - the six quantile functions that invert their CDF numerically.
//
// Each differs only in its start, its tolerance, its clamp and the lower end of the support
// its secant steps are kept above (lognormal 0, chi-squared and Fisher Alpha; gamma and
// beta-I have their clamps, the normal has no lower end). Three start from the data mean
// (ctx.Mean) whatever the parameters, as the fits always have.
#include <algorithm>
#include <array>
#include <cmath>

#include "distributions/distribution_functions.h"
#include "distributions/invert_cdf.h"
#include "distributions/inversion_starts.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

constexpr double kAbsoluteTolerance = 1e-6;

// Tolerance of the QFs that scale it by the data mean: 0.00001 * |Mean|, never looser
// than the absolute 1e-6 (a large mean would accept almost any point otherwise), and
// without a division, so a mean of 0 only means "exact".
double MeanTolerance(const DistributionContext& ctx) {
  return std::min(kAbsoluteTolerance, 0.00001 * std::fabs(ctx.Mean));
}

// The CDF as an inversion calls it: its first two calls shared through ctx.Starts.
template <typename Cdf, typename Parameters>
StartSharingCdf<Cdf, Parameters> Shared(DistributionContext& ctx, Cdf& cdf, Parameters parameters) {
  return StartSharingCdf<Cdf, Parameters>(ctx, cdf, parameters);
}

// The quantiles of F[0 .. count - 1] into out, two inversions side by side (see
// InvertCDFPair), for a CDF that rewrites nothing and shows no message: then only values
// and failures are left to compare. When a pair fails, either may have failed first, so
// the two are computed again by qf in turn, which fails where the calls in turn would.
// The searches are those of the one-point QF: start(), tolerance, clamp, lower end.
template <typename Qf, typename Cdf, typename Parameters, typename Both, typename Start, typename Clamp>
void QuantilePairs(DistributionContext& ctx, const double* F, int count, double* out, Qf& qf, Cdf& cdf,
                   Parameters parameters, Both& both, Start& start, double tolerance, Clamp& clamp,
                   std::optional<double> lower_end) {
  int j = 0;
  for (; j + 1 < count; j += 2) {
    try {
      const double x0 = start();
      auto shared_a = Shared(ctx, cdf, parameters);
      auto shared_b = Shared(ctx, cdf, parameters);
      SecantSearch<Clamp> a(F[j], x0, tolerance, clamp, lower_end);
      SecantSearch<Clamp> b(F[j + 1], x0, tolerance, clamp, lower_end);
      InvertCDFPair(shared_a, shared_b, both, a, b);
      out[j] = a.Point();
      out[j + 1] = b.Point();
    } catch (const NumericalFailure&) {
      out[j] = qf(F[j]);
      out[j + 1] = qf(F[j + 1]);
    }
  }
  if (j < count) out[j] = qf(F[j]);
}

// The gamma inversion's clamp: a secant point below 0 becomes 0.00001.
void KeepGammaPointPositive(double& x) {
  if (x < 0.0) x = 0.00001;
}

}  // namespace

double Beta1QF(DistributionContext& ctx, double F, double Xmin, double Xmax, double Delta1, double Delta2) {
  auto cdf = [&](double x) { return Beta1CDF(ctx, x, Xmin, Xmax, Delta1, Delta2); };
  auto clamp = [&](double& x) {
    if (x <= Xmin) x = Xmin;
    if (x >= Xmax) x = Xmax;
  };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Xmin, Xmax, Delta1, Delta2}; });
  return InvertCDF(shared, F, ctx.Mean, MeanTolerance(ctx), clamp);
}

double ChiSquaredQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Eff) {
  auto cdf = [&](double x) { return ChiSquaredCDF(ctx, x, Alpha, Beta, Eff); };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Alpha, Beta, Eff, 0.0}; });
  return InvertCDF(shared, F, Add(Alpha, Eff), kAbsoluteTolerance, NoClamp, Alpha);
}

double FisherQF(DistributionContext& ctx, double F, double Alpha, double Beta, double F1, double F2) {
  auto cdf = [&](double x) { return FisherCDF(ctx, x, Alpha, Beta, F1, F2); };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Alpha, Beta, F1, F2}; });
  return InvertCDF(shared, F, Add(ctx.Mean, 0.001), kAbsoluteTolerance, NoClamp, Alpha);
}

double GammaQF(DistributionContext& ctx, double F, double& Beta, double& Kay) {
  // GammaCDF may round a large shape and adjust the scale: the adjustment is kept by
  // the following evaluations and reaches the caller.
  auto cdf = [&](double x) { return GammaCDF(ctx, x, Beta, Kay); };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Beta, Kay, 0.0, 0.0}; });
  return InvertCDF(shared, F, ctx.Mean, MeanTolerance(ctx), KeepGammaPointPositive);
}

void GammaQFs(DistributionContext& ctx, const double* F, int count, double& Beta, double& Kay, double* out) {
  auto qf = [&](double f) { return GammaQF(ctx, f, Beta, Kay); };
  // A shape that is not rounded and whose Gamma(Kay + 1) is neither a pole nor an overflow.
  if (GammaRoundsShape(Kay) || !(Kay + 1.0 > 0.0)) {
    for (int j = 0; j < count; ++j) out[j] = qf(F[j]);
    return;
  }
  auto cdf = [&](double x) { return GammaCDF(ctx, x, Beta, Kay); };
  auto both = [&](double x_a, double x_b, double& f_a, double& f_b) {
    GammaCDFPair(ctx, x_a, x_b, Beta, Kay, f_a, f_b);
  };
  auto start = [&] { return ctx.Mean; };
  QuantilePairs(ctx, F, count, out, qf, cdf, [&] { return std::array<double, 4>{Beta, Kay, 0.0, 0.0}; }, both,
                start, MeanTolerance(ctx), KeepGammaPointPositive, std::nullopt);
}

void FisherQFs(DistributionContext& ctx, const double* F, int count, double Alpha, double Beta, double F1, double F2,
               double* out) {
  auto qf = [&](double f) { return FisherQF(ctx, f, Alpha, Beta, F1, F2); };
  // Shapes whose gamma values are neither poles nor overflows.
  const double p = F1 / 2.0;
  const double q = F2 / 2.0;
  if (!(p > 0.0 && q > 0.0 && p + q <= 141.0)) {
    for (int j = 0; j < count; ++j) out[j] = qf(F[j]);
    return;
  }
  auto cdf = [&](double x) { return FisherCDF(ctx, x, Alpha, Beta, F1, F2); };
  auto both = [&](double x_a, double x_b, double& f_a, double& f_b) {
    FisherCDFPair(ctx, x_a, x_b, Alpha, Beta, F1, F2, f_a, f_b);
  };
  auto start = [&] { return Add(ctx.Mean, 0.001); };
  QuantilePairs(ctx, F, count, out, qf, cdf, [&] { return std::array<double, 4>{Alpha, Beta, F1, F2}; }, both,
                start, kAbsoluteTolerance, NoClamp, Alpha);
}

double LognormalQF(DistributionContext& ctx, double F, double Alpha, double Beta) {
  auto cdf = [&](double x) { return LognormalCDF(ctx, x, Alpha, Beta); };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Alpha, Beta, 0.0, 0.0}; });
  return InvertCDF(shared, F, ctx.Mean, MeanTolerance(ctx), NoClamp, 0.0);
}

double NormalQF(DistributionContext& ctx, double F, double Mu, double Sigma) {
  auto cdf = [&](double x) { return NormalCDF(ctx, x, Mu, Sigma); };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Mu, Sigma, 0.0, 0.0}; });
  return InvertCDF(shared, F, Add(Mu, 0.001), kAbsoluteTolerance, NoClamp);
}

}  // namespace kalvemir
