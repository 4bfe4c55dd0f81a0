// Kalvemir benchmarks - the automatic limit search and the EVA scans.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "eva/period.h"
#include "eva/threshold.h"

namespace {

// n values: `zeros` of them 0, the others from an exponential distribution, shuffled.
std::vector<double> Values(int n, int zeros) {
  std::mt19937_64 random(20261213);
  std::exponential_distribution<double> exponential(0.1);
  std::vector<double> v(static_cast<std::size_t>(zeros), 0.0);
  while (static_cast<int>(v.size()) < n) v.push_back(exponential(random));
  std::shuffle(v.begin(), v.end(), random);
  return v;
}

std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Without ties the search stops at its first position: one count.
void BM_AutomaticLimit(benchmark::State& state) {
  const std::vector<double> data = Values(static_cast<int>(state.range(0)), 0);
  const std::vector<double> sorted = Sorted(data);
  for (auto _ : state) {
    kalvemir::AutomaticLimit found = kalvemir::FindAutomaticLimit(sorted, data, kalvemir::Direction::GreaterThan);
    benchmark::DoNotOptimize(found.Events);
  }
}
BENCHMARK(BM_AutomaticLimit)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The worst case: all but 20 values are 0, so "greater than" walks down through every
// tied position to the first sorted value, counting all values at each step.
void BM_AutomaticLimitThroughTies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> data = Values(n, n - 20);
  const std::vector<double> sorted = Sorted(data);
  for (auto _ : state) {
    kalvemir::AutomaticLimit found = kalvemir::FindAutomaticLimit(sorted, data, kalvemir::Direction::GreaterThan);
    benchmark::DoNotOptimize(found.Position);
  }
}
BENCHMARK(BM_AutomaticLimitThroughTies)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One Highlight's scans of 10000 values.
void BM_ExceedancesAndPeriods(benchmark::State& state) {
  const std::vector<double> data = Values(10000, 0);
  for (auto _ : state) {
    kalvemir::ExceedanceScan scan = kalvemir::ScanExceedances(data, 30.0, kalvemir::Direction::GreaterThan);
    kalvemir::EventIntervals intervals = kalvemir::FindEventIntervals(data, 30.0, kalvemir::Direction::GreaterThan);
    kalvemir::PeriodScan periods = kalvemir::FindPeriodExtremes(data, 333, kalvemir::PeriodKind::Maxima);
    benchmark::DoNotOptimize(scan.Exceedances.data());
    benchmark::DoNotOptimize(intervals.Intervals.data());
    benchmark::DoNotOptimize(periods.Extremes.data());
  }
}
BENCHMARK(BM_ExceedancesAndPeriods)->Unit(benchmark::kMicrosecond);

}  // namespace
