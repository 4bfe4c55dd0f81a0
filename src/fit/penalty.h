// Kalvemir - the penalty a fit minimises: distance between the sample and a distribution.
#pragma once

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"

namespace kalvemir {

// What the Function and Penalty menus choose, as one value: the QF side ignores the
// penalty item, so it is a measure of its own.
enum class PenaltyMeasure {
  QuantileSquares,    // "QF": sum of (x_i - QF(i/n))^2, i = 1 .. n - 1
  CramerVonMises,     // "CDF", sum of (i/n - F_i)^2
  AndersonDarling,    // "CDF", sum of (i/n - F_i)^2 / (F_i (1 - F_i))
  KolmogorovSmirnov,  // "CDF", max over i of |(i-1)/n - F_i| and |i/n - F_i|
};

// The sample as the penalties see it. The arrays belong to the statistics; nothing is
// copied or recomputed per evaluation.
struct PenaltySample {
  const double* SortedData = nullptr;    // x_1 .. x_n ascending: SortedData[i - 1] is x_i
  const double* EmpiricalCdf = nullptr;  // plotting positions: EmpiricalCdf[j] = j/n, j = 0 .. n
  int Count = 0;                         // n
};

// The penalty of `distribution` with the parameters p (catalogue order, up to four) on the
// sample. The sums run in ascending order of x with no normalisation; an empty sample
// gives 0. The CDF or QF receives p itself, so a function that adjusts its parameters
// (the gamma shape rounding, the generalised Pareto repair) leaves the adjusted values
// in p. On the CDF side, a raised ctx.OverflowFlag (only the chi-squared CDF raises it)
// ends the sum at once and the partial sum is returned. The QF side leaves out the
// term at probability 1, which has no finite quantile.
// Throws NumericalFailure when the CDF or QF fails, when Anderson-Darling meets F_i of
// exactly 0 or 1 (a zero weight denominator), or when a term or the sum overflows.
double Penalty(DistributionContext& ctx, const DistributionInfo& distribution, double* p, PenaltyMeasure measure,
               const PenaltySample& sample);

}  // namespace kalvemir
