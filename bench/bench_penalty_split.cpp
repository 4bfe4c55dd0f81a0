// Kalvemir benchmark - where splitting a penalty evaluation over two cores starts to pay.
//
//   Split/<never|always>/<n>   one normal Cramer-von Mises evaluation of n values, on the
//                              calling thread alone or with the upper half on a second
//                              thread (wall-clock time).
// The evaluator splits once one evaluation takes longer than its threshold; the threshold
// is set from the n where "always" becomes quicker than "never" on an idle machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "distributions/catalogue.h"
#include "fit/penalty_evaluator.h"

namespace kalvemir {
namespace {

void BM_Split(benchmark::State& state, PenaltySplit split) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> normal(50.0, 7.0);
  std::vector<double> sorted(static_cast<std::size_t>(n));
  for (double& x : sorted) x = normal(random);
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> levels;
  for (int j = 0; j <= n; ++j) levels.push_back(static_cast<double>(j) / n);
  const PenaltySample sample{sorted.data(), levels.data(), n};
  PenaltyEvaluator evaluate(Info(DistributionId::Normal), sample, split);
  DistributionContext ctx;
  double p[4] = {50.0, 7.0};
  for (auto _ : state) benchmark::DoNotOptimize(evaluate(ctx, p, PenaltyMeasure::CramerVonMises));
}

BENCHMARK_CAPTURE(BM_Split, never, PenaltySplit::Never)
    ->RangeMultiplier(2)->Range(256, 16384)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Split, always, PenaltySplit::Always)
    ->RangeMultiplier(2)->Range(256, 16384)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalvemir
