// The gamma and Fisher CDFs of two points and their QFs of many probabilities, whose
// inversions run two at a time: the values, parameters, messages and failure of the
// one-at-a-time functions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "distributions/distribution_functions.h"
#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

class RecordingSink : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { texts.push_back("i:" + text); }
  void ShowError(const std::string& text) override { texts.push_back("e:" + text); }
  std::vector<std::string> texts;
};

// A value, or the failure's message.
std::string Text(double value) { return std::to_string(value) + " " + std::to_string(std::bit_cast<std::uint64_t>(value)); }

TEST(GammaCDFPair, GivesTheValuesOfTwoCalls) {
  // Points from 0 to far out, where (X / Beta)^Kay overflows for the largest shapes.
  const std::vector<double> points = {-1.0, 0.0, 1e-300, 0.01, 0.7, 3.0, 6.0, 17.5, 60.0, 400.0};
  int failures = 0;
  for (const auto& [beta, kay] : {std::pair{2.0, 3.0}, std::pair{0.3, 0.5}, std::pair{1.0, 139.5},
                                  std::pair{0.1, 140.0}, std::pair{5.0, -0.5}}) {
    for (double a : points) {
      for (double b : points) {
        DistributionContext ctx;
        std::string expected[2];
        const double x[2] = {a, b};
        for (int k = 0; k < 2; ++k) {
          double beta_k = beta;
          double kay_k = kay;
          try {
            expected[k] = Text(GammaCDF(ctx, x[k], beta_k, kay_k));
          } catch (const NumericalFailure& e) {
            expected[k] = e.what();
          }
        }
        std::string got[2];
        double pa = -1.0;
        double pb = -1.0;
        ctx.OverflowFlag = true;
        try {
          GammaCDFPair(ctx, a, b, beta, kay, pa, pb);
          got[0] = Text(pa);
          got[1] = Text(pb);
          EXPECT_FALSE(ctx.OverflowFlag);
        } catch (const NumericalFailure& e) {
          // A pair fails with the failure of one of its points.
          got[0] = got[1] = e.what();
          EXPECT_TRUE(got[0] == expected[0] || got[0] == expected[1]) << got[0];
          ++failures;
          continue;
        }
        EXPECT_EQ(got[0], expected[0]) << a << " " << beta << " " << kay;
        EXPECT_EQ(got[1], expected[1]) << b << " " << beta << " " << kay;
      }
    }
  }
  EXPECT_GT(failures, 0);  // the overflowing points were met
}

// What a run of quantiles did: the values up to a failure, its message, the parameters
// as left, the messages shown.
struct Outcome {
  std::vector<double> values;
  std::string failure;
  double beta = 0.0;
  double kay = 0.0;
  std::vector<std::string> messages;
};

// The batch left what the calls in turn left, and the calls failed exactly when expected.
void ExpectSameOutcome(const Outcome& got, const Outcome& expected, bool fails, const std::string& what) {
  EXPECT_EQ(expected.failure.empty(), !fails) << what << " " << expected.failure;
  EXPECT_EQ(got.values, expected.values) << what;
  EXPECT_EQ(got.failure, expected.failure) << what;
  EXPECT_EQ(got.beta, expected.beta) << what;
  EXPECT_EQ(got.kay, expected.kay) << what;
  EXPECT_EQ(got.messages, expected.messages) << what;
}

// Runs compute(ctx, beta, kay, out) with a sink for the messages and keeps what it left:
// the values written before a failure (out starts as -7, which no gamma CDF or QF gives).
template <typename Compute>
Outcome Record(std::size_t count, double beta, double kay, double mean, Compute compute) {
  RecordingSink sink;
  DistributionContext ctx;
  ctx.Mean = mean;
  ctx.Messages = &sink;
  Outcome r;
  std::vector<double> out(count, -7.0);
  try {
    compute(ctx, beta, kay, out.data());
  } catch (const NumericalFailure& e) {
    r.failure = e.what();
  }
  for (double v : out) {
    if (v == -7.0) break;
    r.values.push_back(v);
  }
  r.beta = beta;
  r.kay = kay;
  r.messages = sink.texts;
  return r;
}

