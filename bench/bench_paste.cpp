// Kalvemir benchmarks - reading a pasted column and computing its statistics.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "app/data_commands.h"
#include "app/quiet_host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "stats/column_text.h"
#include "stats/number_text.h"
#include "stats/sort_values.h"

namespace {

std::string Column(int lines) {
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> normal(50.0, 7.0);
  std::string text;
  for (int i = 0; i < lines; ++i) text += kalvemir::NumberText(normal(random)) + "\r\n";
  return text;
}

// Two columns copied from a spreadsheet: a heading line, then a value and a date.
std::string TwoColumns(int lines) {
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> normal(50.0, 7.0);
  std::string text = "Flow (m3/s)\tDate\r\n";
  for (int i = 0; i < lines; ++i) {
    text += kalvemir::NumberText(normal(random)) + "\t" + std::to_string(1 + i % 28) + "/03/1987\r\n";
  }
  return text;
}

// One paste of `lines` lines: parse, sort, statistics, bins.
void BM_PasteAndStatistics(benchmark::State& state) {
  const std::string text = Column(static_cast<int>(state.range(0)));
  kalvemir::QuietHost host(text);
  for (auto _ : state) {
    kalvemir::Workbench wb(host);
    kalvemir::StartUp(wb);
    kalvemir::Paste(wb);
    benchmark::DoNotOptimize(wb.stats.Mean);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteAndStatistics)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same with two columns under a heading: the second column is skipped, with one
// message.
void BM_PasteTwoColumns(benchmark::State& state) {
  const std::string text = TwoColumns(static_cast<int>(state.range(0)));
  kalvemir::QuietHost host(text);
  for (auto _ : state) {
    kalvemir::Workbench wb(host);
    kalvemir::StartUp(wb);
    kalvemir::Paste(wb);
    benchmark::DoNotOptimize(wb.stats.Mean);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteTwoColumns)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading a clipboard of `lines` lines: only the first 10001 are looked at, so the cost
// stays flat beyond that.
void BM_ReadColumn(benchmark::State& state) {
  const std::string text = Column(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kalvemir::ColumnReading reading = kalvemir::ReadColumn(text);
    benchmark::DoNotOptimize(reading.Values.data());
  }
}
BENCHMARK(BM_ReadColumn)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reading two columns: each line is split at its first tab and the rest only looked at
// for non-blank text.
void BM_ReadColumnTwoColumns(benchmark::State& state) {
  const std::string text = TwoColumns(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    kalvemir::ColumnReading reading = kalvemir::ReadColumn(text);
    benchmark::DoNotOptimize(reading.Values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadColumnTwoColumns)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sorting a pasted sample of normal values.
void BM_SortValues(benchmark::State& state) {
  std::mt19937_64 random(20261213);
  std::normal_distribution<double> normal(50.0, 7.0);
  std::vector<double> sample(static_cast<std::size_t>(state.range(0)));
  for (double& x : sample) x = normal(random);
  std::vector<double> values;
  for (auto _ : state) {
    values = sample;
    kalvemir::SortValues(values);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortValues)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
