// Kalvemir - the penalty a fit minimises.
//
// One loop per measure, so the inner loop makes one indirect CDF or QF call (or fills a
// block of CDF or QF values) and a few flops per value. The terms are summed in plain double
// arithmetic in ascending order; an overflow or a zero weight denominator turns the
// running sum infinite or NaN for good (every term is non-negative), so testing the sum
// once at the end fails exactly the evaluations a per-term test would fail, at no cost
// inside the loop.
#include "fit/penalty.h"

#include <algorithm>
#include <cmath>

#include "distributions/inversion_starts.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

constexpr int kBlock = 256;

double QuantileSquares(DistributionContext& ctx, const DistributionInfo& distribution, double* p,
                       const PenaltySample& s) {
  const ShareInversionStarts starts(ctx);
  double sum = 0.0;
  if (distribution.Qfs != nullptr) {
    double values[kBlock];
    for (int first = 1; first < s.Count; first += kBlock) {
      const int count = std::min(kBlock, s.Count - first);
      distribution.Qfs(ctx, s.EmpiricalCdf + first, count, p, values);
      for (int j = 0; j < count; ++j) AddQuantileSquaresTerm(sum, s, first + j, values[j]);
    }
    return sum;
  }
  const DistributionFunction qf = distribution.Qf;
  for (int i = 1; i < s.Count; ++i) AddQuantileSquaresTerm(sum, s, i, qf(ctx, s.EmpiricalCdf[i], p));
  return sum;
}

// The CDF side: the terms of the measure in ascending order, ended by a raised overflow
// flag. A CDF with a form for many points fills a block of values at a time.
template <void (*AddTerm)(double&, const PenaltySample&, int, double)>
double CdfSide(DistributionContext& ctx, const DistributionInfo& distribution, double* p, const PenaltySample& s) {
  double sum = 0.0;
  if (distribution.Cdfs != nullptr) {
    double values[kBlock];
    for (int first = 1; first <= s.Count; first += kBlock) {
      const int count = std::min(kBlock, s.Count - first + 1);
      distribution.Cdfs(ctx, s.SortedData + (first - 1), count, p, values);
      for (int j = 0; j < count; ++j) AddTerm(sum, s, first + j, values[j]);
    }
    return sum;
  }
  const DistributionFunction cdf = distribution.Cdf;
  for (int i = 1; i <= s.Count; ++i) {
    const double f = cdf(ctx, s.SortedData[i - 1], p);
    if (ctx.OverflowFlag) break;
    AddTerm(sum, s, i, f);
  }
  return sum;
}

}  // namespace

double Penalty(DistributionContext& ctx, const DistributionInfo& distribution, double* p, PenaltyMeasure measure,
               const PenaltySample& sample) {
  double value = 0.0;
  switch (measure) {
    case PenaltyMeasure::QuantileSquares: value = QuantileSquares(ctx, distribution, p, sample); break;
    case PenaltyMeasure::CramerVonMises: value = CdfSide<AddCramerVonMisesTerm>(ctx, distribution, p, sample); break;
    case PenaltyMeasure::AndersonDarling:
      value = CdfSide<AddAndersonDarlingTerm>(ctx, distribution, p, sample);
      break;
    case PenaltyMeasure::KolmogorovSmirnov:
      value = CdfSide<AddKolmogorovSmirnovTerm>(ctx, distribution, p, sample);
      break;
  }
  if (!std::isfinite(value)) Fail("penalty overflow");
  return value;
}

}  // namespace kalvemir