Outcome InTurn(const std::vector<double>& F, double beta, double kay, double mean) {
  return Record(F.size(), beta, kay, mean, [&F](DistributionContext& ctx, double& b, double& k, double* out) {
    for (std::size_t j = 0; j < F.size(); ++j) out[j] = GammaQF(ctx, F[j], b, k);
  });
}

Outcome Together(const std::vector<double>& F, double beta, double kay, double mean) {
  return Record(F.size(), beta, kay, mean, [&F](DistributionContext& ctx, double& b, double& k, double* out) {
    GammaQFs(ctx, F.data(), static_cast<int>(F.size()), b, k, out);
  });
}

TEST(GammaQFs, GiveTheQuantilesOfTheCallsInTurn) {
  // Ordinary shapes, a shape just under the rounding, one that is rounded (the scale is
  // adjusted at every call), a pole of the gamma function (a message at every call), and
  // probabilities that make single inversions fail: NaN at once, an odd one alone, both
  // halves of a pair.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> grid;
  for (int i = 0; i <= 101; ++i) grid.push_back(i / 101.0);
  std::vector<double> inner;
  for (int i = 10; i <= 91; ++i) inner.push_back(i / 101.0);
  std::vector<double> nan_second = grid;
  nan_second[41] = nan;
  std::vector<double> nan_first = grid;
  nan_first[40] = nan;
  nan_first[41] = 1.5;
  struct Case {
    std::vector<double> F;
    double beta;
    double kay;
    double mean;
    bool fails;
  };
  const std::vector<Case> cases = {
      {grid, 2.0, 3.0, 6.0, false},       {grid, 0.3, 0.5, 0.15, false},     {inner, 0.3, 139.5, 42.0, false},
      {grid, 0.2999, 150.3, 45.0, false}, {grid, 1.0, -2.0, 3.0, true},      {grid, 0.0, 3.0, 6.0, true},
      {nan_second, 2.0, 3.0, 6.0, true},  {nan_first, 2.0, 3.0, 6.0, true}, {{0.5}, 2.0, 3.0, 6.0, false},
      {{}, 2.0, 3.0, 6.0, false},
  };
  for (const Case& c : cases) {
    const Outcome expected = InTurn(c.F, c.beta, c.kay, c.mean);
    const Outcome got = Together(c.F, c.beta, c.kay, c.mean);
    ExpectSameOutcome(got, expected, c.fails, std::to_string(c.beta) + " " + std::to_string(c.kay));
  }
}

// The gamma CDF over many points, two at a time where it may: what the calls in turn give,
// leave and show, up to the same failure.
Outcome CdfsInTurn(const std::vector<double>& X, double beta, double kay) {
  return Record(X.size(), beta, kay, 0.0, [&X](DistributionContext& ctx, double& b, double& k, double* out) {
    for (std::size_t j = 0; j < X.size(); ++j) out[j] = GammaCDF(ctx, X[j], b, k);
  });
}

Outcome CdfsTogether(const std::vector<double>& X, double beta, double kay) {
  return Record(X.size(), beta, kay, 0.0, [&X](DistributionContext& ctx, double& b, double& k, double* out) {
    GammaCDFs(ctx, X.data(), static_cast<int>(X.size()), b, k, out);
  });
}

TEST(GammaCDFs, GiveTheValuesOfTheCallsInTurn) {
  // Ordinary shapes, points at and below 0, a rounded shape (the scale adjusted at every
  // call), a pole of the gamma function (a message at every call), and points whose series
  // overflows: the first of a pair, the second of a pair, an odd one at the end, and a
  // shape so large that (X / Beta)^Kay overflows part of the way along.
  std::vector<double> points;
  for (int i = -3; i <= 60; ++i) points.push_back(i * 0.37);
  std::vector<double> overflow_second = points;
  overflow_second[31] = 1e306;
  std::vector<double> overflow_first = points;
  overflow_first[30] = 1e306;
  overflow_first[33] = 1e306;
  std::vector<double> overflow_last = points;
  overflow_last.push_back(1e306);
  struct Case {
    std::vector<double> X;
    double beta;
    double kay;
    bool fails;
  };
  const std::vector<Case> cases = {
      {points, 2.0, 3.0, false},         {points, 0.3, 0.5, false},         {points, 0.05, 139.5, true},      {points, 0.2, 139.5, false},
      {points, 0.02999, 150.3, false},   {points, 1.0, -2.0, true},         {overflow_second, 2.0, 3.0, true},
      {overflow_first, 2.0, 3.0, true},  {overflow_last, 2.0, 3.0, true},   {{0.5}, 2.0, 3.0, false},
      {{}, 2.0, 3.0, false},
  };
  for (const Case& c : cases) {
    const Outcome expected = CdfsInTurn(c.X, c.beta, c.kay);
    const Outcome got = CdfsTogether(c.X, c.beta, c.kay);
    ExpectSameOutcome(got, expected, c.fails, std::to_string(c.beta) + " " + std::to_string(c.kay));
  }
}

