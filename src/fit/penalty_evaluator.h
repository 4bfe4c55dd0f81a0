// Kalvemir - penalty evaluations of one fit, split over two cores when they are slow.
#pragma once

#include <memory>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "fit/penalty.h"

namespace kalvemir {

enum class PenaltySplit {
  Never,     // every evaluation on the calling thread
  Always,    // the upper half of the values on a second thread (tests)
  WhenSlow,  // from the second evaluation on, once one evaluation took longer than the hand-over costs
};

// Evaluates Penalty() for one distribution and sample, over and over, with results
// identical to the last bit to Penalty() itself: the CDF or QF values of the upper half of
// the sample may be computed on a second thread, but the terms are always summed on the
// calling thread in ascending order. The second thread works on its own copy of the
// parameters and of the context; what it would have shown (gamma-function messages), the
// overflow flag and a numerical failure are passed on exactly as the sequential loop
// would have met them, and nothing it computed past the point where that loop stops has
// any effect. An evaluation at parameters the CDF or QF would rewrite (a large gamma
// shape, a negative generalised Pareto scale or shape) runs on the calling thread alone.
// The buffers are allocated once; an evaluation allocates nothing.
class PenaltyEvaluator {
 public:
  PenaltyEvaluator(const DistributionInfo& distribution, const PenaltySample& sample, PenaltySplit split);
  ~PenaltyEvaluator();
  PenaltyEvaluator(const PenaltyEvaluator&) = delete;
  PenaltyEvaluator& operator=(const PenaltyEvaluator&) = delete;

  // As Penalty(ctx, distribution, p, measure, sample).
  double operator()(DistributionContext& ctx, double* p, PenaltyMeasure measure);

  // True once evaluations are split.
  bool Splitting() const { return splitting_; }

 private:
  class Worker;
  double Split(DistributionContext& ctx, double* p, PenaltyMeasure measure);

  const DistributionInfo& distribution_;
  const PenaltySample sample_;
  const PenaltySplit policy_;
  bool splitting_ = false;
  int evaluations_ = 0;
  std::vector<double> values_;  // F_i or QF(i/n) at values_[i - 1]
  std::unique_ptr<Worker> worker_;
};

}  // namespace kalvemir
