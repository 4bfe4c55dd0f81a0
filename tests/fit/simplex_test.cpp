// The simplex engine on small fixtures: the starting simplex, the branch taken on ties,
// the ranking, the convergence test, the caps, the guard, and the ways a search ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "stats/numerical_failure.h"
#include "fit/simplex.h"

namespace kalvemir {
namespace {

using Point = std::vector<double>;

// A problem that records every point it evaluates. The penalty is a function of the point
// or, where a test needs exact control of the branches, a script of penalties in call order.
class RecordingProblem : public SimplexProblem {
 public:
  explicit RecordingProblem(int n) : n_(n) {}

  bool Valid(double* point) override {
    ++guard_calls;
    return valid ? valid(point) : true;
  }
  double Penalty(double* point) override {
    if (throw_at_call != 0 && static_cast<int>(points.size()) + 1 == throw_at_call) Fail("scripted failure");
    if (rewrite) rewrite(point);
    points.emplace_back(point, point + n_);
    const std::size_t call = points.size() - 1;
    if (call < script.size()) return script[call];
    return function ? function(point) : 0.0;
  }
  bool AbortAfterPenalty() override { return abort_at_call != 0 && static_cast<int>(points.size()) == abort_at_call; }
  void RecordBest(const double* point, double penalty) override {
    best_records.emplace_back(point, point + n_);
    best_penalties.push_back(penalty);
  }
  bool Progress(int iterations, double) override {
    progress.push_back(iterations);
    return stop_after_iteration == 0 || iterations < stop_after_iteration;
  }

  std::vector<double> script;
  std::function<double(const double*)> function;
  std::function<bool(const double*)> valid;
  std::function<void(double*)> rewrite;
  int throw_at_call = 0;
  int abort_at_call = 0;
  int stop_after_iteration = 0;

  int guard_calls = 0;
  std::vector<Point> points;
  std::vector<Point> best_records;
  std::vector<double> best_penalties;
  std::vector<int> progress;

 private:
  int n_;
};

double Bowl(const double* x) { return (x[0] - 3.0) * (x[0] - 3.0) + 2.0 * (x[1] + 1.0) * (x[1] + 1.0) + 1.0; }

// The three vertices of the starting simplex for n = 2 and start (s0, s1), from the
// regular-simplex offsets p = step (sqrt(3) + 1) / (2 sqrt(2)), q = step (sqrt(3) - 1) / (2 sqrt(2)).
std::vector<Point> StartingSimplex(double s0, double s1) {
  const double p0 = 0.15 * s0 * (std::sqrt(3.0) + 1.0) / (2.0 * std::sqrt(2.0));
  const double q0 = 0.15 * s0 * (std::sqrt(3.0) - 1.0) / (2.0 * std::sqrt(2.0));
  const double p1 = 0.15 * s1 * (std::sqrt(3.0) + 1.0) / (2.0 * std::sqrt(2.0));
  const double q1 = 0.15 * s1 * (std::sqrt(3.0) - 1.0) / (2.0 * std::sqrt(2.0));
  return {{s0, s1}, {s0 + p0, s1 + q1}, {s0 + q0, s1 + p1}};
}

void ExpectPoint(const Point& actual, const Point& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t j = 0; j < actual.size(); ++j) EXPECT_NEAR(actual[j], expected[j], 1e-12) << "parameter " << j;
}

Point Mid(const Point& a, const Point& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; }
Point Reflect(const Point& c, const Point& w) { return {2 * c[0] - w[0], 2 * c[1] - w[1]}; }
Point Expand(const Point& c, const Point& r) { return {2 * r[0] - c[0], 2 * r[1] - c[1]}; }
Point Contract(const Point& c, const Point& w) { return {0.5 * w[0] + 0.5 * c[0], 0.5 * w[1] + 0.5 * c[1]}; }

const std::vector<double> kStart{2.0, 4.0};

TEST(SimplexTest, TheStartingSimplexIsRegularAndScaledToTheStartValues) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.stop_after_iteration = 1;
  MinimiseSimplex(problem, kStart, {});
  const std::vector<Point> expected = StartingSimplex(2.0, 4.0);
  ASSERT_GE(problem.points.size(), 3u);
  for (int v = 0; v < 3; ++v) ExpectPoint(problem.points[static_cast<std::size_t>(v)], expected[static_cast<std::size_t>(v)]);
}

