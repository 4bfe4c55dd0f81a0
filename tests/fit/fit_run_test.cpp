// One fit without the window: the settings' start values and guards, the gamma clamp,
// the quantile-side sum without its last term, and what reaches the parameter variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "stats/numerical_failure.h"
#include "fit/fit_run.h"

namespace kalvemir {
namespace {

using P = Parameter;

class FixedObserver : public FitObserver {
 public:
  explicit FixedObserver(PenaltyMeasure m) : measure(m) {}
  PenaltyMeasure Measure() override {
    ++measure_reads;
    return measure;
  }
  bool Progress(int iterations, double) override {
    last_iteration = iterations;
    return true;
  }
  PenaltyMeasure measure;
  int measure_reads = 0;
  int last_iteration = 0;
};

// A sample with its statistics as the window computes them (bins roughly as the window's).
struct SampleData {
  explicit SampleData(std::vector<double> values) : sorted(values) {
    std::sort(sorted.begin(), sorted.end());
    const int n = static_cast<int>(sorted.size());
    for (int j = 0; j <= n; ++j) levels.push_back(static_cast<double>(j) / n);
    double mean = 0.0;
    for (double x : values) mean += x / n;  // in the given order
    double squares = 0.0;
    for (double x : sorted) squares += (x - mean) * (x - mean);
    data.SortedData = sorted;
    data.EmpiricalCdf = levels;
    data.Mean = mean;
    data.StdDev = std::sqrt(squares / (n - 1));
    data.BinStart = sorted.front() - 1.0;
    data.BinEnd = sorted.back() + 1.0;
  }
  std::vector<double> sorted;
  std::vector<double> levels;
  FitData data;
};

TEST(GammaClampTest, PullsTheScaleOntoTheNearerEdgeAroundTheMean) {
  // Mean 10, Kay 2: the scale must lie within [0.9 * 10 / 2, 1.1 * 10 / 2] = [4.5, 5.5].
  double low[2] = {1.0, 2.0};
  GammaClamp(low, 10.0);
  EXPECT_DOUBLE_EQ(low[0], 4.5);
  double high[2] = {9.0, 2.0};
  GammaClamp(high, 10.0);
  EXPECT_DOUBLE_EQ(high[0], 5.5);
  double inside[2] = {5.2, 2.0};
  GammaClamp(inside, 10.0);
  EXPECT_EQ(inside[0], 5.2);
  EXPECT_EQ(inside[1], 2.0);  // the shape is never moved
  double zero_shape[2] = {1.0, 0.0};
  EXPECT_THROW(GammaClamp(zero_shape, 10.0), NumericalFailure);
}

TEST(FitRunTest, AGammaShapeAboveTheCdfsLimitBecomesAWholeNumberInTheSimplex) {
  // Mean 100, standard deviation about 5: the start shape m^2 / s^2 is near 400, above
  // the 140 where the gamma CDF rounds the shape and rescales the scale. Every point the
  // search keeps has been through the CDF, so the fitted shape is whole.
  std::vector<double> values;
  for (int i = 0; i < 40; ++i) values.push_back(100.0 + 0.45 * (i - 19.5));
  SampleData s(values);
  ParameterValues parameters{};
  DistributionContext ctx;
  ctx.Mean = s.data.Mean;
  FixedObserver observer(PenaltyMeasure::CramerVonMises);
  const FitReport report = RunFit(DistributionId::Gamma, s.data, ctx, parameters, observer);
  ASSERT_EQ(report.Outcome, FitOutcome::Completed) << report.Search.Failure;
  const double kay = Value(parameters, P::Kay);
  EXPECT_GT(kay, 140.0);
  EXPECT_EQ(kay, std::floor(kay));
  // The clamp holds the fitted mean within 10 % of the sample mean.
  EXPECT_NEAR(kay * Value(parameters, P::Beta), s.data.Mean, 0.1 * s.data.Mean);
}

TEST(FitRunTest, TheMenuChoiceIsReadOncePerPenaltyEvaluation) {
  std::vector<double> values;
  for (int i = 1; i <= 25; ++i) values.push_back(std::sqrt(i));
  SampleData s(values);
  ParameterValues parameters{};
  DistributionContext ctx;
  FixedObserver observer(PenaltyMeasure::CramerVonMises);
  const FitReport report = RunFit(DistributionId::Logistic, s.data, ctx, parameters, observer);
  ASSERT_EQ(report.Outcome, FitOutcome::Completed);
  // Three vertices, one to n + 3 evaluations per iteration, and the final centroid.
  EXPECT_GE(observer.measure_reads, 3 + report.Search.Iterations + 1);
  EXPECT_LE(observer.measure_reads, 3 + 5 * report.Search.Iterations + 1);
  EXPECT_EQ(observer.last_iteration, report.Search.Iterations);
}

TEST(FitRunTest, TheQuantileSideLeavesOutTheLargestValue) {
  // Nineteen values at the normal quantiles of i / 20 with mean 10 and sigma 2 (built from
  // the program's own normal CDF by bisection), and a twentieth far out at 30. The
  // quantile side compares x_i with QF(i / 20) for i < 20 only, so the truth matches the
  // first nineteen exactly and the outlier has no say: the fit lands on the truth. With
  // the term at probability 1 the outlier would pull sigma far off.
  std::vector<double> values;
  DistributionContext ctx;
  for (int i = 1; i <= 19; ++i) {
    double lo = 0.0;
    double hi = 20.0;
    for (int step = 0; step < 200; ++step) {
      const double mid = (lo + hi) / 2;
      double p[4] = {10.0, 2.0};
      (Info(DistributionId::Normal).Cdf(ctx, mid, p) < i / 20.0 ? lo : hi) = mid;
    }
    values.push_back(lo);
  }
  values.push_back(30.0);
  SampleData s(values);
  ctx.Mean = s.data.Mean;
  ParameterValues parameters{};
  FixedObserver observer(PenaltyMeasure::QuantileSquares);
  const FitReport report = RunFit(DistributionId::Normal, s.data, ctx, parameters, observer);
  ASSERT_EQ(report.Outcome, FitOutcome::Completed) << report.Search.Failure;
  EXPECT_NEAR(Value(parameters, P::Mu), 10.0, 0.01);
  EXPECT_NEAR(Value(parameters, P::Sigma), 2.0, 0.01);
}

TEST(FitRunTest, AFailedStartLeavesTheParameterVariablesAsTheyWere) {
  std::vector<double> values;
  for (int i = 0; i < 5; ++i) {
    for (double x : {-3.0, 3.0, -1.0, 1.0}) values.push_back(x);
  }
  SampleData s(values);
  ASSERT_EQ(s.data.Mean, 0.0);
  ParameterValues parameters{};
  parameters.fill(7.0);
  DistributionContext ctx;
  FixedObserver observer(PenaltyMeasure::CramerVonMises);
  const FitReport report = RunFit(DistributionId::Gamma, s.data, ctx, parameters, observer);
  EXPECT_EQ(report.Outcome, FitOutcome::StartFailed);
  for (double v : parameters) EXPECT_EQ(v, 7.0);
  EXPECT_EQ(observer.measure_reads, 0);
}

TEST(FitRunTest, BetaOneSearchesItsShapesOnTheFixedHistogramRange) {
  std::vector<double> values;
  for (int i = 1; i <= 30; ++i) values.push_back(i * i / 100.0);
  SampleData s(values);
  ParameterValues parameters{};
  DistributionContext ctx;
  ctx.Mean = s.data.Mean;
  FixedObserver observer(PenaltyMeasure::CramerVonMises);
  const FitReport report = RunFit(DistributionId::Beta1, s.data, ctx, parameters, observer);
  ASSERT_EQ(report.Outcome, FitOutcome::Completed) << report.Search.Failure;
  EXPECT_EQ(Value(parameters, P::Xmin), s.data.BinStart);
  EXPECT_EQ(Value(parameters, P::Xmax), s.data.BinEnd);
  EXPECT_GT(Value(parameters, P::Delta1), 0.0);
  EXPECT_EQ(report.Column.Parameters[2], "");  // two boxes only
  EXPECT_EQ(report.Column.Field(FittedField::Xmin), "-0.99");
}

}  // namespace
}  // namespace kalvemir

