// Kalvemir benchmarks - the chart computations a user waits for: a kernel redraw while
// the bandwidth slider is dragged (101 x n normal densities), and the Q-Q data plot's
// points without the window.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "app/chart_commands.h"
#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/quiet_host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "stats/number_text.h"

namespace {

std::string GammaColumn(int lines) {
  std::mt19937_64 random(20261213);
  std::gamma_distribution<double> gamma(2.5, 120.0);
  std::string text;
  for (int i = 0; i < lines; ++i) text += kalvemir::NumberText(gamma(random)) + "\r\n";
  return text;
}

struct Loaded {
  explicit Loaded(int n) : host(GammaColumn(n)), wb(host) {
    kalvemir::StartUp(wb);
    kalvemir::Paste(wb);
  }
  kalvemir::QuietHost host;
  kalvemir::Workbench wb;
};

// One Scroll of the density slider: the whole curve for a new bandwidth and the 100
// segments moved. Must stay under 8 ms at n = 10000 for a smooth drag.
void BM_KernelRedraw(benchmark::State& state) {
  Loaded loaded(static_cast<int>(state.range(0)));
  kalvemir::KernelDensityChart(loaded.wb);
  int slider = 0;
  for (auto _ : state) {
    kalvemir::BandwidthScroll(loaded.wb, slider);
    slider = (slider + 7) % 101;
    benchmark::DoNotOptimize(loaded.wb.charts.KernelCurve.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 101);
}
BENCHMARK(BM_KernelRedraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same for the cumulative kernel, which integrates the curve as well.
void BM_CumulativeKernelRedraw(benchmark::State& state) {
  Loaded loaded(static_cast<int>(state.range(0)));
  kalvemir::KernelCumulativeChart(loaded.wb);
  int slider = 0;
  for (auto _ : state) {
    kalvemir::CumulativeBandwidthScroll(loaded.wb, slider);
    slider = (slider + 7) % 101;
    benchmark::DoNotOptimize(loaded.wb.charts.KernelCurve.data());
  }
}
BENCHMARK(BM_CumulativeKernelRedraw)->Arg(10000)->Unit(benchmark::kMillisecond);

// The Q-Q data plot of a gamma fit without a window: n - 1 inverted quantiles and the
// points (the window's repaints are measured by bench_qq_window).
void BM_QQdataPoints(benchmark::State& state) {
  Loaded loaded(static_cast<int>(state.range(0)));
  kalvemir::FitCommand(loaded.wb, kalvemir::DistributionId::Gamma);
  for (auto _ : state) {
    kalvemir::Refresh(loaded.wb);
    kalvemir::QQdataChart(loaded.wb);
    benchmark::DoNotOptimize(loaded.wb.charts.LastQQ.Drawn);
  }
}
BENCHMARK(BM_QQdataPoints)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
