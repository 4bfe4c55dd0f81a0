// Kalvemir tests - every function over hostile arguments: each call returns a finite
// number or throws NumericalFailure; never an infinity, a NaN, another exception or a hang.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution_test_support.h"
#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

// Accepts only the two messages the gamma function may show.
class GammaMessageCheck : public MessageSink {
 public:
  // Any information message from these calls is unexpected and fails the test.
  void ShowInformation(const std::string& text) override { ADD_FAILURE() << "information: " << text; }
  void ShowError(const std::string& text) override {
    const std::string suffix = ") is infinite";
    // A pole message must start with "Gamma(", end with ") is infinite" and hold at least one
    // character between them, so its size must exceed 6 + 13 = 19.
    const bool pole = text.rfind("Gamma(", 0) == 0 && text.size() > 6 + suffix.size() &&
                      text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    // An overflow message must start with the overflow line followed by a blank line.
    const bool overflow = text.rfind("Gamma function overflow\n\n", 0) == 0;
    if (!pole && !overflow) ADD_FAILURE() << "unexpected message: " << text;
    ++count;
  }
  long count = 0;
};

// Tallies of calls that returned a finite value and calls that threw NumericalFailure.
struct Outcome {
  long values = 0;
  long failures = 0;
};

// Runs one call; anything but a finite value or a NumericalFailure is a test failure.
template <typename Call>
void Check(Outcome& outcome, const Call& call, const std::string& where) {
  try {
    // A finite value counts; an infinity or NaN is reported with the call's description.
    const double v = call();
    if (!std::isfinite(v)) {
      ADD_FAILURE() << where << " returned " << v;
    } else {
      ++outcome.values;
    }
  } catch (const NumericalFailure&) {
    ++outcome.failures;
  } catch (const std::exception& e) {
    ADD_FAILURE() << where << " threw " << e.what();
  }
}

// Zero, negatives, moderate values and magnitudes at the edges of the double range, each tried in
// every parameter slot.
const std::vector<double> kParameterValues = {0.0, -1.0, 0.5, 3.0, 150.0, 1e300, -1e300, 1e-300};
const std::vector<double> kPoints = {-1e300, -2.0, -1e-300, 0.0, 0.5, 1.0, 3.0, 200.0, 1e300};
// Probabilities outside [0, 1], at its two ends and just inside them.
const std::vector<double> kProbabilities = {0.0, 1.0, -0.5, 2.0, 0.5, 1e-12, 1.0 - 1e-12, 0.999};

std::string Describe(const DistributionInfo& info, const char* role, double x, const std::array<double, 4>& p) {
  // std::to_string prints six decimals, so stem Normal, role CDF, x = 0.5 and parameters {1, 2}
  // give NormalCDF(0.500000, 1.000000, 2.000000); only ParameterCount parameters are listed.
  std::string text = std::string(info.Stem) + role + "(" + std::to_string(x);
  for (int k = 0; k < info.ParameterCount; ++k) text += ", " + std::to_string(p[k]);
  return text + ")";
}

// Every combination of kParameterValues for the distribution's parameters.
std::vector<std::array<double, 4>> ParameterGrid(int count) {
  // Starts with one all-zero row and multiplies the rows by the eight values for each parameter,
  // so three parameters give 8^3 = 512 rows; slots past count stay 0.
  std::vector<std::array<double, 4>> grid(1, {0, 0, 0, 0});
  for (int k = 0; k < count; ++k) {
    std::vector<std::array<double, 4>> next;
    for (const auto& row : grid) {
      for (double v : kParameterValues) {
        auto extended = row;
        extended[k] = v;
        next.push_back(extended);
      }
    }
    grid = std::move(next);
  }
  return grid;
}

class HostileArguments : public ::testing::TestWithParam<DistributionId> {};