TEST(SimplexTest, ANegativeStartValueGivesANegativeStep) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.stop_after_iteration = 1;
  MinimiseSimplex(problem, std::vector<double>{-0.1, 0.1}, {});
  const std::vector<Point> expected = StartingSimplex(-0.1, 0.1);
  ExpectPoint(problem.points[1], expected[1]);
  EXPECT_LT(problem.points[1][0], -0.1);  // towards more negative values
  EXPECT_GT(problem.points[2][1], 0.1);
}

// Scripted penalties: vertices 1 (0), 2 (3), 3 (2): vertex 1 best, vertex 2 worst.
// The centroid of the other two is the midpoint of vertices 1 and 3.
class SimplexBranchTest : public ::testing::Test {
 protected:
  SimplexBranchTest() : problem(2), vertices(StartingSimplex(2.0, 4.0)), centroid(Mid(vertices[0], vertices[2])) {
    problem.script = {1.0, 3.0, 2.0};
    problem.function = [](const double*) { return 10.0; };
  }
  void Run(std::vector<double> more, int iterations) {
    problem.script.insert(problem.script.end(), more.begin(), more.end());
    problem.stop_after_iteration = iterations;
    summary = MinimiseSimplex(problem, kStart, {});
  }
  RecordingProblem problem;
  std::vector<Point> vertices;
  Point centroid;
  SimplexSummary summary;
};

TEST_F(SimplexBranchTest, AReflectionEqualToTheBestIsAcceptedAndExpanded) {
  Run({1.0}, 1);
  const Point reflected = Reflect(centroid, vertices[1]);
  ASSERT_EQ(problem.points.size(), 5u);
  ExpectPoint(problem.points[3], reflected);
  ExpectPoint(problem.points[4], Expand(centroid, reflected));
}

TEST_F(SimplexBranchTest, AnExpansionEqualToTheBestReplacesTheReflection) {
  // Reflection 1, expansion 1: vertex 2 now holds the expansion, vertex 3 (2) is the worst.
  Run({1.0, 1.0}, 2);
  const Point expanded = Expand(centroid, Reflect(centroid, vertices[1]));
  ASSERT_GE(problem.points.size(), 6u);
  ExpectPoint(problem.points[5], Reflect(Mid(vertices[0], expanded), vertices[2]));
}

TEST_F(SimplexBranchTest, AnExpansionAboveTheBestKeepsTheReflection) {
  Run({1.0, 1.5}, 2);
  ASSERT_GE(problem.points.size(), 6u);
  const Point reflected = Reflect(centroid, vertices[1]);
  ExpectPoint(problem.points[5], Reflect(Mid(vertices[0], reflected), vertices[2]));
}

TEST_F(SimplexBranchTest, AReflectionEqualToTheWorstIsAcceptedWithoutExpansion) {
  // Reflection 3 (= worst, above best): accepted, no expansion tried. Vertex 2 stays the
  // worst, so the next reflection undoes this one.
  Run({3.0}, 2);
  ASSERT_GE(problem.points.size(), 5u);
  ExpectPoint(problem.points[4], vertices[1]);
}

TEST_F(SimplexBranchTest, AContractionEqualToTheWorstIsAccepted) {
  // Reflection 4 (worse than the worst), contraction 3 (= the worst): accepted; the next
  // iteration reflects the contracted point.
  Run({4.0, 3.0}, 2);
  const Point contracted = Contract(centroid, vertices[1]);
  ASSERT_GE(problem.points.size(), 6u);
  ExpectPoint(problem.points[4], contracted);
  ExpectPoint(problem.points[5], Reflect(centroid, contracted));
}

