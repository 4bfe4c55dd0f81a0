// Kalvemir - the Nelder-Mead simplex search shared by the twenty fits.
#pragma once

#include <array>
#include <span>
#include <string>

namespace kalvemir {

inline constexpr int kMaxSimplexParameters = 4;
inline constexpr int kMaxSimplexVertices = kMaxSimplexParameters + 1;

// One vertex of the simplex: the n parameters, then the penalty in element n.
using SimplexPoint = std::array<double, kMaxSimplexVertices>;
// The simplex: vertices 0 .. n (the search's vertices 1 .. n + 1).
using SimplexTable = std::array<SimplexPoint, kMaxSimplexVertices>;

// For every row r (parameters 0 .. n - 1, penalty n): the vertex holding the row's lowest
// and highest value. For the penalty row these are the best and the worst vertex.
struct SimplexRanking {
  std::array<int, kMaxSimplexVertices> Lowest{};
  std::array<int, kMaxSimplexVertices> Highest{};
};

// Scans the vertices 0 .. n in order for every row 0 .. n and moves a row's index to a
// vertex whose value is strictly lower (higher) than the value at the current index.
// Started from all zeros this finds the lowest-numbered extreme; started from the last
// ranking, an index stays on its vertex while that vertex still holds the extreme value.
void RankSimplex(const SimplexTable& table, int n, SimplexRanking& ranking);

// The relative-spread test over rows 0 .. n with one tolerance per row. A row whose
// highest and lowest values are equal is converged; a row with different values that sum
// to exactly 0 is not; otherwise the row is converged when 2 (hi - lo) / (hi + lo) is not
// above its tolerance (a negative sum gives a negative spread, which always passes).
// Every row is evaluated. Throws NumericalFailure when a spread overflows.
bool SimplexConverged(const SimplexTable& table, int n, const SimplexRanking& ranking,
                      const std::array<double, kMaxSimplexVertices>& tolerance);

// What the search minimises, and where it reports. The engine calls these on one thread
// in a fixed order; none of them may keep the pointers it is given.
class SimplexProblem {
 public:
  virtual ~SimplexProblem() = default;
  // The validity guard, applied to every point but the first vertex. May adjust the
  // point first (a clamp). Returns false when the point is invalid: the engine then
  // replaces all of its parameters by the start values.
  virtual bool Valid(double* point) = 0;
  // The penalty of the n parameters at `point`. May rewrite them: the rewritten values
  // are the ones kept. May throw NumericalFailure.
  virtual double Penalty(double* point) = 0;
  // Asked after every penalty, before the best-point record: true ends the search at
  // once, without the final centroid (the chi-squared overflow).
  virtual bool AbortAfterPenalty() { return false; }
  // A point whose penalty is strictly lower than every earlier one (and the first vertex
  // unconditionally): the fit keeps it as its result.
  virtual void RecordBest(const double* point, double penalty) {
    (void)point;
    (void)penalty;
  }
  // Once per iteration, after the convergence test. Returning false stops the search at
  // once (the program is quitting).
  virtual bool Progress(int iterations, double best_penalty) {
    (void)iterations;
    (void)best_penalty;
    return true;
  }
};

struct SimplexOptions {
  double StepFactor = 0.15;          // step_j = StepFactor * start_j
  double ParameterTolerance = 0.05;  // relative spread of every parameter row
  double PenaltyTolerance = 1e-8;    // relative spread of the penalty row
  int IterationLimit = 500;
};

enum class SimplexStatus {
  Converged,       // every row within its tolerance before the cap; final centroid evaluated
  IterationLimit,  // the count reached the cap (converged or not); final centroid evaluated
  Failed,          // a numerical failure after the first vertex's penalty: the best point holds
  StartFailed,     // a numerical failure before the first vertex's penalty returned: no best point
  Aborted,         // AbortAfterPenalty asked to stop; the best point so far holds, if any
  Stopped,         // Progress asked to stop
};

struct SimplexSummary {
  SimplexStatus Status = SimplexStatus::StartFailed;
  int Iterations = 0;
  // The lowest penalty evaluated and its parameters; valid when HasBest.
  bool HasBest = false;
  double BestPenalty = 0.0;
  SimplexPoint BestPoint{};
  std::string Failure;  // what failed, for Failed and StartFailed
};

// Minimises problem.Penalty over start.size() = n parameters (1 .. 4) from `start`:
// a regular simplex scaled to the start values (a zero start gives its parameter a step
// of 0), reflection 1, expansion 2, contraction 0.5, shrink by one half towards the best
// vertex; reflection and expansion are accepted on <= against the best vertex, reflection
// and contraction on <= against the worst. Every point the search computes passes the
// guard, then the penalty, then the best-point record. Stops when every row converges or
// at options.IterationLimit iterations, then evaluates the centroid of all n + 1 vertices.
// Numerical failures are caught and reported in the status; the engine never throws them.
SimplexSummary MinimiseSimplex(SimplexProblem& problem, std::span<const double> start, const SimplexOptions& options);

}  // namespace kalvemir