TEST_P(HostileArguments, CdfAndDensityNeverReturnInfOrNan) {
  const DistributionInfo& info = Info(GetParam());
  GammaMessageCheck messages;
  Outcome outcome;
  for (const auto& parameters : ParameterGrid(info.ParameterCount)) {
    for (double x : kPoints) {
      // A fresh context per point keeps context state left by one call from reaching the next.
      DistributionContext ctx;
      ctx.Messages = &messages;
      // The functions take the array by pointer and some write parameters back, so each call works
      // on its own copy of the grid row.
      auto p = parameters;
      Check(outcome, [&] { return info.Cdf(ctx, x, p.data()); }, Describe(info, "CDF", x, parameters));
      // A parameter the CDF wrote back must itself stay finite.
      for (int k = 0; k < info.ParameterCount; ++k) ASSERT_TRUE(std::isfinite(p[k]));
      // Reset so the density sees the grid row, not what the CDF wrote back.
      p = parameters;
      Check(outcome, [&] { return info.Pdf(ctx, x, p.data()); }, Describe(info, "PDF", x, parameters));
    }
  }
  // The grid holds usable parameters too: not everything fails.
  EXPECT_GT(outcome.values, 0);
  EXPECT_GT(outcome.failures + outcome.values, 0);
}

TEST_P(HostileArguments, QuantileFunctionNeverReturnsInfOrNan) {
  const DistributionInfo& info = Info(GetParam());
  GammaMessageCheck messages;
  Outcome outcome;
  for (const auto& parameters : ParameterGrid(info.ParameterCount)) {
    // Each probability is tried under two context means, since a quantile function may read
    // ctx.Mean.
    for (double mean : {0.0, 2.5}) {
      for (double F : kProbabilities) {
        DistributionContext ctx;
        ctx.Mean = mean;
        ctx.Messages = &messages;
        auto p = parameters;
        // The probability is printed in the x slot of the description.
        Check(outcome, [&] { return info.Qf(ctx, F, p.data()); }, Describe(info, "QF", F, parameters));
      }
    }
  }
  EXPECT_GT(outcome.values, 0);
}

// All twenty distributions, each test named by its stem.
INSTANTIATE_TEST_SUITE_P(All, HostileArguments,
                         ::testing::Values(DistributionId::AsymmetricLaplace, DistributionId::Beta1,
                                           DistributionId::Burr12, DistributionId::ChiSquared,
                                           DistributionId::Exponential, DistributionId::Fisher,
                                           DistributionId::Frechet, DistributionId::Logistic,
                                           DistributionId::Gamma, DistributionId::GEV,
                                           DistributionId::GeneralisedPareto, DistributionId::Hosking,
                                           DistributionId::Lognormal, DistributionId::Normal,
                                           DistributionId::Paralogistic, DistributionId::Pareto3,
                                           DistributionId::Qexponential, DistributionId::Triangular,
                                           DistributionId::Uniform, DistributionId::Weibull3),
                         [](const ::testing::TestParamInfo<DistributionId>& info) {
                           return std::string(Info(info.param).Stem);
                         });

TEST(HostileArguments, SpecialFunctions) {
  GammaMessageCheck messages;
  Outcome outcome;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Signed zeros, values near the smallest doubles, negative integers and half-integers, large and
  // huge magnitudes, NaN and both infinities, each passed to gamma and erf and paired with every
  // value for the two-argument arc tangent.
  const std::vector<double> values = {0.0,    -0.0,  1e-310, -1e-310, 1e-300, 0.5,   -0.5,  -7.0, 141.0,
                                      141.5,  -141.5, 171.0, 1e15,   -1e15 - 0.5, 1e300, -1e300, 1e308,
                                      -1e308, nan,   inf,   -inf};
  for (double x : values) {
    Check(outcome, [&] { return GammaFunction(x, &messages); }, "Gamma(" + std::to_string(x) + ")");
    Check(outcome, [&] { return ErrorFunction(x); }, "erf(" + std::to_string(x) + ")");
    for (double y : values) {
      Check(outcome, [&] { return ArcTangent2(y, x); }, "atan2(" + std::to_string(y) + ")");
    }
  }
  // Incomplete beta at t inside, at the ends of and outside [0, 1], and NaN, against every pair of
  // parameter values.
  for (double t : {0.0, 1e-300, 0.3, 0.999999, 1.0, -0.5, 2.0, nan}) {
    for (double p : kParameterValues) {
      for (double q : kParameterValues) {
        Check(outcome, [&] { return IncompleteBeta(t, p, q, &messages); },
              "IncompleteBeta(" + std::to_string(t) + ", " + std::to_string(p) + ", " + std::to_string(q) + ")");
      }
    }
  }
  EXPECT_GT(outcome.values, 0);
  // Some of these arguments must be refused with NumericalFailure, so the failure path is
  // exercised as well.
  EXPECT_GT(outcome.failures, 0);
}

}  // namespace
}  // namespace kalvemir
