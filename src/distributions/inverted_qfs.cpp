// Kalvemir - the six quantile functions that invert their CDF numerically.
//
// Each differs only in its start, its tolerance, its clamp and the lower end of the support
// its secant steps are kept above (lognormal 0, chi-squared and Fisher Alpha; gamma and
// beta-I have their clamps, the normal has no lower end). Three start from the data mean
// (ctx.Mean) whatever the parameters, as the fits always have.
#include <algorithm>
#include <cmath>

#include "distributions/distribution_functions.h"
#include "distributions/invert_cdf.h"

namespace kalvemir {
namespace {

constexpr double kAbsoluteTolerance = 1e-6;

// Tolerance of the QFs that scale it by the data mean: 0.00001 * |Mean|, never looser
// than the absolute 1e-6 (a large mean would accept almost any point otherwise), and
// without a division, so a mean of 0 only means "exact".
double MeanTolerance(const DistributionContext& ctx) {
  return std::min(kAbsoluteTolerance, 0.00001 * std::fabs(ctx.Mean));
}

}  // namespace

double Beta1QF(DistributionContext& ctx, double F, double Xmin, double Xmax, double Delta1, double Delta2) {
  auto cdf = [&](double x) { return Beta1CDF(ctx, x, Xmin, Xmax, Delta1, Delta2); };
  auto clamp = [&](double& x) {
    if (x <= Xmin) x = Xmin;
    if (x >= Xmax) x = Xmax;
  };
  return InvertCDF(cdf, F, ctx.Mean, MeanTolerance(ctx), clamp);
}

double ChiSquaredQF(DistributionContext& ctx, double F, double Alpha, double Beta, double Eff) {
  auto cdf = [&](double x) { return ChiSquaredCDF(ctx, x, Alpha, Beta, Eff); };
  return InvertCDF(cdf, F, Add(Alpha, Eff), kAbsoluteTolerance, NoClamp, Alpha);
}

double FisherQF(DistributionContext& ctx, double F, double Alpha, double Beta, double F1, double F2) {
  auto cdf = [&](double x) { return FisherCDF(ctx, x, Alpha, Beta, F1, F2); };
  return InvertCDF(cdf, F, Add(ctx.Mean, 0.001), kAbsoluteTolerance, NoClamp, Alpha);
}

double GammaQF(DistributionContext& ctx, double F, double& Beta, double& Kay) {
  // GammaCDF may round a large shape and adjust the scale: the adjustment is kept by
  // the following evaluations and reaches the caller.
  auto cdf = [&](double x) { return GammaCDF(ctx, x, Beta, Kay); };
  auto clamp = [](double& x) {
    if (x < 0.0) x = 0.00001;
  };
  return InvertCDF(cdf, F, ctx.Mean, MeanTolerance(ctx), clamp);
}

double LognormalQF(DistributionContext& ctx, double F, double Alpha, double Beta) {
  auto cdf = [&](double x) { return LognormalCDF(ctx, x, Alpha, Beta); };
  return InvertCDF(cdf, F, ctx.Mean, MeanTolerance(ctx), NoClamp, 0.0);
}

double NormalQF(DistributionContext& ctx, double F, double Mu, double Sigma) {
  auto cdf = [&](double x) { return NormalCDF(ctx, x, Mu, Sigma); };
  return InvertCDF(cdf, F, Add(Mu, 0.001), kAbsoluteTolerance, NoClamp);
}

}  // namespace kalvemir
