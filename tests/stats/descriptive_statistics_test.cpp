// The pure descriptive statistics: every value to the last bit against an independent
// computation, the stages a failure leaves, identical values and reused buffers.
#include "stats/descriptive_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace kalvemir::test {
namespace {

// One row of the included fixture file: a named sample and every expected result, compared bit for
// bit. The fields are filled by aggregate initialisation in declaration order, so reordering them
// here breaks every row of the .inc file. The centiles array follows kCentileIndices position for
// position.
struct Fixture {
  const char* name;
  std::vector<double> values;
  double mean, variance, sd, skewness, kurtosis;
  std::array<double, 7> centiles;  // 0, 1, 25, 50, 75, 99, 100
  double gap, resolution;
  bool discrete;
  double width, start, end;
  std::vector<int> counts;
  double density_axis_top, kernel_width_factor;
  bool small_range;
  double small_range_limit;
};

// GoogleTest finds this overload by argument lookup and prints only the fixture's name for a
// parameter, rather than dumping its whole sample.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Built once, on the first call, from the rows in the .inc file. The same reference serves the
// parameterised suite and the plain tests that take its front() row.
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> kFixtures = {
#include "stats/descriptive_statistics_fixtures.inc"
  };
  return kFixtures;
}

// Indices into the 101-entry Centiles vector that match Fixture::centiles, in the same order: 0 is
// the minimum, 50 the median and 100 the maximum.
constexpr std::array<int, 7> kCentileIndices = {0, 1, 25, 50, 75, 99, 100};

class DescriptiveStatisticsTest : public ::testing::TestWithParam<Fixture> {};

// EXPECT_EQ on doubles demands identical values. The first ASSERT stops the test before it reads
// fields that an incomplete run would not have set.
TEST_P(DescriptiveStatisticsTest, AgreesWithTheIndependentComputationToTheLastBit) {
  const Fixture& f = GetParam();
  DescriptiveStatistics s;
  ComputeDescriptiveStatistics(f.values, s);
  ASSERT_EQ(s.Outcome, StatisticsOutcome::Complete);
  EXPECT_EQ(s.Reached, StatisticsStage::Complete);
  EXPECT_EQ(s.Mean, f.mean);
  EXPECT_EQ(s.Variance, f.variance);
  EXPECT_EQ(s.StdDev, f.sd);
  EXPECT_EQ(s.Skewness, f.skewness);
  EXPECT_EQ(s.Kurtosis, f.kurtosis);
  // Asserted rather than expected, so that the indexing up to 100 below stays in range.
  ASSERT_EQ(s.Centiles.size(), 101u);
  for (std::size_t i = 0; i < kCentileIndices.size(); ++i) {
    EXPECT_EQ(s.Centiles[static_cast<std::size_t>(kCentileIndices[i])], f.centiles[i]) << "centile " << kCentileIndices[i];
  }
  // The ends of the sorted data must be centiles 0 and 100, which are the smallest and largest
  // values.
  EXPECT_EQ(s.SortedData.front(), f.centiles.front());
  EXPECT_EQ(s.SortedData.back(), f.centiles.back());
  EXPECT_EQ(s.SmallestGap, f.gap);
  EXPECT_EQ(s.Resolution, f.resolution);
  EXPECT_EQ(s.Discrete, f.discrete);
  EXPECT_EQ(s.BinWidth, f.width);
  EXPECT_EQ(s.BinStart, f.start);
  EXPECT_EQ(s.BinEnd, f.end);
  EXPECT_EQ(s.BinCount, static_cast<int>(f.counts.size()));
  EXPECT_EQ(s.BinCounts, f.counts);
  EXPECT_EQ(s.DensityAxisTop, f.density_axis_top);
  EXPECT_EQ(s.KernelWidthFactor, f.kernel_width_factor);
  EXPECT_EQ(s.SmallRange, f.small_range);
  EXPECT_EQ(s.SmallRangeLimit, f.small_range_limit);
  // The empirical CDF has one more point than there are values: it starts at 0 and climbs to 1.
  ASSERT_EQ(s.EmpiricalCdf.size(), f.values.size() + 1);
  EXPECT_EQ(s.EmpiricalCdf.front(), 0.0);
  EXPECT_EQ(s.EmpiricalCdf.back(), 1.0);
}

// Each instance is named after its fixture, so GoogleTest requires the names in the .inc file to
// be unique and to use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, DescriptiveStatisticsTest, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// Asked to stop at the centile stage, the computation still fills the moments and the median, but
// leaves the bins and the CDF empty.
TEST(DescriptiveStatistics, StopsAtTheStageAskedFor) {
  const Fixture& f = Fixtures().front();
  DescriptiveStatistics s;
  ComputeDescriptiveStatistics(f.values, s, StatisticsStage::Centiles);
  EXPECT_EQ(s.Outcome, StatisticsOutcome::Complete);
  EXPECT_EQ(s.Reached, StatisticsStage::Centiles);
  EXPECT_EQ(s.Kurtosis, f.kurtosis);
  EXPECT_EQ(s.Centiles[50], f.centiles[3]);
  EXPECT_EQ(s.BinCount, 0);
  EXPECT_TRUE(s.BinCounts.empty());
  EXPECT_TRUE(s.EmpiricalCdf.empty());
}

