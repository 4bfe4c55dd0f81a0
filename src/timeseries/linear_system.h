// Kalvemir - Gaussian elimination for the autoregressive model's normal equations.
#pragma once

#include <cstddef>
#include <vector>

namespace kalvemir {

// A k x k matrix of doubles, rows and columns numbered from 0.
class SquareMatrix {
 public:
  SquareMatrix() = default;
  explicit SquareMatrix(int size) : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

  int Size() const { return size_; }
  double& operator()(int row, int column) { return cells_[Index(row, column)]; }
  double operator()(int row, int column) const { return cells_[Index(row, column)]; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(column);
  }
  int size_ = 0;
  std::vector<double> cells_;
};

// Solves A.y = b in place by Gaussian elimination with partial pivoting: b receives y
// and A is left partly eliminated. For each column p the row among p..k-1 with the
// largest |A(row, p)| becomes the pivot row (a later row wins a tie); row p is divided
// by the pivot to the right of it, the rows below lose their multiple of it, and back
// substitution finishes. Returns false (A and b then hold partly eliminated values)
// when a pivot is exactly zero or an arithmetic step leaves the double range.
bool SolveLinearSystem(int k, SquareMatrix& a, std::vector<double>& b);

// Inverts A column by column: column c of `inverse` solves A.y = e_c on a copy of A.
// Stops at the first system that cannot be solved and returns false.
bool InvertMatrix(int k, const SquareMatrix& a, SquareMatrix& inverse);

}  // namespace kalvemir
