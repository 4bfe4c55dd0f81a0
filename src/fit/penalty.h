// Kalvemir - the penalty a fit minimises: distance between the sample and a distribution.
#pragma once

#include <cmath>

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

// One term of the CDF-side measures: value i (1-based) with CDF value f, added to the
// running sum (Kolmogorov-Smirnov: the running largest distance), with the same
// operations wherever a penalty is formed.
inline void AddCramerVonMisesTerm(double& sum, const PenaltySample& s, int i, double f) {
  const double d = s.EmpiricalCdf[i] - f;
  sum += d * d;
}
inline void AddAndersonDarlingTerm(double& sum, const PenaltySample& s, int i, double f) {
  const double weight = 1.0 / f / (1.0 - f);
  const double d = s.EmpiricalCdf[i] - f;
  sum += weight * (d * d);
}
inline void AddKolmogorovSmirnovTerm(double& largest, const PenaltySample& s, int i, double f) {
  const double below = std::fabs(s.EmpiricalCdf[i - 1] - f);
  if (below > largest) largest = below;
  const double above = std::fabs(s.EmpiricalCdf[i] - f);
  if (above > largest) largest = above;
}
// The quantile side's term: value i with QF value q.
inline void AddQuantileSquaresTerm(double& sum, const PenaltySample& s, int i, double q) {
  const double d = s.SortedData[i - 1] - q;
  sum += d * d;
}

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
