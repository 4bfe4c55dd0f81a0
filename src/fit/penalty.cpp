// Kalvemir - the penalty a fit minimises.
//
// One loop per measure, so the inner loop makes one indirect CDF or QF call and a few
// flops per value. The terms are summed in plain double arithmetic in ascending order;
// an overflow or a zero weight denominator turns the running sum infinite or NaN for
// good (every term is non-negative), so testing the sum once at the end fails exactly
// the evaluations a per-term test would fail, at no cost inside the loop.
#include "fit/penalty.h"

#include <cmath>

#include "distributions/inversion_starts.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

double QuantileSquares(DistributionContext& ctx, DistributionFunction qf, double* p, const PenaltySample& s) {
  const ShareInversionStarts starts(ctx);
  double sum = 0.0;
  for (int i = 1; i < s.Count; ++i) {
    const double d = s.SortedData[i - 1] - qf(ctx, s.EmpiricalCdf[i], p);
    sum += d * d;
  }
  return sum;
}

double CramerVonMises(DistributionContext& ctx, DistributionFunction cdf, double* p, const PenaltySample& s) {
  double sum = 0.0;
  for (int i = 1; i <= s.Count; ++i) {
    const double f = cdf(ctx, s.SortedData[i - 1], p);
    if (ctx.OverflowFlag) break;
    const double d = s.EmpiricalCdf[i] - f;
    sum += d * d;
  }
  return sum;
}

double AndersonDarling(DistributionContext& ctx, DistributionFunction cdf, double* p, const PenaltySample& s) {
  double sum = 0.0;
  for (int i = 1; i <= s.Count; ++i) {
    const double f = cdf(ctx, s.SortedData[i - 1], p);
    if (ctx.OverflowFlag) break;
    const double weight = 1.0 / f / (1.0 - f);
    const double d = s.EmpiricalCdf[i] - f;
    sum += weight * (d * d);
  }
  return sum;
}

double KolmogorovSmirnov(DistributionContext& ctx, DistributionFunction cdf, double* p, const PenaltySample& s) {
  double largest = 0.0;
  for (int i = 1; i <= s.Count; ++i) {
    const double f = cdf(ctx, s.SortedData[i - 1], p);
    if (ctx.OverflowFlag) break;
    const double below = std::fabs(s.EmpiricalCdf[i - 1] - f);
    if (below > largest) largest = below;
    const double above = std::fabs(s.EmpiricalCdf[i] - f);
    if (above > largest) largest = above;
  }
  return largest;
}

}  // namespace

double Penalty(DistributionContext& ctx, const DistributionInfo& distribution, double* p, PenaltyMeasure measure,
               const PenaltySample& sample) {
  double value = 0.0;
  switch (measure) {
    case PenaltyMeasure::QuantileSquares: value = QuantileSquares(ctx, distribution.Qf, p, sample); break;
    case PenaltyMeasure::CramerVonMises: value = CramerVonMises(ctx, distribution.Cdf, p, sample); break;
    case PenaltyMeasure::AndersonDarling: value = AndersonDarling(ctx, distribution.Cdf, p, sample); break;
    case PenaltyMeasure::KolmogorovSmirnov: value = KolmogorovSmirnov(ctx, distribution.Cdf, p, sample); break;
  }
  if (!std::isfinite(value)) Fail("penalty overflow");
  return value;
}

}  // namespace kalvemir