// One object is run over every fixture in turn and must match a new object each time. This catches
// bins, densities or flags left over from the previous sample.
TEST(DescriptiveStatistics, ReusedBuffersGiveTheSameAsAFreshComputation) {
  DescriptiveStatistics reused;
  for (const Fixture& f : Fixtures()) {
    ComputeDescriptiveStatistics(f.values, reused);
    DescriptiveStatistics fresh;
    ComputeDescriptiveStatistics(f.values, fresh);
    EXPECT_EQ(reused.Mean, fresh.Mean) << f.name;
    EXPECT_EQ(reused.Kurtosis, fresh.Kurtosis) << f.name;
    EXPECT_EQ(reused.Centiles, fresh.Centiles) << f.name;
    EXPECT_EQ(reused.BinCounts, fresh.BinCounts) << f.name;
    EXPECT_EQ(reused.BinDensities, fresh.BinDensities) << f.name;
    EXPECT_EQ(reused.EmpiricalCdf, fresh.EmpiricalCdf) << f.name;
    EXPECT_EQ(reused.SmallRange, fresh.SmallRange) << f.name;
  }
  // Another sample of the same size sorts into the same storage.
  const Fixture& f = Fixtures().front();
  // Samples of equal size must reuse the sorted buffer without reallocating, so its data pointer
  // stays the same across the two calls.
  ComputeDescriptiveStatistics(f.values, reused);
  const double* storage = reused.SortedData.data();
  std::vector<double> shifted = f.values;
  for (double& v : shifted) v += 0.5;
  ComputeDescriptiveStatistics(shifted, reused);
  EXPECT_EQ(reused.SortedData.data(), storage);
  DescriptiveStatistics fresh;
  ComputeDescriptiveStatistics(shifted, fresh);
  EXPECT_EQ(reused.SortedData, fresh.SortedData);
  EXPECT_EQ(reused.Mean, fresh.Mean);
}

// The first call fills every field, so this test shows that an all-identical sample clears them.
// The mean goes back to 0, the centiles are emptied and no bins are kept, while SortedData still
// holds the values.
TEST(DescriptiveStatistics, IdenticalValuesComputeNothing) {
  DescriptiveStatistics s;
  ComputeDescriptiveStatistics(Fixtures().front().values, s);  // an earlier sample's values must not linger
  const std::vector<double> same(25, 3.5);
  ComputeDescriptiveStatistics(same, s);
  EXPECT_EQ(s.Outcome, StatisticsOutcome::AllIdentical);
  EXPECT_EQ(s.Reached, StatisticsStage::None);
  EXPECT_EQ(s.SortedData, same);
  EXPECT_EQ(s.Mean, 0.0);
  EXPECT_TRUE(s.Centiles.empty());
  EXPECT_EQ(s.BinCount, 0);
}

// Where a numerical failure stops the computation, and what it leaves valid.
struct FailureCase {
  const char* name;
  std::vector<double> values;
  StatisticsStage reached;
};

// Builds the values 1 to 20, then overwrites entries at zero-based indices. The indices must be
// from 0 to 19.
std::vector<double> OneToTwentyWith(std::initializer_list<std::pair<int, double>> replaced) {
  std::vector<double> v;
  for (int i = 1; i <= 20; ++i) v.push_back(i);
  for (const auto& [index, value] : replaced) v[static_cast<std::size_t>(index)] = value;
  return v;
}

// Builds 1 to 20 times the factor. With 1e-170 the values run from 1e-170 to 2e-169, and their
// squared deviations underflow.
std::vector<double> Scaled(double factor) {
  std::vector<double> v = OneToTwentyWith({});
  for (double& x : v) x *= factor;
  return v;
}

// Each case names the last stage finished before the failure. Every failure must leave Discrete
// false and no bins.
TEST(DescriptiveStatistics, AFailureKeepsTheStagesBeforeIt) {
  const FailureCase cases[] = {
      // The squared deviations overflow: only the mean exists.
      {"squares overflow", OneToTwentyWith({{0, -1.5e308}, {1, 1.5e308}}), StatisticsStage::Mean},
      // The squared deviations underflow to a variance of 0: the standardised deviations
      // divide by zero.
      {"spread underflows", Scaled(1e-170), StatisticsStage::Variance},
      // A gap of 1e-300 beside values of 1e10: value / gap overflows in the discreteness test.
      {"quotient overflows", OneToTwentyWith({{0, 0.0}, {1, 1e-300}, {2, 1e10}}), StatisticsStage::Centiles},
  };
  for (const FailureCase& c : cases) {
    DescriptiveStatistics s;
    ComputeDescriptiveStatistics(c.values, s);
    EXPECT_EQ(s.Outcome, StatisticsOutcome::Failed) << c.name;
    EXPECT_EQ(s.Reached, c.reached) << c.name;
    EXPECT_FALSE(s.Discrete) << c.name;
    EXPECT_EQ(s.BinCount, 0) << c.name;
  }
}

}  // namespace
}  // namespace kalvemir::test