TEST(FisherCDFPair, GivesTheValuesOfTwoCalls) {
  // Both sides of the mirror point, below Alpha, at Alpha, far out.
  const std::vector<double> points = {-1.0, 0.0, 1e-9, 0.2, 0.9, 1.0, 1.3, 2.5, 8.0, 300.0};
  for (const auto& [f1, f2] : {std::pair{10.0, 20.0}, std::pair{1.0, 1.0}, std::pair{0.5, 7.0},
                               std::pair{120.0, 150.0}}) {
    for (double a : points) {
      for (double b : points) {
        DistributionContext ctx;
        const double fa = FisherCDF(ctx, a, 0.0, 1.0, f1, f2);
        const double fb = FisherCDF(ctx, b, 0.0, 1.0, f1, f2);
        double pa = -1.0;
        double pb = -1.0;
        ctx.OverflowFlag = true;
        FisherCDFPair(ctx, a, b, 0.0, 1.0, f1, f2, pa, pb);
        EXPECT_EQ(pa, fa) << a << " " << f1 << " " << f2;
        EXPECT_EQ(pb, fb) << b << " " << f1 << " " << f2;
        EXPECT_FALSE(ctx.OverflowFlag);
      }
    }
  }
}

TEST(FisherQFs, GiveTheQuantilesOfTheCallsInTurn) {
  // Ordinary degrees of freedom; so many that the gamma function overflows (a message at
  // every call); a pole; a zero scale; a NaN probability in the second of a pair.
  std::vector<double> grid;
  for (int i = 0; i <= 61; ++i) grid.push_back(i / 61.0);
  std::vector<double> nan_second = grid;
  nan_second[31] = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> F;
    std::vector<double> parameters;
    double mean;
    bool fails;
  };
  const std::vector<Case> cases = {
      {grid, {0.0, 1.0, 10.0, 20.0}, 1.1, false},   {grid, {2.0, 0.5, 3.0, 9.0}, 2.6, false},
      {grid, {0.0, 1.0, 200.0, 100.0}, 1.0, true},  {grid, {0.0, 1.0, -2.0, 20.0}, 1.1, true},
      {grid, {0.0, 0.0, 10.0, 20.0}, 1.1, true},    {nan_second, {0.0, 1.0, 10.0, 20.0}, 1.1, true},
  };
  for (const Case& c : cases) {
    const double* p = c.parameters.data();
    const std::string what = std::to_string(p[2]) + " " + std::to_string(p[3]);
    Outcome outcomes[2];
    for (int together = 0; together < 2; ++together) {
      RecordingSink sink;
      DistributionContext ctx;
      ctx.Mean = c.mean;
      ctx.Messages = &sink;
      std::vector<double> out(c.F.size(), -7.0);
      try {
        if (together == 1) {
          FisherQFs(ctx, c.F.data(), static_cast<int>(c.F.size()), p[0], p[1], p[2], p[3], out.data());
        } else {
          for (std::size_t j = 0; j < c.F.size(); ++j) out[j] = FisherQF(ctx, c.F[j], p[0], p[1], p[2], p[3]);
        }
      } catch (const NumericalFailure& e) {
        outcomes[together].failure = e.what();
      }
      outcomes[together].values = out;
      outcomes[together].messages = sink.texts;
    }
    EXPECT_EQ(outcomes[0].failure.empty(), !c.fails) << what << " " << outcomes[0].failure;
    EXPECT_EQ(outcomes[1].values, outcomes[0].values) << what;
    EXPECT_EQ(outcomes[1].failure, outcomes[0].failure) << what;
    EXPECT_EQ(outcomes[1].messages, outcomes[0].messages) << what;
  }
}


}  // namespace
}  // namespace kalvemir
