// Kalvemir - Gaussian elimination for the autoregressive model's normal equations.
#include "timeseries/linear_system.h"

#include <cmath>
#include <utility>

#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// The elimination itself; a NumericalFailure leaves it midway.
bool Eliminate(int k, SquareMatrix& a, std::vector<double>& b) {
  // The loop stops one column short: the last pivot has no rows below it, so it is checked and
  // divided separately after the loop.
  for (int p = 0; p < k - 1; ++p) {
    int pivot = p;
    double largest = std::fabs(a(p, p));
    for (int row = p + 1; row < k; ++row) {
      // With >= a later row of equal size takes the pivot: for column values 2 and -2 the second
      // row is chosen.
      if (std::fabs(a(row, p)) >= largest) {
        largest = std::fabs(a(row, p));
        pivot = row;
      }
    }
    if (pivot != p) {
      for (int column = 0; column < k; ++column) std::swap(a(p, column), a(pivot, column));
      std::swap(b[static_cast<std::size_t>(p)], b[static_cast<std::size_t>(pivot)]);
    }
    const double diagonal = a(p, p);
    // Only an exact zero stops the solve here; a tiny pivot goes on to the divisions below.
    if (diagonal == 0.0) return false;
    // Once row p is divided, its diagonal counts as 1 without being written, which is why back
    // substitution never divides by a(q, q) for q below last.
    for (int column = p + 1; column < k; ++column) a(p, column) = Div(a(p, column), diagonal);
    b[static_cast<std::size_t>(p)] = Div(b[static_cast<std::size_t>(p)], diagonal);
    // The entries below the pivot are not zeroed: nothing reads them again.
    for (int row = p + 1; row < k; ++row) {
      const double factor = a(row, p);
      for (int column = p + 1; column < k; ++column) {
        a(row, column) = Sub(a(row, column), Mul(factor, a(p, column)));
      }
      b[static_cast<std::size_t>(row)] = Sub(b[static_cast<std::size_t>(row)], Mul(factor, b[static_cast<std::size_t>(p)]));
    }
  }
  // The last diagonal was never divided in the loop, so its solution is formed here and back
  // substitution starts from it.
  const int last = k - 1;
  if (a(last, last) == 0.0) return false;
  b[static_cast<std::size_t>(last)] = Div(b[static_cast<std::size_t>(last)], a(last, last));
  // Each solved unknown b[q] is taken out of every row above it; b[0] is final once q reaches 1.
  for (int q = last; q >= 1; --q) {
    for (int row = 0; row < q; ++row) {
      b[static_cast<std::size_t>(row)] = Sub(b[static_cast<std::size_t>(row)], Mul(a(row, q), b[static_cast<std::size_t>(q)]));
    }
  }
  return true;
}

}  // namespace

bool SolveLinearSystem(int k, SquareMatrix& a, std::vector<double>& b) {
  if (k < 1) return false;
  // A failure inside Eliminate becomes false; a and b keep whatever the elimination had written.
  try {
    return Eliminate(k, a, b);
  } catch (const NumericalFailure&) {
    return false;
  }
}

bool InvertMatrix(int k, const SquareMatrix& a, SquareMatrix& inverse) {
  // inverse is reset first, so a false result leaves it holding the columns solved before the
  // failure.
  inverse = SquareMatrix(k);
  for (int c = 0; c < k; ++c) {
    // A fresh copy is needed for every column because SolveLinearSystem overwrites the matrix it
    // is given.
    SquareMatrix work = a;
    std::vector<double> unit(static_cast<std::size_t>(k), 0.0);
    unit[static_cast<std::size_t>(c)] = 1.0;
    if (!SolveLinearSystem(k, work, unit)) return false;
    for (int row = 0; row < k; ++row) inverse(row, c) = unit[static_cast<std::size_t>(row)];
  }
  return true;
}

}  // namespace kalvemir
