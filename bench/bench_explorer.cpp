// Kalvemir benchmarks - one explorer redraw: the 500-segment curve and the four key
// values, as every slider Scroll recomputes them. Hosking integrates its moments from
// 20000 density evaluations (the costly one); the normal curve is the cheap one.
#include <benchmark/benchmark.h>

#include "explorer/explorer_state.h"

namespace {

using kalvemir::DistributionId;

void Redraw(benchmark::State& state, DistributionId id) {
  kalvemir::ExplorerState explorer;
  kalvemir::SelectDistribution(explorer, id, nullptr);
  for (auto _ : state) {
    kalvemir::PlotPDF(explorer, nullptr);
    benchmark::DoNotOptimize(explorer.Keys.Mean.data());
    benchmark::DoNotOptimize(explorer.Curve.Points.data());
  }
}

void BM_RedrawHosking(benchmark::State& state) { Redraw(state, DistributionId::Hosking); }
BENCHMARK(BM_RedrawHosking)->Unit(benchmark::kMillisecond);

void BM_RedrawBurr12(benchmark::State& state) { Redraw(state, DistributionId::Burr12); }
BENCHMARK(BM_RedrawBurr12)->Unit(benchmark::kMicrosecond);

void BM_RedrawNormal(benchmark::State& state) { Redraw(state, DistributionId::Normal); }
BENCHMARK(BM_RedrawNormal)->Unit(benchmark::kMicrosecond);

}  // namespace