namespace kalvemir {
namespace {

TEST(FitRunTest, SplittingThePenaltyOverTwoCoresChangesNothing) {
  // A Fisher fit (slow incomplete-beta CDF) and a beta-I fit on the quantile side, each
  // run with the values computed on one thread and on two.
  std::mt19937_64 rng(5);
  std::vector<double> values;
  for (int i = 0; i < 600; ++i) {
    const double u = (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53;
    values.push_back(std::pow(u, 2.0) * 10.0 + u);
  }
  SampleData s(values);
  for (const auto& [id, measure] : {std::pair{DistributionId::Fisher, PenaltyMeasure::CramerVonMises},
                                    std::pair{DistributionId::Beta1, PenaltyMeasure::QuantileSquares},
                                    std::pair{DistributionId::Weibull3, PenaltyMeasure::KolmogorovSmirnov}}) {
    std::vector<FitReport> reports;
    std::vector<ParameterValues> fitted;
    for (PenaltySplit split : {PenaltySplit::Never, PenaltySplit::Always}) {
      ParameterValues parameters{};
      DistributionContext ctx;
      ctx.Mean = s.data.Mean;
      FixedObserver observer(measure);
      reports.push_back(RunFit(id, s.data, ctx, parameters, observer, split));
      fitted.push_back(parameters);
    }
    EXPECT_EQ(reports[0].Outcome, FitOutcome::Completed) << Info(id).Stem;
    EXPECT_EQ(reports[1].Outcome, FitOutcome::Completed);
    EXPECT_EQ(reports[0].Search.Iterations, reports[1].Search.Iterations);
    EXPECT_EQ(reports[0].Search.BestPenalty, reports[1].Search.BestPenalty);
    EXPECT_EQ(fitted[0], fitted[1]);
    EXPECT_EQ(reports[0].Column.Fields, reports[1].Column.Fields);
  }
}

}  // namespace
}  // namespace kalvemir
