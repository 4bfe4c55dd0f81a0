// Penalty evaluations split over two threads give the sequential loop's result to the
// last bit, with its overflow flag, its messages and its failure.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"
#include "fit/penalty_evaluator.h"

namespace kalvemir {
namespace {

using Id = DistributionId;

struct Sample {
  explicit Sample(std::vector<double> values) : sorted(std::move(values)) {
    std::sort(sorted.begin(), sorted.end());
    const int n = static_cast<int>(sorted.size());
    for (int j = 0; j <= n; ++j) levels.push_back(static_cast<double>(j) / n);
  }
  PenaltySample View() const { return {sorted.data(), levels.data(), static_cast<int>(sorted.size())}; }
  std::vector<double> sorted;
  std::vector<double> levels;
};

class RecordingSink : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { texts.push_back("i:" + text); }
  void ShowError(const std::string& text) override { texts.push_back("e:" + text); }
  std::vector<std::string> texts;
};

// What one evaluation did: its value or failure, the flag and the messages.
struct Outcome {
  double value = 0.0;
  bool failed = false;
  bool flag = false;
  std::vector<std::string> messages;
  std::vector<double> parameters;  // as the evaluation left them
};

Outcome Sequential(const DistributionInfo& info, std::vector<double> p, PenaltyMeasure m, const Sample& s,
                   double mean) {
  RecordingSink sink;
  DistributionContext ctx;
  ctx.Mean = mean;
  ctx.Messages = &sink;
  Outcome o;
  p.resize(4);
  try {
    o.value = Penalty(ctx, info, p.data(), m, s.View());
  } catch (const NumericalFailure&) {
    o.failed = true;
  }
  o.flag = ctx.OverflowFlag;
  o.messages = sink.texts;
  o.parameters = p;
  return o;
}

Outcome Split(PenaltyEvaluator& evaluator, std::vector<double> p, PenaltyMeasure m, double mean) {
  RecordingSink sink;
  DistributionContext ctx;
  ctx.Mean = mean;
  ctx.Messages = &sink;
  Outcome o;
  p.resize(4);
  try {
    o.value = evaluator(ctx, p.data(), m);
  } catch (const NumericalFailure&) {
    o.failed = true;
  }
  o.flag = ctx.OverflowFlag;
  o.messages = sink.texts;
  o.parameters = p;
  return o;
}

void ExpectSame(const Outcome& split, const Outcome& sequential, const std::string& what) {
  EXPECT_EQ(split.failed, sequential.failed) << what;
  EXPECT_EQ(split.value, sequential.value) << what;  // the very same bits
  EXPECT_EQ(split.flag, sequential.flag) << what;
  EXPECT_EQ(split.messages, sequential.messages) << what;
  EXPECT_EQ(split.parameters, sequential.parameters) << what;
}

struct Case {
  Id Distribution;
  std::vector<double> Parameters;
  double Mean;
};

TEST(PenaltyEvaluatorTest, EveryDistributionAndMeasureGivesTheSequentialBits) {
  // The distributions whose functions leave their parameters alone, each at parameters of
  // its own and at a nearby point, on 999 values around the bulk of the distribution.
  const std::vector<Case> cases = {
      {Id::AsymmetricLaplace, {10.0, 2.0, 1.5}, 10.0}, {Id::Beta1, {0.0, 1.0, 2.0, 5.0}, 0.29},
      {Id::Burr12, {0.0, 1.0, 2.0, 3.0}, 0.8},         {Id::ChiSquared, {5.0, 2.0, 4.0}, 13.0},
      {Id::Exponential, {3.0, 2.0}, 5.0},              {Id::Fisher, {0.0, 1.0, 10.0, 20.0}, 1.1},
      {Id::Frechet, {0.0, 2.0, 4.0}, 2.5},             {Id::Logistic, {5.0, 1.5}, 5.0},
      {Id::GEV, {10.0, 2.0, 0.1}, 11.4},               {Id::Hosking, {10.0, 2.0, 0.1, 0.3}, 11.0},
      {Id::Lognormal, {1.0, 0.5}, 3.08},               {Id::Normal, {10.0, 2.0}, 10.0},
      {Id::Paralogistic, {0.0, 2.0, 3.0}, 1.6},        {Id::Pareto3, {0.0, 2.0, 4.0}, 2.2},
      {Id::Qexponential, {1.2, 0.5}, 3.3},             {Id::Triangular, {0.0, 3.0, 10.0}, 4.3},
      {Id::Uniform, {2.0, 7.0}, 4.5},                  {Id::Weibull3, {1.0, 2.0, 1.5}, 2.8},
  };
  for (const Case& c : cases) {
    const DistributionInfo& info = Info(c.Distribution);
    std::mt19937_64 rng(99);
    std::vector<double> values;
    for (int i = 0; i < 999; ++i) {
      DistributionContext ctx;
      ctx.Mean = c.Mean;
      std::vector<double> p = c.Parameters;
      p.resize(4);
      values.push_back(info.Qf(ctx, (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53, p.data()));
    }
    const Sample s(values);
    PenaltyEvaluator evaluator(info, s.View(), PenaltySplit::Always);
    ASSERT_TRUE(evaluator.Splitting());
    std::vector<double> nearby = c.Parameters;
    for (double& v : nearby) v *= 1.07;
    for (const std::vector<double>& p : {c.Parameters, nearby}) {
      for (PenaltyMeasure m : {PenaltyMeasure::QuantileSquares, PenaltyMeasure::CramerVonMises,
                               PenaltyMeasure::AndersonDarling, PenaltyMeasure::KolmogorovSmirnov}) {
        ExpectSame(Split(evaluator, p, m, c.Mean), Sequential(info, p, m, s, c.Mean),
                   std::string(info.Stem) + " measure " + std::to_string(static_cast<int>(m)));
      }
    }
  }
}

TEST(PenaltyEvaluatorTest, ParametersTheFunctionsRewriteAreNotShared) {
  // Gamma and the generalised Pareto at ordinary parameters, which their functions leave
  // alone, and at parameters they rewrite as they go (a shape above 140 is rounded and the
  // scale adjusted at every call; a negative scale or shape is repaired): every case gives
  // the sequential loop's value and leaves the parameters as it does.
  struct RewriteCase {
    Id Distribution;
    std::vector<double> Parameters;
    double Mean;
    bool Rewritten;
  };
  const std::vector<RewriteCase> cases = {
      {Id::Gamma, {2.0, 3.0}, 6.0, false},
      {Id::Gamma, {0.3, 140.0}, 42.0, false},
      {Id::Gamma, {0.2999, 140.3}, 42.0, true},
      {Id::Gamma, {0.25, 401.7}, 100.0, true},
      {Id::GeneralisedPareto, {1.0, 2.0, 0.2}, 3.5, false},
      {Id::GeneralisedPareto, {1.0, -2.0, 0.2}, 3.5, true},
      {Id::GeneralisedPareto, {1.0, 2.0, -0.2}, 3.5, true},
  };
  for (const RewriteCase& c : cases) {
    const DistributionInfo& info = Info(c.Distribution);
    // Quantiles of the unrewritten distribution at ordinary parameters near the case's mean.
    std::vector<double> values;
    for (int i = 1; i <= 600; ++i) values.push_back(c.Mean * (0.5 + i / 600.0));
    const Sample s(values);
    PenaltyEvaluator evaluator(info, s.View(), PenaltySplit::Always);
    for (PenaltyMeasure m : {PenaltyMeasure::QuantileSquares, PenaltyMeasure::CramerVonMises,
                             PenaltyMeasure::AndersonDarling, PenaltyMeasure::KolmogorovSmirnov}) {
      const std::string what = std::string(info.Stem) + " " + std::to_string(c.Parameters[1]) + " measure " +
                               std::to_string(static_cast<int>(m));
      const Outcome sequential = Sequential(info, c.Parameters, m, s, c.Mean);
      ExpectSame(Split(evaluator, c.Parameters, m, c.Mean), sequential, what);
      std::vector<double> given = c.Parameters;
      given.resize(4);
      const bool quantile_side = m == PenaltyMeasure::QuantileSquares;
      const bool rewrites = quantile_side ? info.QfRewritesParameters : info.CdfRewritesParameters;
      EXPECT_EQ(sequential.parameters != given, c.Rewritten && rewrites) << what;
    }
  }
}

// A CDF that raises the overflow flag above p[0] and is x / 1100 otherwise.
double FlagAbove(DistributionContext& ctx, double x, double* p) {
  ctx.OverflowFlag = x > p[0];
  return x / 1100.0;
}

// A CDF that shows a message and fails above p[0], and is x / 1000 otherwise.
double FailAbove(DistributionContext& ctx, double x, double* p) {
  ctx.OverflowFlag = false;
  if (x > p[0]) {
    if (ctx.Messages != nullptr) ctx.Messages->ShowError("failing at " + std::to_string(x));
    Fail("scripted failure");
  }
  return x / 1000.0;
}

Sample OneToThousand() {
  std::vector<double> v;
  for (int i = 1; i <= 1000; ++i) v.push_back(i);
  return Sample(v);
}

TEST(PenaltyEvaluatorTest, AnOverflowFlagInEitherHalfEndsTheSumWhereTheLoopWould) {
  DistributionInfo info = Info(Id::Uniform);
  info.Cdf = FlagAbove;
  info.Qf = FlagAbove;
  const Sample s = OneToThousand();
  PenaltyEvaluator evaluator(info, s.View(), PenaltySplit::Always);
  for (double threshold : {200.5, 700.5, 1000.5, 0.5, 500.5}) {
    for (PenaltyMeasure m : {PenaltyMeasure::CramerVonMises, PenaltyMeasure::KolmogorovSmirnov,
                             PenaltyMeasure::QuantileSquares}) {
      const Outcome sequential = Sequential(info, {threshold}, m, s, 0.0);
      ExpectSame(Split(evaluator, {threshold}, m, 0.0), sequential, "threshold " + std::to_string(threshold));
    }
  }
  // The flag at 700.5 stops the sum at value 700: terms 1 .. 700.
  const Outcome stopped = Split(evaluator, {700.5}, PenaltyMeasure::CramerVonMises, 0.0);
  EXPECT_TRUE(stopped.flag);
  double expected = 0.0;
  for (int i = 1; i <= 700; ++i) expected += (i / 1000.0 - i / 1100.0) * (i / 1000.0 - i / 1100.0);
  EXPECT_EQ(stopped.value, expected);
}

TEST(PenaltyEvaluatorTest, AFailureShowsTheMessagesOfTheSequentialLoopOnly) {
  DistributionInfo info = Info(Id::Uniform);
  info.Cdf = FailAbove;
  info.Qf = FailAbove;
  const Sample s = OneToThousand();
  PenaltyEvaluator evaluator(info, s.View(), PenaltySplit::Always);
  // In the upper half only; in both halves (the lower one fails first); nowhere.
  for (double threshold : {800.5, 100.5, 2000.0}) {
    const Outcome split = Split(evaluator, {threshold}, PenaltyMeasure::CramerVonMises, 0.0);
    const Outcome sequential = Sequential(info, {threshold}, PenaltyMeasure::CramerVonMises, s, 0.0);
    ExpectSame(split, sequential, "threshold " + std::to_string(threshold));
    EXPECT_EQ(split.messages.size(), threshold < 1000 ? 1u : 0u);
  }
  // The evaluator is reusable after a failure.
  ExpectSame(Split(evaluator, {2000.0}, PenaltyMeasure::KolmogorovSmirnov, 0.0),
             Sequential(info, {2000.0}, PenaltyMeasure::KolmogorovSmirnov, s, 0.0), "after a failure");
}

TEST(PenaltyEvaluatorTest, TheQuantileSideLeavesTheFlagOfItsLastCall) {
  // The chi-squared QF inverts the chi-squared CDF; far out its series overflows.
  const DistributionInfo& info = Info(Id::ChiSquared);
  std::vector<double> v;
  for (int i = 0; i < 400; ++i) v.push_back(1000.0 + i);
  const Sample s(v);
  PenaltyEvaluator evaluator(info, s.View(), PenaltySplit::Always);
  for (const std::vector<double>& p : {std::vector<double>{0.0, 1.0, 4.0}, std::vector<double>{0.0, 0.01, 4.0}}) {
    ExpectSame(Split(evaluator, p, PenaltyMeasure::QuantileSquares, 1200.0),
               Sequential(info, p, PenaltyMeasure::QuantileSquares, s, 1200.0), "chi-squared QF");
  }
}

TEST(PenaltyEvaluatorTest, NeverSplittingIsThePenaltyItself) {
  const Sample s = OneToThousand();
  PenaltyEvaluator evaluator(Info(Id::Normal), s.View(), PenaltySplit::Never);
  ExpectSame(Split(evaluator, {500.0, 300.0}, PenaltyMeasure::CramerVonMises, 500.0),
             Sequential(Info(Id::Normal), {500.0, 300.0}, PenaltyMeasure::CramerVonMises, s, 500.0), "never");
  EXPECT_FALSE(evaluator.Splitting());
}

}  // namespace
}  // namespace kalvemir
