// Gaussian elimination with partial pivoting, and the inverse built from it.
#include <gtest/gtest.h>

#include <vector>

#include "timeseries/linear_system.h"

namespace kalvemir {
namespace {

SquareMatrix Matrix(const std::vector<std::vector<double>>& rows) {
  SquareMatrix a(static_cast<int>(rows.size()));
  for (int r = 0; r < a.Size(); ++r) {
    for (int c = 0; c < a.Size(); ++c) a(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  return a;
}

struct SolveCase {
  const char* name;
  std::vector<std::vector<double>> a;
  std::vector<double> b;
  std::vector<double> solution;
};

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, GivesTheExactSolution) {
  const SolveCase& c = GetParam();
  SquareMatrix a = Matrix(c.a);
  std::vector<double> b = c.b;
  ASSERT_TRUE(SolveLinearSystem(a.Size(), a, b)) << c.name;
  EXPECT_EQ(b, c.solution) << c.name;
}

// Systems with small whole-number solutions that every step computes exactly.
INSTANTIATE_TEST_SUITE_P(
    Systems, SolveTest,
    ::testing::Values(
        SolveCase{"one by one", {{4.0}}, {2.0}, {0.5}},
        SolveCase{"diagonal", {{2.0, 0.0}, {0.0, 4.0}}, {2.0, 8.0}, {1.0, 2.0}},
        // A zero in the top-left corner: without a row exchange the first pivot is 0.
        SolveCase{"zero corner", {{0.0, 1.0}, {1.0, 1.0}}, {2.0, 3.0}, {1.0, 2.0}},
        // The largest entry of each column lies below the diagonal.
        SolveCase{"pivoting three", {{1.0, 2.0, 1.0}, {4.0, 0.0, 2.0}, {2.0, 4.0, 0.0}}, {8.0, 10.0, 10.0}, {1.0, 2.0, 3.0}},
        SolveCase{"zero diagonal four",
                  {{0.0, 2.0, 0.0, 1.0}, {2.0, 0.0, 1.0, 0.0}, {0.0, 1.0, 0.0, 2.0}, {1.0, 0.0, 2.0, 0.0}},
                  {6.0, 5.0, 9.0, 7.0},
                  {1.0, 1.0, 3.0, 4.0}}));

TEST(SolveLinearSystem, ExchangesRowsForTheLargestPivotAndALaterRowWinsATie) {
  // Column 1 holds 1, -3, 3: the tie between |-3| and |3| goes to the later row 3.
  SquareMatrix a = Matrix({{1.0, 1.0, 1.0}, {-3.0, 1.0, 0.0}, {3.0, 0.0, 1.0}});
  std::vector<double> b{6.0, -1.0, 6.0};
  ASSERT_TRUE(SolveLinearSystem(3, a, b));
  EXPECT_EQ(a(0, 0), 3.0);  // row 3 moved to the top; the pivot itself is not divided
  EXPECT_EQ(a(0, 2), 1.0 / 3.0);
  EXPECT_NEAR(b[0], 1.0, 1e-15);
  EXPECT_NEAR(b[1], 2.0, 1e-15);
  EXPECT_NEAR(b[2], 3.0, 1e-15);
}

TEST(SolveLinearSystem, ReportsASingularMatrix) {
  // Second row twice the first: after elimination the last pivot is exactly 0.
  SquareMatrix dependent = Matrix({{1.0, 2.0}, {2.0, 4.0}});
  std::vector<double> b{1.0, 2.0};
  EXPECT_FALSE(SolveLinearSystem(2, dependent, b));
  // A zero column: the first pivot is exactly 0 even after the search.
  SquareMatrix zero_column = Matrix({{0.0, 1.0, 2.0}, {0.0, 3.0, 1.0}, {0.0, 1.0, 1.0}});
  std::vector<double> c{1.0, 1.0, 1.0};
  EXPECT_FALSE(SolveLinearSystem(3, zero_column, c));
  SquareMatrix zero = Matrix({{0.0}});
  std::vector<double> d{1.0};
  EXPECT_FALSE(SolveLinearSystem(1, zero, d));
}

TEST(SolveLinearSystem, ReportsValuesBeyondTheDoubleRange) {
  // The pivot is tiny next to the right-hand side: b / pivot overflows.
  SquareMatrix a = Matrix({{1e-300, 0.0}, {0.0, 1.0}});
  std::vector<double> b{1e300, 1.0};
  EXPECT_FALSE(SolveLinearSystem(2, a, b));
}

TEST(InvertMatrix, FillsTheInverseColumnByColumn) {
  const SquareMatrix a = Matrix({{0.0, 2.0, 0.0}, {4.0, 0.0, 0.0}, {0.0, 0.0, 0.5}});
  SquareMatrix inverse;
  ASSERT_TRUE(InvertMatrix(3, a, inverse));
  const std::vector<std::vector<double>> expected{{0.0, 0.25, 0.0}, {0.5, 0.0, 0.0}, {0.0, 0.0, 2.0}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(inverse(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  }
  // The matrix itself is left alone: every column works on a copy.
  EXPECT_EQ(a(1, 0), 4.0);
}

TEST(InvertMatrix, ProductWithTheMatrixIsTheIdentity) {
  const SquareMatrix a = Matrix({{4.0, 1.0, 0.5}, {1.0, 3.0, 0.25}, {0.5, 0.25, 2.0}});
  SquareMatrix inverse;
  ASSERT_TRUE(InvertMatrix(3, a, inverse));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int j = 0; j < 3; ++j) sum += a(r, j) * inverse(j, c);
      EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-15);
    }
  }
}

TEST(InvertMatrix, StopsAtASingularMatrix) {
  const SquareMatrix a = Matrix({{1.0, 2.0}, {2.0, 4.0}});
  SquareMatrix inverse;
  EXPECT_FALSE(InvertMatrix(2, a, inverse));
}

}  // namespace
}  // namespace kalvemir