TEST_F(SimplexBranchTest, AContractionWorseThanTheWorstShrinksEveryVertexTowardsTheBest) {
  Run({4.0, 3.5}, 1);
  ASSERT_EQ(problem.points.size(), 8u);
  ExpectPoint(problem.points[5], vertices[0]);  // the best vertex, evaluated again in place
  ExpectPoint(problem.points[6], Mid(vertices[1], vertices[0]));
  ExpectPoint(problem.points[7], Mid(vertices[2], vertices[0]));
}

TEST(SimplexTest, EqualPenaltiesKeepTheFirstVertexAsBestAndWorst) {
  // With every penalty equal the ranking leaves both indexes on vertex 1: it is reflected
  // through the other two, the reflection (equal to the best) is expanded, and the
  // expansion (equal again) replaces it, iteration after iteration.
  RecordingProblem problem(2);
  problem.function = [](const double*) { return 5.0; };
  SimplexOptions options;
  options.IterationLimit = 2;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, options);
  const std::vector<Point> v = StartingSimplex(2.0, 4.0);
  const Point c = Mid(v[1], v[2]);
  const Point first = Expand(c, Reflect(c, v[0]));
  ASSERT_EQ(problem.points.size(), 8u);  // 3 vertices, 2 x (reflection, expansion), centroid
  ExpectPoint(problem.points[4], first);
  ExpectPoint(problem.points[6], Expand(c, Reflect(c, first)));
  EXPECT_EQ(summary.Status, SimplexStatus::IterationLimit);
  // Only the first vertex set the best point: later equal penalties are not lower.
  EXPECT_EQ(problem.best_records.size(), 1u);
  ExpectPoint(problem.best_records[0], v[0]);
}

TEST(SimplexRankingTest, FromScratchTheLowestNumberedExtremeWins) {
  SimplexTable table{};
  table[0] = {5.0, 1.0, 0};
  table[1] = {2.0, 1.0, 0};
  table[2] = {2.0, 7.0, 0};
  SimplexRanking ranking;
  RankSimplex(table, 1, ranking);  // rows 0 and 1 over vertices 0 .. 1
  EXPECT_EQ(ranking.Lowest[0], 1);
  EXPECT_EQ(ranking.Highest[0], 0);
  EXPECT_EQ(ranking.Lowest[1], 0);  // vertices 0 and 1 tie: the first keeps it
  EXPECT_EQ(ranking.Highest[1], 0);
}

TEST(SimplexRankingTest, AVertexThatStillHoldsTheExtremeKeepsItsRole) {
  SimplexTable table{};
  // Row 0 over vertices 0 .. 2 (n = 2): vertices 0 and 2 tie on the lowest value.
  table[0][0] = 1.0;
  table[1][0] = 4.0;
  table[2][0] = 1.0;
  SimplexRanking ranking;
  ranking.Lowest[0] = 2;  // vertex 2 was best before
  ranking.Highest[0] = 1;
  RankSimplex(table, 2, ranking);
  EXPECT_EQ(ranking.Lowest[0], 2);
  // The old best loses: the index moves to the lowest-numbered vertex with the new lowest.
  table[2][0] = 3.0;
  RankSimplex(table, 2, ranking);
  EXPECT_EQ(ranking.Lowest[0], 0);
  // Neither old extreme: a tie between two new ones goes to the lower number.
  table[0][0] = 9.0;
  table[2][0] = 9.0;
  RankSimplex(table, 2, ranking);
  EXPECT_EQ(ranking.Highest[0], 0);
}

