// Kalvemir benchmark - nanoseconds per call of every CDF, QF and density through the
// catalogue table (as the penalty loops call them), and of the special functions.
//
// Targets: closed-form CDF and density < 60 ns, IncompleteBeta < 400 ns, inverted
// QF < 3 us.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

constexpr std::size_t kInputs = 1024;  // a power of two: the index wraps with a mask
constexpr unsigned kSeed = 20240611;

struct BenchCase {
  DistributionId id;
  std::array<double, 4> parameters;
  double mean;  // starts the inverted quantile functions
};

// Typical parameters of a fit, one row per distribution in menu order.
const BenchCase kCases[] = {
    {DistributionId::AsymmetricLaplace, {1, 2, 0.7, 0}, 2.0},
    {DistributionId::Beta1, {0, 2, 2, 3}, 0.8},
    {DistributionId::Burr12, {1, 2, 1.5, 3}, 3.0},
    {DistributionId::ChiSquared, {0, 1, 4, 0}, 4.0},
    {DistributionId::Exponential, {1, 2, 0, 0}, 3.0},
    {DistributionId::Fisher, {0, 1, 5, 7}, 1.4},
    {DistributionId::Frechet, {0, 1.5, 2.5, 0}, 2.0},
    {DistributionId::Logistic, {2, 0.8, 0, 0}, 2.0},
    {DistributionId::Gamma, {1.5, 2.5, 0, 0}, 3.75},
    {DistributionId::GEV, {1, 2, 0.3, 0}, 3.0},
    {DistributionId::GeneralisedPareto, {0, 1.5, 0.3, 0}, 2.1},
    {DistributionId::Hosking, {0, 1, 0.2, 0.5}, 0.6},
    {DistributionId::Lognormal, {1, 0.5, 0, 0}, 3.08},
    {DistributionId::Normal, {1, 2, 0, 0}, 1.0},
    {DistributionId::Paralogistic, {0, 1.5, 2.2, 0}, 1.1},
    {DistributionId::Pareto3, {1, 2, 3, 0}, 3.4},
    {DistributionId::Qexponential, {1.3, 2, 0, 0}, 1.0},
    {DistributionId::Triangular, {0, 1, 4, 0}, 1.67},
    {DistributionId::Uniform, {1, 3, 0, 0}, 2.0},
    {DistributionId::Weibull3, {1, 2, 1.7, 0}, 2.78},
};

enum class Role { Cdf, Qf, Pdf };

// Probabilities drawn once from a fixed seed; points are their quantiles, so every call
// lands inside the body of the distribution as a fit's data would.
std::vector<double> Inputs(const BenchCase& c, Role role) {
  std::mt19937 generator(kSeed);
  std::uniform_real_distribution<double> uniform(0.05, 0.95);
  std::vector<double> inputs(kInputs);
  DistributionContext ctx;
  ctx.Mean = c.mean;
  const DistributionInfo& info = Info(c.id);
  for (double& v : inputs) {
    v = uniform(generator);
    if (role != Role::Qf) {
      std::array<double, 4> p = c.parameters;
      v = info.Qf(ctx, v, p.data());
    }
  }
  return inputs;
}

void RunDistributionFunction(benchmark::State& state, const BenchCase& c, Role role) {
  const DistributionInfo& info = Info(c.id);
  const DistributionFunction function = role == Role::Cdf ? info.Cdf : role == Role::Qf ? info.Qf : info.Pdf;
  const std::vector<double> inputs = Inputs(c, role);
  DistributionContext ctx;
  ctx.Mean = c.mean;
  std::size_t i = 0;
  for (auto _ : state) {
    std::array<double, 4> p = c.parameters;  // the table may rewrite in/out parameters
    benchmark::DoNotOptimize(function(ctx, inputs[i], p.data()));
    i = (i + 1) & (kInputs - 1);
  }
}

void BM_GammaFunction(benchmark::State& state) {
  std::mt19937 generator(kSeed);
  std::uniform_real_distribution<double> uniform(0.1, 140.0);
  std::vector<double> inputs(kInputs);
  for (double& v : inputs) v = uniform(generator);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GammaFunction(inputs[i], nullptr));
    i = (i + 1) & (kInputs - 1);
  }
}
BENCHMARK(BM_GammaFunction);

void BM_ErrorFunction(benchmark::State& state) {
  std::mt19937 generator(kSeed);
  std::uniform_real_distribution<double> uniform(-4.0, 4.0);
  std::vector<double> inputs(kInputs);
  for (double& v : inputs) v = uniform(generator);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ErrorFunction(inputs[i]));
    i = (i + 1) & (kInputs - 1);
  }
}
BENCHMARK(BM_ErrorFunction);

void BM_IncompleteBeta(benchmark::State& state) {
  std::mt19937 generator(kSeed);
  std::uniform_real_distribution<double> t(0.0, 0.999), shape(0.5, 20.0);
  struct Arguments {
    double t, p, q;
  };
  std::vector<Arguments> inputs(kInputs);
  for (Arguments& a : inputs) a = {t(generator), shape(generator), shape(generator)};
  std::size_t i = 0;
  for (auto _ : state) {
    const Arguments& a = inputs[i];
    benchmark::DoNotOptimize(IncompleteBeta(a.t, a.p, a.q, nullptr));
    i = (i + 1) & (kInputs - 1);
  }
}
BENCHMARK(BM_IncompleteBeta);

// One benchmark per distribution and role, named like the functions: "NormalCDF".
const bool kRegistered = [] {
  for (const BenchCase& c : kCases) {
    const std::string stem(Info(c.id).Stem);
    for (Role role : {Role::Cdf, Role::Qf, Role::Pdf}) {
      const char* suffix = role == Role::Cdf ? "CDF" : role == Role::Qf ? "QF" : "PDF";
      benchmark::RegisterBenchmark((stem + suffix).c_str(),
                                   [&c, role](benchmark::State& state) { RunDistributionFunction(state, c, role); });
    }
  }
  return true;
}();

}  // namespace
}  // namespace kalvemir
