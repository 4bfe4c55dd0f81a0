// Resampling: the stream, the indices, the trials' statistics and the run's outcomes.
#include "bootstrap/resampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/descriptive_statistics.h"

namespace kalvemir {
namespace {

// Hands out fixed index lists, one per trial, in order.
IndexSource FixedIndices(std::vector<std::vector<std::uint32_t>> trials) {
  // The counter sits behind a shared_ptr, so every copy of the returned function advances the same
  // position; at() throws std::out_of_range if the run asks for more trials than were listed.
  auto next = std::make_shared<std::size_t>(0);
  return [trials = std::move(trials), next](std::span<std::uint32_t> indices) {
    const std::vector<std::uint32_t>& t = trials.at((*next)++);
    // Each list here has as many entries as the data, so it fills the span the run passes in.
    std::copy(t.begin(), t.end(), indices.begin());
  };
}

IndexSource StreamIndices(std::uint64_t seed) {
  // The stream is shared, so all copies of the source draw one sequence; the tests below replay it
  // with a new UniformStream on the same seed.
  auto stream = std::make_shared<UniformStream>(seed);
  return [stream](std::span<std::uint32_t> indices) { DrawResample(*stream, indices); };
}

std::vector<double> SomeData(int n) {
  std::vector<double> data;
  // A fixed seed gives the same data on every run; u = 0.5 gives exp(2) x 10 = 73.89, floored to
  // 73, so 7.3, and values run from 1.0 to 54.5.
  UniformStream stream(99);
  // Skewed values with ties, in no particular order.
  for (int i = 0; i < n; ++i) data.push_back(std::floor(std::exp(4.0 * stream.Next()) * 10.0) / 10.0);
  return data;
}

TEST(UniformStreamTest, IsTheTopFiftyThreeBitsOfTheSixtyFourBitTwister) {
  // The first outputs of mt19937-64 from seed 5489 (its reference implementation) are
  // 14514284786278117030 and 4620546740167642908.
  UniformStream stream(5489);
  // Shifting by 11 keeps the top 53 bits, which a double holds exactly, and 2^-53 scales them into
  // [0, 1).
  EXPECT_EQ(stream.Next(), static_cast<double>(14514284786278117030ULL >> 11) * 0x1.0p-53);
  EXPECT_EQ(stream.Next(), static_cast<double>(4620546740167642908ULL >> 11) * 0x1.0p-53);
}

TEST(UniformStreamTest, FreshSeedsDiffer) { EXPECT_NE(FreshSeed(), FreshSeed()); }

TEST(DrawResampleTest, EveryIndexIsIntOfUTimesN) {
  for (std::size_t n : {1U, 7U, 20U, 10000U}) {
    std::vector<std::uint32_t> indices(n);
    UniformStream drawn(42);
    DrawResample(drawn, indices);
    // A second stream on the same seed replays the values the first handed to DrawResample.
    UniformStream same(42);
    for (std::size_t k = 0; k < n; ++k) {
      // Since u < 1, floor(u x n) lies in 0..n-1; with n = 7, u = 0.99 gives floor(6.93) = 6.
      EXPECT_EQ(indices[k], static_cast<std::uint32_t>(std::floor(same.Next() * static_cast<double>(n)))) << n;
      EXPECT_LT(indices[k], n);
    }
  }
}

TEST(DrawResampleTest, FirstAndLastValuesAreAsLikelyAsTheOthers) {
  std::vector<int> counts(10, 0);
  std::vector<std::uint32_t> indices(10);
  UniformStream stream(7);
  for (int trial = 0; trial < 20000; ++trial) {
    DrawResample(stream, indices);
    // Ten indices per trial over 20000 trials is 200000 draws; the tolerance of 700 is about five
    // binomial sds.
    for (std::uint32_t j : indices) ++counts[j];
  }
  // 20000 draws per value expected; a binomial sd of about 134.
  for (int c : counts) EXPECT_NEAR(c, 20000, 700);
}

// Five values, two trials with indices chosen by hand.
TEST(RunBootstrapTest, TrialsHoldTheStatisticsOfTheirResamples) {
  const std::vector<double> data{3.0, 1.0, 10.0, 2.0, 4.0};
  BootstrapTrials out;
  std::vector<int> reported;
  // {2, 1} asks for two trials on one thread; the second field is the thread count the tests below
  // vary.
  const BootstrapOutcome outcome = RunBootstrap(
      data, {2, 1}, FixedIndices({{0, 1, 2, 3, 4}, {1, 1, 3, 0, 2}}), out, [&](int trial) {
        // Trials are reported numbered from 1, while BootMean and Centile index them from 0.
        reported.push_back(trial);
        return true;
      });
  ASSERT_EQ(outcome, BootstrapOutcome::Completed);
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  ASSERT_EQ(out.NumberOfTrials, 2);
  // Trial 1 is the data: mean 4, squared deviations 1 + 9 + 36 + 4 + 0 = 50.
  EXPECT_DOUBLE_EQ(out.BootMean[0], 4.0);
  // The variance divides by n - 1: 50 / 4 = 12.5.
  EXPECT_DOUBLE_EQ(out.BootVariance[0], 12.5);
  EXPECT_DOUBLE_EQ(out.BootStdDev[0], std::sqrt(12.5));
  // Trial 2 is 1, 1, 2, 3, 10: mean 3.4, squared deviations 5.76 + 5.76 + 1.96 + 0.16 + 43.56.
  EXPECT_NEAR(out.BootMean[1], 3.4, 1e-14);
  // 57.2 / 4 = 14.3.
  EXPECT_NEAR(out.BootVariance[1], 14.3, 1e-13);
  EXPECT_EQ(out.BootMinimum[1], 1.0);
  EXPECT_EQ(out.BootMaximum[1], 10.0);
  // Centile p sits at 1 + 4p/100 among the sorted values: the median is the third, the
  // 10th centile 1.4 of the way, the 99th 0.96 of the way from the 4th to the 5th.
  EXPECT_EQ(out.Centile(0, 50), 3.0);
  EXPECT_EQ(out.Centile(1, 50), 2.0);
  // Trial 2 has 1 in both the first and second sorted places, so position 1.4 gives 1.
  EXPECT_DOUBLE_EQ(out.Centile(1, 10), 1.0);
  // Trial 1 sorted is 1, 2, 3, 4, 10: position 1.4 gives 1 + 0.4 x (2 - 1).
  EXPECT_DOUBLE_EQ(out.Centile(0, 10), 1.4);
  EXPECT_DOUBLE_EQ(out.Centile(0, 99), 0.04 * 4.0 + 0.96 * 10.0);
  // p = 100 sits at position 5, the maximum.
  EXPECT_EQ(out.Centile(0, 100), 10.0);
}

// Every trial holds exactly what the paste's routine computes for the resample in
// drawing order, whatever sort the run uses.
TEST(RunBootstrapTest, TrialsAreThePastesStatisticsToTheLastBit) {
  const std::vector<double> data = SomeData(300);
  BootstrapTrials out;
  ASSERT_EQ(RunBootstrap(data, {5, 1}, StreamIndices(3), out, [](int) { return true; }), BootstrapOutcome::Completed);
  UniformStream stream(3);
  std::vector<std::uint32_t> indices(data.size());
  std::vector<double> resample(data.size());
  for (std::size_t t = 0; t < 5; ++t) {
    DrawResample(stream, indices);
    for (std::size_t k = 0; k < indices.size(); ++k) resample[k] = data[indices[k]];
    DescriptiveStatistics s;
    ComputeDescriptiveStatistics(resample, s, StatisticsStage::Centiles);
    EXPECT_EQ(out.BootMean[t], s.Mean);
    EXPECT_EQ(out.BootVariance[t], s.Variance);
    EXPECT_EQ(out.BootStdDev[t], s.StdDev);
    EXPECT_EQ(out.BootSkewness[t], s.Skewness);
    EXPECT_EQ(out.BootKurtosis[t], s.Kurtosis);
    EXPECT_EQ(out.BootMinimum[t], s.SortedData.front());
    EXPECT_EQ(out.BootMaximum[t], s.SortedData.back());
    // s.Centiles is indexed by p itself, from 1 to 100.
    for (int p = 1; p <= 100; ++p) EXPECT_EQ(out.Centile(t, p), s.Centiles[static_cast<std::size_t>(p)]) << p;
  }
}

TEST(RunBootstrapTest, ResultsDoNotDependOnTheNumberOfThreads) {
  const std::vector<double> data = SomeData(1000);
  BootstrapTrials one;
  // 37 is not a multiple of 2, 3 or 4, so no thread count tried divides the trials evenly.
  ASSERT_EQ(RunBootstrap(data, {37, 1}, StreamIndices(11), one, [](int) { return true; }), BootstrapOutcome::Completed);
  for (int threads : {2, 3, 4}) {
    BootstrapTrials many;
    std::vector<int> order;
    ASSERT_EQ(RunBootstrap(data, {37, threads}, StreamIndices(11), many, [&](int trial) {
                order.push_back(trial);
                return true;
              }),
              BootstrapOutcome::Completed);
    // Vectors compare element by element with ==, so the threaded results must match to the last
    // bit.
    EXPECT_EQ(many.BootMean, one.BootMean) << threads;
    EXPECT_EQ(many.BootKurtosis, one.BootKurtosis) << threads;
    EXPECT_EQ(many.BootCentiles, one.BootCentiles) << threads;
    ASSERT_EQ(order.size(), 37u);
    // Progress arrives numbered 1 to 37 in order, even with several threads.
    for (int i = 0; i < 37; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1) << "progress in trial order";
  }
}

TEST(RunBootstrapTest, AResampleOfEqualValuesFailsTheRun) {
  const std::vector<double> data{1.0, 2.0, 3.0, 4.0, 5.0};
  for (int threads : {1, 2}) {
    BootstrapTrials out;
    std::vector<int> reported;
    // The third list repeats index 2, a resample of five values of 3.0.
    const BootstrapOutcome outcome =
        RunBootstrap(data, {4, threads}, FixedIndices({{0, 1, 2, 3, 4}, {1, 2, 3, 4, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 3, 4}}),
                     out, [&](int trial) {
                       reported.push_back(trial);
                       return true;
                     });
    EXPECT_EQ(outcome, BootstrapOutcome::Failed) << threads;
    // Only the trials before the failing one are reported, on one thread or two.
    EXPECT_EQ(reported, (std::vector<int>{1, 2})) << threads;
  }
}

TEST(RunBootstrapTest, AResampleWhoseStatisticsOverflowFailsTheRun) {
  // The trial keeps both extremes: the mean is 0.6, but squared deviations near 1e600 exceed the
  // double range.
  const std::vector<double> data{-1e300, 1e300, 0.0, 1.0, 2.0};
  BootstrapTrials out;
  EXPECT_EQ(RunBootstrap(data, {2, 1}, FixedIndices({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}), out, [](int) { return true; }),
            BootstrapOutcome::Failed);
}

TEST(RunBootstrapTest, AfterTrialStopsTheRun) {
  const std::vector<double> data = SomeData(50);
  for (int threads : {1, 2}) {
    BootstrapTrials out;
    int calls = 0;
    const BootstrapOutcome outcome = RunBootstrap(data, {10, threads}, StreamIndices(1), out, [&](int trial) {
      ++calls;
      // Returning false after trial 3 stops the run; calls staying at 3 with two threads shows no
      // later trial is reported once it stops.
      return trial < 3;
    });
    EXPECT_EQ(outcome, BootstrapOutcome::Stopped);
    EXPECT_EQ(calls, 3) << threads;
  }
}

}  // namespace
}  // namespace kalvemir