TEST(SimplexConvergenceTest, EachRowIsJudgedByItsSignedRelativeSpread) {
  SimplexTable table{};
  SimplexRanking ranking;
  std::array<double, kMaxSimplexVertices> tolerance{};
  tolerance.fill(1.0);
  auto row = [&](double lo, double hi) {
    table[0][0] = lo;
    table[1][0] = hi;
    ranking.Lowest[0] = 0;
    ranking.Highest[0] = 1;
    return SimplexConverged(table, 0, ranking, tolerance);
  };
  EXPECT_TRUE(row(1.0, 3.0));    // 2 (3 - 1) / 4 = 1: not above the tolerance
  EXPECT_FALSE(row(0.9, 3.0));   // just above
  EXPECT_TRUE(row(0.0, 0.0));    // equal values: converged, no 0 / 0
  EXPECT_TRUE(row(-2.0, -2.0));
  EXPECT_FALSE(row(-1.0, 1.0));  // different values summing to 0: not converged
  EXPECT_TRUE(row(-30.0, -1.0)); // a negative sum gives a negative spread
  EXPECT_THROW(row(-1e308, 1.7e308), NumericalFailure);  // the spread overflows
}

TEST(SimplexTest, AZeroStartValueKeepsItsParameterAtZeroAndTheSearchConverges) {
  RecordingProblem problem(2);
  problem.function = [](const double* x) { return (x[0] - 1.0) * (x[0] - 1.0) + (x[1] - 3.0) * (x[1] - 3.0); };
  const SimplexSummary summary = MinimiseSimplex(problem, std::vector<double>{0.0, 2.0}, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Converged);
  for (const Point& p : problem.points) EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(summary.BestPoint[0], 0.0);
  EXPECT_NEAR(summary.BestPoint[1], 3.0, 0.15);
}

TEST(SimplexTest, ABowlIsMinimisedAndProgressComesOncePerIteration) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Converged);
  EXPECT_NEAR(summary.BestPoint[0], 3.0, 0.05);
  EXPECT_NEAR(summary.BestPoint[1], -1.0, 0.05);
  ASSERT_EQ(static_cast<int>(problem.progress.size()), summary.Iterations);
  for (int i = 0; i < summary.Iterations; ++i) EXPECT_EQ(problem.progress[static_cast<std::size_t>(i)], i + 1);
}

TEST(SimplexTest, TheBestPointIsTheLowestPenaltyEverEvaluated) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  std::size_t lowest = 0;
  for (std::size_t i = 1; i < problem.points.size(); ++i) {
    if (Bowl(problem.points[i].data()) < Bowl(problem.points[lowest].data())) lowest = i;
  }
  EXPECT_EQ(summary.BestPenalty, Bowl(problem.points[lowest].data()));
  ExpectPoint({summary.BestPoint[0], summary.BestPoint[1]}, problem.points[lowest]);
  // Recorded only on strict improvements.
  for (std::size_t i = 1; i < problem.best_penalties.size(); ++i) {
    EXPECT_LT(problem.best_penalties[i], problem.best_penalties[i - 1]);
  }
}

TEST(SimplexTest, TheFinalCentroidIsTheMeanOfAllVerticesAndIsEvaluatedLast) {
  RecordingProblem problem(2);
  problem.script = {1.0, 3.0, 2.0, 2.5};  // reflection accepted (2.5 <= worst 3), no expansion
  SimplexOptions options;
  options.IterationLimit = 1;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, options);
  const std::vector<Point> v = StartingSimplex(2.0, 4.0);
  const Point reflected = Reflect(Mid(v[0], v[2]), v[1]);
  ASSERT_EQ(problem.points.size(), 5u);
  ExpectPoint(problem.points[4], {(v[0][0] + reflected[0] + v[2][0]) / 3, (v[0][1] + reflected[1] + v[2][1]) / 3});
  EXPECT_EQ(summary.Status, SimplexStatus::IterationLimit);
}

TEST(SimplexTest, StoppingAtTheCapIsReportedEvenWhenTheLastIterationConverged) {
  RecordingProblem free_run(2);
  free_run.function = Bowl;
  const SimplexSummary converged = MinimiseSimplex(free_run, kStart, {});
  ASSERT_EQ(converged.Status, SimplexStatus::Converged);

  RecordingProblem capped(2);
  capped.function = Bowl;
  SimplexOptions options;
  options.IterationLimit = converged.Iterations;
  const SimplexSummary at_cap = MinimiseSimplex(capped, kStart, options);
  EXPECT_EQ(at_cap.Status, SimplexStatus::IterationLimit);
  EXPECT_EQ(at_cap.Iterations, converged.Iterations);
  EXPECT_EQ(at_cap.BestPenalty, converged.BestPenalty);
}

