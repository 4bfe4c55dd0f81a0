// Kalvemir - the Nelder-Mead simplex search shared by the twenty fits.
//
// The steps, their order, the coefficients and the tie rules are part of the program's
// behaviour: two runs on the same data must visit the same points to the last bit, so
// every arithmetic step is written out in one fixed order (a reordered sum changes the
// last bit, the path and every fitted value with it).
#include "fit/simplex.h"

#include <cmath>

#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Thrown inside the search when the problem asks to stop; never leaves this file.
struct SearchEnds {
  SimplexStatus Status;
};

class Search {
 public:
  Search(SimplexProblem& problem, std::span<const double> start, const SimplexOptions& options)
      : problem_(problem), options_(options), n_(static_cast<int>(start.size())) {
    for (int j = 0; j < n_; ++j) start_[j] = start[j];
  }

  SimplexSummary Run() {
    try {
      SetUp();
    } catch (const NumericalFailure& failure) {
      summary_.Status = SimplexStatus::StartFailed;
      summary_.Failure = failure.what();
      return summary_;
    } catch (const SearchEnds& end) {
      summary_.Status = end.Status;
      return summary_;
    }
    try {
      InitialSimplex();
      Iterate();
      Finish();
    } catch (const NumericalFailure& failure) {
      summary_.Status = SimplexStatus::Failed;
      summary_.Failure = failure.what();
    } catch (const SearchEnds& end) {
      summary_.Status = end.Status;
    }
    return summary_;
  }

 private:
  // Vertex 1: the start values, its penalty without the guard, and the best point set
  // from it unconditionally.
  void SetUp() {
    SimplexPoint& first = table_[0];
    for (int j = 0; j < n_; ++j) first[j] = start_[j];
    const double n = n_;
    const double root = std::sqrt(n + 1.0);
    const double denominator = n * std::sqrt(2.0);
    for (int j = 0; j < n_; ++j) {
      const double step = Mul(options_.StepFactor, start_[j]);
      long_offset_[j] = Div(Mul(step, root + n - 1.0), denominator);
      short_offset_[j] = Div(Mul(step, root - 1.0), denominator);
      tolerance_[j] = options_.ParameterTolerance;
    }
    tolerance_[n_] = options_.PenaltyTolerance;
    first[n_] = problem_.Penalty(first.data());
    if (problem_.AbortAfterPenalty()) throw SearchEnds{SimplexStatus::Aborted};
    Record(first);
  }

  void InitialSimplex() {
    for (int v = 1; v <= n_; ++v) {
      SimplexPoint& vertex = table_[v];
      for (int j = 0; j < n_; ++j) vertex[j] = Add(table_[0][j], short_offset_[j]);
      vertex[v - 1] = Add(table_[0][v - 1], long_offset_[v - 1]);
      Evaluate(vertex);
    }
    for (int r = 0; r <= n_; ++r) {
      ranking_.Lowest[r] = 0;
      ranking_.Highest[r] = 0;
    }
    RankSimplex(table_, n_, ranking_);
  }

