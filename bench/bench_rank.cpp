// Kalvemir benchmark - "Fit all and rank...": all twenty CDF fits with Cramer-von Mises.
//
//   Rank/rivers/<threads>    the shared rivers sample (141 river lengths); target < 0.5 s
//   Rank/n10000/<threads>    10000 seeded gamma-like values; target < 5 s
// with the fits on one worker thread and on two (the two cores of the target machine).
// Times are wall-clock (real) seconds per ranking. Build with -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/data_commands.h"
#include "app/quiet_host.h"
#include "app/ranking.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "stats/number_text.h"

namespace kalvemir {
namespace {

RankingSample SampleFromText(std::string text) {
  QuietHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  return SampleOf(wb);
}

std::string RiversText() {
  std::ifstream file(std::string(KALVEMIR_BENCH_DATA_DIR) + "/samples/rivers.txt", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string SeededText(int n) {
  std::mt19937_64 rng(20240611);
  std::gamma_distribution<double> draw(3.0, 2.0);
  std::string text;
  for (int i = 0; i < n; ++i) text += NumberText(1.0 + draw(rng)) + "\r\n";
  return text;
}

void Rank(benchmark::State& state, const RankingSample& sample) {
  const int threads = static_cast<int>(state.range(0));
  int fitted = 0;
  for (auto _ : state) {
    const std::vector<RankingEntry> entries =
        RankDistributions(sample, FitFunction::CDF, PenaltyKind::CramerVonMises, threads);
    fitted = static_cast<int>(entries.size());
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["entries"] = fitted;
}

void Rivers(benchmark::State& state) {
  static const RankingSample sample = SampleFromText(RiversText());
  Rank(state, sample);
}

void TenThousand(benchmark::State& state) {
  static const RankingSample sample = SampleFromText(SeededText(10000));
  Rank(state, sample);
}

BENCHMARK(Rivers)->Name("Rank/rivers")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TenThousand)->Name("Rank/n10000")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace kalvemir
