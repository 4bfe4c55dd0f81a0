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
  auto clamp = [](double& x) {
    if (x < 0.0) x = 0.00001;
  };
  auto shared = Shared(ctx, cdf, [&] { return std::array<double, 4>{Beta, Kay, 0.0, 0.0}; });
  return InvertCDF(shared, F, ctx.Mean, MeanTolerance(ctx), clamp);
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