  void Iterate() {
    int iterations = 0;
    bool converged = false;
    do {
      const int w = ranking_.Highest[n_];
      const int b = ranking_.Lowest[n_];
      ++iterations;
      summary_.Iterations = iterations;

      SimplexPoint centroid{};
      for (int j = 0; j < n_; ++j) {
        double sum = 0.0;
        for (int v = 0; v <= n_; ++v) {
          if (v != w) sum = Add(sum, table_[v][j]);
        }
        centroid[j] = Div(sum, n_);
      }

      SimplexPoint trial{};
      for (int j = 0; j < n_; ++j) trial[j] = Sub(Mul(2.0, centroid[j]), Mul(1.0, table_[w][j]));
      Evaluate(trial);
      if (trial[n_] <= table_[b][n_]) {
        table_[w] = trial;
        for (int j = 0; j < n_; ++j) trial[j] = Add(Mul(2.0, table_[w][j]), Mul(1.0 - 2.0, centroid[j]));
        Evaluate(trial);
        if (trial[n_] <= table_[b][n_]) table_[w] = trial;
      } else if (trial[n_] <= table_[w][n_]) {
        table_[w] = trial;
      } else {
        for (int j = 0; j < n_; ++j) trial[j] = Add(Mul(0.5, table_[w][j]), Mul(1.0 - 0.5, centroid[j]));
        Evaluate(trial);
        if (trial[n_] <= table_[w][n_]) {
          table_[w] = trial;
        } else {
          // Shrink towards the best vertex, itself included (its penalty is computed again).
          for (int v = 0; v <= n_; ++v) {
            for (int j = 0; j < n_; ++j) {
              table_[v][j] = Add(table_[v][j], Mul(0.5, Sub(table_[b][j], table_[v][j])));
            }
            Evaluate(table_[v]);
          }
        }
      }

      RankSimplex(table_, n_, ranking_);
      converged = SimplexConverged(table_, n_, ranking_, tolerance_);
      if (!problem_.Progress(iterations, summary_.BestPenalty)) throw SearchEnds{SimplexStatus::Stopped};
    } while (iterations < options_.IterationLimit && !converged);
  }

  // The centroid of all n + 1 vertices, every row (the penalty row is then overwritten).
  void Finish() {
    SimplexPoint centroid{};
    for (int r = 0; r <= n_; ++r) {
      double sum = 0.0;
      for (int v = 0; v <= n_; ++v) sum = Add(sum, table_[v][r]);
      centroid[r] = Div(sum, n_ + 1);
    }
    Evaluate(centroid);
    summary_.Status =
        summary_.Iterations == options_.IterationLimit ? SimplexStatus::IterationLimit : SimplexStatus::Converged;
  }

  // Guard, penalty, abort test, best-point record: the same for every point.
  void Evaluate(SimplexPoint& point) {
    if (!problem_.Valid(point.data())) {
      for (int j = 0; j < n_; ++j) point[j] = start_[j];
    }
    point[n_] = problem_.Penalty(point.data());
    if (problem_.AbortAfterPenalty()) throw SearchEnds{SimplexStatus::Aborted};
    if (point[n_] < summary_.BestPenalty) Record(point);
  }

  void Record(const SimplexPoint& point) {
    summary_.HasBest = true;
    summary_.BestPenalty = point[n_];
    summary_.BestPoint = point;
    problem_.RecordBest(point.data(), point[n_]);
  }

  SimplexProblem& problem_;
  const SimplexOptions& options_;
  const int n_;
  SimplexPoint start_{};
  SimplexPoint long_offset_{};   // p_j: the one parameter a vertex moves far
  SimplexPoint short_offset_{};  // q_j: every other parameter
  std::array<double, kMaxSimplexVertices> tolerance_{};
  SimplexTable table_{};
  SimplexRanking ranking_{};
  SimplexSummary summary_{};
};

}  // namespace

void RankSimplex(const SimplexTable& table, int n, SimplexRanking& ranking) {
  for (int r = 0; r <= n; ++r) {
    int& lowest = ranking.Lowest[r];
    int& highest = ranking.Highest[r];
    for (int v = 0; v <= n; ++v) {
      if (table[v][r] < table[lowest][r]) lowest = v;
      if (table[v][r] > table[highest][r]) highest = v;
    }
  }
}

bool SimplexConverged(const SimplexTable& table, int n, const SimplexRanking& ranking,
                      const std::array<double, kMaxSimplexVertices>& tolerance) {
  bool converged = true;
  for (int r = 0; r <= n; ++r) {
    const double hi = table[ranking.Highest[r]][r];
    const double lo = table[ranking.Lowest[r]][r];
    if (hi == lo) continue;
    const double sum = Add(hi, lo);
    if (sum == 0.0) {
      converged = false;
      continue;
    }
    if (Div(Mul(2.0, Sub(hi, lo)), sum) > tolerance[r]) converged = false;
  }
  return converged;
}

SimplexSummary MinimiseSimplex(SimplexProblem& problem, std::span<const double> start, const SimplexOptions& options) {
  return Search(problem, start, options).Run();
}

}  // namespace kalvemir