TEST(SimplexTest, InvalidPointsGoBackToTheStartValuesButTheFirstVertexIsNotGuarded) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  // Every point with a first parameter above 2.1 is invalid, the start included.
  problem.valid = [](const double* x) { return x[0] <= 2.1; };
  problem.stop_after_iteration = 3;
  MinimiseSimplex(problem, std::vector<double>{2.2, 4.0}, {});
  const std::vector<Point> v = StartingSimplex(2.2, 4.0);
  ExpectPoint(problem.points[0], v[0]);  // evaluated as it is
  // Vertices 2 and 3 lie above 2.1 too: both were reset to the start values.
  ExpectPoint(problem.points[1], {2.2, 4.0});
  ExpectPoint(problem.points[2], {2.2, 4.0});
  EXPECT_EQ(problem.guard_calls, static_cast<int>(problem.points.size()) - 1);
}

TEST(SimplexTest, APenaltyThatRewritesItsPointIsKeptRewritten) {
  // The penalty rounds its point to whole numbers, as the gamma CDF rounds a large shape.
  RecordingProblem problem(2);
  problem.rewrite = [](double* x) {
    x[0] = std::round(x[0]);
    x[1] = std::round(x[1]);
  };
  problem.function = [](const double* x) { return (x[0] - 30.0) * (x[0] - 30.0) + (x[1] - 70.0) * (x[1] - 70.0); };
  const SimplexSummary summary = MinimiseSimplex(problem, std::vector<double>{20.0, 60.0}, {});
  EXPECT_EQ(summary.BestPoint[0], std::round(summary.BestPoint[0]));
  EXPECT_EQ(summary.BestPoint[1], std::round(summary.BestPoint[1]));
  for (const Point& p : problem.best_records) {
    EXPECT_EQ(p[0], std::round(p[0]));
  }
}

TEST(SimplexTest, AFailureOfTheFirstPenaltyIsAStartFailureWithoutABestPoint) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.throw_at_call = 1;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::StartFailed);
  EXPECT_FALSE(summary.HasBest);
  EXPECT_TRUE(problem.best_records.empty());
}

TEST(SimplexTest, ALaterFailureKeepsTheBestPointFoundSoFar) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.throw_at_call = 9;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Failed);
  ASSERT_TRUE(summary.HasBest);
  EXPECT_EQ(problem.points.size(), 8u);
  EXPECT_EQ(summary.BestPenalty, problem.best_penalties.back());
}

TEST(SimplexTest, AnAbortAfterAPenaltyEndsAtOnceWithoutRecordingThatPoint) {
  RecordingProblem problem(2);
  problem.script = {5.0, 6.0, 7.0, 1.0};  // the reflection would be the new best
  problem.abort_at_call = 4;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Aborted);
  EXPECT_EQ(problem.points.size(), 4u);
  EXPECT_EQ(summary.BestPenalty, 5.0);
  EXPECT_TRUE(problem.progress.empty());
}

TEST(SimplexTest, AnAbortAtTheFirstVertexLeavesNoBestPoint) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.abort_at_call = 1;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Aborted);
  EXPECT_FALSE(summary.HasBest);
}

TEST(SimplexTest, ProgressCanStopTheSearchBetweenIterations) {
  RecordingProblem problem(2);
  problem.function = Bowl;
  problem.stop_after_iteration = 3;
  const SimplexSummary summary = MinimiseSimplex(problem, kStart, {});
  EXPECT_EQ(summary.Status, SimplexStatus::Stopped);
  EXPECT_EQ(summary.Iterations, 3);
  EXPECT_EQ(problem.progress, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kalvemir
