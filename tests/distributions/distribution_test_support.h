// Kalvemir tests - shared fixtures of the distribution tests.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "distributions/message_sink.h"

namespace kalvemir::test {

// Records every message a kernel shows.
class RecordingSink : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { information.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::vector<std::string> information;
  std::vector<std::string> errors;
};

struct ReferencePoint {
  double x;
  double value;
};

struct IncompleteBetaReference {
  double t;
  double p;
  double q;
  double value;
};

struct GammaReference {
  double x;
  double beta;
  double kay;
  double value;
};

struct DistributionReference {
  DistributionId id;
  std::array<double, 4> parameters;
  double x;
  double cdf;
  double density;
};

struct QuantileReference {
  DistributionId id;
  std::array<double, 4> parameters;
  double mean;  // the data mean that starts the inverted quantile functions
  double F;
  double lower_end;  // of the support
  double quantile;
  double density;  // at the quantile
};

inline void PrintTo(const QuantileReference& ref, std::ostream* os) {
  *os << Info(ref.id).Stem << " F = " << ref.F << ", mean " << ref.mean;
}

// The reference tables written by tools/make_distribution_references.py.
#include "distributions/reference_values.inc"

// Calls through the catalogue with a copy of the parameters (the table may rewrite them).
inline double CallCdf(DistributionContext& ctx, DistributionId id, double x, std::array<double, 4> p) {
  return Info(id).Cdf(ctx, x, p.data());
}
inline double CallQf(DistributionContext& ctx, DistributionId id, double f, std::array<double, 4> p) {
  return Info(id).Qf(ctx, f, p.data());
}
inline double CallPdf(DistributionContext& ctx, DistributionId id, double x, std::array<double, 4> p) {
  return Info(id).Pdf(ctx, x, p.data());
}

// Typical parameters of one distribution with a range [low, high] that holds all but a
// negligible part of its mass (the whole support when it is bounded), and the mean that
// starts the inverted quantile functions.
struct TypicalCase {
  std::string name;
  DistributionId id;
  std::array<double, 4> parameters;
  double low;
  double high;
  double mean;
};

inline std::vector<TypicalCase> TypicalCases() {
  using D = DistributionId;
  return {
      {"AsymmetricLaplace", D::AsymmetricLaplace, {1, 2, 0.7, 0}, -40, 80, 1.0 + 2 * (1 / 0.7 - 0.7)},
      {"AsymmetricLaplaceWide", D::AsymmetricLaplace, {0, 1, 1.6, 0}, -60, 30, 0 + (1 / 1.6 - 1.6)},
      {"Beta1", D::Beta1, {0, 2, 2, 3}, 0, 2, 0.8},
      {"Beta1Skewed", D::Beta1, {1, 3, 1.5, 1.2}, 1, 3, 1 + 2 * 1.5 / 2.7},
      {"Burr12", D::Burr12, {1, 2, 1.5, 3}, 1, 400, 3.0},
      {"ChiSquared", D::ChiSquared, {0, 1, 4, 0}, 0, 80, 4},
      {"ChiSquaredShifted", D::ChiSquared, {1, 2, 7.3, 0}, 1, 150, 1 + 2 * 7.3},
      {"Exponential", D::Exponential, {1, 2, 0, 0}, 1, 60, 3},
      {"Fisher", D::Fisher, {0, 1, 5, 7}, 0, 400, 7.0 / 5.0},
      {"Frechet", D::Frechet, {0, 1.5, 2.5, 0}, 0, 3000, 2.0},
      {"Logistic", D::Logistic, {2, 0.8, 0, 0}, -25, 30, 2},
      {"Gamma", D::Gamma, {1.5, 2.5, 0, 0}, 0, 80, 3.75},
      {"GammaLargeShape", D::Gamma, {0.5, 30.7, 0, 0}, 0, 40, 15.35},
      {"GEVGumbel", D::GEV, {0, 1, 0, 0}, -4, 40, 0.5772},
      {"GEVFrechetType", D::GEV, {1, 2, 0.3, 0}, -5.6, 9000, 3},
      {"GEVBounded", D::GEV, {0, 1, -0.4, 0}, -8, 2.5, 0.3},
      {"GeneralisedPareto", D::GeneralisedPareto, {0, 1.5, 0.3, 0}, 0, 60000, 1.5 / 0.7},
      {"Hosking", D::Hosking, {0, 1, 0.2, 0.5}, -0.7434918, 5, 0.6},
      {"HoskingNegative", D::Hosking, {1, 2, -0.2, 0.3}, -1.7, 200000, 2},
      {"Lognormal", D::Lognormal, {1, 0.5, 0, 0}, 0, 60, 3.08},
      {"Normal", D::Normal, {1, 2, 0, 0}, -15, 17, 1},
      {"Paralogistic", D::Paralogistic, {0, 1.5, 2.2, 0}, 0, 120, 1.1},
      {"Pareto3", D::Pareto3, {1, 2, 3, 0}, 1, 40000, 3.4},
      {"QexponentialHeavy", D::Qexponential, {1.3, 2, 0, 0}, 0, 1e6, 1.0},
      {"QexponentialBounded", D::Qexponential, {0.5, 1, 0, 0}, 0, 2, 0.67},
      {"Triangular", D::Triangular, {0, 1, 4, 0}, 0, 4, 5.0 / 3.0},
      {"Uniform", D::Uniform, {1, 3, 0, 0}, 1, 3, 2},
      {"Weibull3", D::Weibull3, {1, 2, 1.7, 0}, 1, 40, 2.78},
  };
}

}  // namespace kalvemir::test
