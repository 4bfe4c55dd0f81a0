// Kalvemir benchmark - the fits and their penalty loops.
//
// For every distribution, on a fixed synthetic sample drawn through its own quantile
// function (seeded), at n = 1000 and n = 10000:
//   Fit/<stem>/<cdf|qf>/<n>       one whole fit command (search, fitted column, expected
//                                 counts, reliability), in seconds per fit;
//   Term/<stem>/<cdf|qf>/<n>      one penalty evaluation at the true parameters (ns_per_term)
//                                 and, alternating with it, the bare CDF or QF called over the
//                                 same values and summed (ns_per_call): the floor a penalty
//                                 term cannot go below. term_over_call is the penalty loop's
//                                 overhead (target: at most 1.3).
// Fit times are wall-clock (real) time: slow penalty evaluations use a second core.
// Build with -DCMAKE_BUILD_TYPE=Release for figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/quiet_host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "distributions/catalogue.h"
#include "fit/penalty.h"
#include "stats/number_text.h"

namespace kalvemir {
namespace {

struct Truth {
  DistributionId Id;
  std::vector<double> Parameters;  // catalogue order
  double Mean;                     // start of the inverted quantile functions
};

const std::vector<Truth>& Truths() {
  using Id = DistributionId;
  static const std::vector<Truth> kTruths = {
      {Id::AsymmetricLaplace, {10.0, 2.0, 1.5}, 10.0}, {Id::Beta1, {0.0, 1.0, 2.0, 5.0}, 2.0 / 7.0},
      {Id::Burr12, {0.0, 1.0, 2.0, 3.0}, 0.8},         {Id::ChiSquared, {5.0, 2.0, 4.0}, 13.0},
      {Id::Exponential, {3.0, 2.0}, 5.0},              {Id::Fisher, {0.0, 1.0, 10.0, 20.0}, 20.0 / 18.0},
      {Id::Frechet, {0.0, 2.0, 4.0}, 2.5},             {Id::Logistic, {5.0, 1.5}, 5.0},
      {Id::Gamma, {2.0, 3.0}, 6.0},                    {Id::GEV, {10.0, 2.0, 0.1}, 11.4},
      {Id::GeneralisedPareto, {1.0, 2.0, 0.2}, 3.5},   {Id::Hosking, {10.0, 2.0, 0.1, 0.3}, 11.0},
      {Id::Lognormal, {1.0, 0.5}, 3.08},               {Id::Normal, {10.0, 2.0}, 10.0},
      {Id::Paralogistic, {0.0, 2.0, 3.0}, 1.6},        {Id::Pareto3, {0.0, 2.0, 4.0}, 2.2},
      {Id::Qexponential, {1.2, 0.5}, 3.3},             {Id::Triangular, {0.0, 3.0, 10.0}, 13.0 / 3.0},
      {Id::Uniform, {2.0, 7.0}, 4.5},                  {Id::Weibull3, {1.0, 2.0, 1.5}, 2.8},
  };
  return kTruths;
}

std::vector<double> Draw(const Truth& t, int n) {
  std::mt19937_64 rng(20240611);
  DistributionContext ctx;
  ctx.Mean = t.Mean;
  std::vector<double> sample;
  for (int i = 0; i < n; ++i) {
    const double u = (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53;
    std::vector<double> p = t.Parameters;
    p.resize(4);
    sample.push_back(Info(t.Id).Qf(ctx, u, p.data()));
  }
  return sample;
}

// The sample as pasted text, as the window receives it.
std::string ColumnText(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += NumberText(v) + "\r\n";
  return text;
}

void BM_Fit(benchmark::State& state, const Truth& t, bool qf, int n) {
  QuietHost host;
  Workbench wb(host);
  StartUp(wb);
  host.clipboard = ColumnText(Draw(t, n));
  Paste(wb);
  if (qf) ChooseFunction(wb, FitFunction::QF);
  for (auto _ : state) {
    FitCommand(wb, t.Id);
    benchmark::DoNotOptimize(wb.fit.Parameters.data());
  }
  state.counters["iterations"] = std::stod("0" + wb.panel.Iterations.Text);
}

struct PreparedSample {
  std::vector<double> Sorted;
  std::vector<double> Levels;
};

PreparedSample Prepare(const Truth& t, int n) {
  PreparedSample s;
  s.Sorted = Draw(t, n);
  std::sort(s.Sorted.begin(), s.Sorted.end());
  for (int j = 0; j <= n; ++j) s.Levels.push_back(static_cast<double>(j) / n);
  return s;
}

// One penalty evaluation and one bare pass of the CDF or QF over the same values, timed
// alternately in the same iteration so that both see the same machine.
void BM_Term(benchmark::State& state, const Truth& t, bool qf, int n) {
  const PreparedSample s = Prepare(t, n);
  const PenaltySample view{s.Sorted.data(), s.Levels.data(), n};
  const DistributionInfo& info = Info(t.Id);
  DistributionContext ctx;
  ctx.Mean = t.Mean;
  const PenaltyMeasure measure = qf ? PenaltyMeasure::QuantileSquares : PenaltyMeasure::CramerVonMises;
  std::vector<double> p = t.Parameters;
  p.resize(4);
  const int terms = qf ? n - 1 : n;
  double penalty_seconds = 0.0;
  double call_seconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Penalty(ctx, info, p.data(), measure, view));
    auto middle = std::chrono::steady_clock::now();
    double sum = 0.0;
    if (qf) {
      for (int i = 1; i < n; ++i) sum += info.Qf(ctx, s.Levels[static_cast<std::size_t>(i)], p.data());
    } else {
      for (int i = 0; i < n; ++i) sum += info.Cdf(ctx, s.Sorted[static_cast<std::size_t>(i)], p.data());
    }
    benchmark::DoNotOptimize(sum);
    auto end = std::chrono::steady_clock::now();
    penalty_seconds += std::chrono::duration<double>(middle - start).count();
    call_seconds += std::chrono::duration<double>(end - middle).count();
  }
  const double evaluations = static_cast<double>(state.iterations()) * terms;
  state.counters["ns_per_term"] = 1e9 * penalty_seconds / evaluations;
  state.counters["ns_per_call"] = 1e9 * call_seconds / evaluations;
  state.counters["term_over_call"] = penalty_seconds / call_seconds;
}

const bool kRegistered = [] {
  for (const Truth& t : Truths()) {
    const std::string stem(Info(t.Id).Stem);
    for (bool qf : {false, true}) {
      const std::string side = qf ? "qf" : "cdf";
      for (int n : {1000, 10000}) {
        const std::string suffix = stem + "/" + side + "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("Fit/" + suffix).c_str(), BM_Fit, t, qf, n)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Term/" + suffix).c_str(), BM_Term, t, qf, n)->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace kalvemir
