// Kalvemir benchmarks - the bootstrap run and the feasible regions of its third chart.
#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <vector>

#include "bootstrap/confidence.h"
#include "bootstrap/feasible_region.h"
#include "bootstrap/resampling.h"
#include "bootstrap/uniform_stream.h"
#include "distributions/distribution_context.h"

namespace {

// n values from a gamma distribution, the kind of skewed data the bootstrap is run on.
std::vector<double> Values(int n) {
  std::mt19937_64 random(20261213);
  std::gamma_distribution<double> gamma(2.0, 10.0);
  std::vector<double> v(static_cast<std::size_t>(n));
  for (double& x : v) x = gamma(random);
  return v;
}

// A whole run as Start makes it: the trials (every statistic and 100 centiles each),
// then the twelve half-widths. range(0) values, range(1) trials, range(2) threads
// (0: the machine's cores, which is what the window uses).
void BM_BootstrapRun(benchmark::State& state) {
  const std::vector<double> data = Values(static_cast<int>(state.range(0)));
  const kalvemir::BootstrapRunOptions options{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  kalvemir::DistributionContext ctx;
  for (auto _ : state) {
    kalvemir::UniformStream stream(12345);
    kalvemir::BootstrapTrials trials;
    const auto outcome = kalvemir::RunBootstrap(
        data, options, [&stream](std::span<std::uint32_t> indices) { kalvemir::DrawResample(stream, indices); },
        trials, [](int) { return true; });
    benchmark::DoNotOptimize(outcome);
    const auto widths = kalvemir::ConfidenceHalfWidths(trials, kalvemir::ConfidenceFactor(ctx, 95));
    benchmark::DoNotOptimize(widths);
  }
}
BENCHMARK(BM_BootstrapRun)
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 1})
    ->Args({10000, 1000, 2})
    ->Args({1000, 1000, 0})
    ->Args({100, 50, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FeasibleRegion(benchmark::State& state) {
  const auto id = static_cast<kalvemir::DistributionId>(state.range(0));
  for (auto _ : state) {
    const kalvemir::FeasibleRegion region = kalvemir::ComputeFeasibleRegion(id, 2.5, nullptr);
    benchmark::DoNotOptimize(region.Paths.data());
  }
}
BENCHMARK(BM_FeasibleRegion)
    ->Arg(static_cast<int>(kalvemir::DistributionId::Burr12))
    ->Arg(static_cast<int>(kalvemir::DistributionId::Fisher))
    ->Arg(static_cast<int>(kalvemir::DistributionId::Gamma))
    ->Arg(static_cast<int>(kalvemir::DistributionId::Weibull3))
    ->Unit(benchmark::kMillisecond);

}  // namespace
