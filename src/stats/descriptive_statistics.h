// Kalvemir - the descriptive statistics of a sample: moments, centiles, resolution, bins.
#pragma once

#include <span>
#include <vector>

namespace kalvemir {

// The steps of the computation, in order. A numerical failure stops it part-way: the
// values of every stage up to `Reached` are valid, the later ones are not.
enum class StatisticsStage {
  None,        // nothing computed yet (also: all values identical)
  Mean,
  Variance,    // Variance and StdDev
  Moments,     // Skewness and Kurtosis
  Centiles,    // Centiles 0..100 (the bootstrap needs no more than this)
  Resolution,  // SmallestGap, Discrete, Resolution and the Scott BinWidth
  Bins,        // the bins, their densities and the empirical levels
  Complete,    // the small-range finding: everything
};

enum class StatisticsOutcome {
  Complete,      // every stage up to the one asked for
  AllIdentical,  // the smallest and largest values are equal: only SortedData is set
  Failed,        // a numerical failure part-way: see Reached
};

// Everything taken as "calculated from data". Arrays are 0-based: SortedData[i - 1] is
// value number i in ascending order, BinCounts[j - 1] is bin j.
struct DescriptiveStatistics {
  StatisticsOutcome Outcome = StatisticsOutcome::Failed;
  StatisticsStage Reached = StatisticsStage::None;

  std::vector<double> SortedData;
  double Mean = 0.0;      // sum of x / n, in the given order
  double Variance = 0.0;  // divisor n - 1
  double StdDev = 0.0;
  double Skewness = 0.0;  // adjusted sample skewness
  double Kurtosis = 0.0;  // adjusted sample kurtosis, not excess: about 3 for normal data
  std::vector<double> Centiles;  // 0..100; 25, 50 and 75 are the quartiles and median

  // The smallest non-zero gap between neighbouring sorted values, to seven figures (the
  // resolution the discreteness message names), and that rounded to one figure.
  double SmallestGap = 0.0;
  double Resolution = 0.0;
  // Every value is a whole multiple of SmallestGap.
  bool Discrete = false;

  double BinWidth = 0.0;
  double BinStart = 0.0;  // lower edge of bin 1
  double BinEnd = 0.0;    // upper edge of the last bin
  int BinCount = 0;
  std::vector<int> BinCounts;
  std::vector<double> BinDensities;  // BinCounts / n / BinWidth
  std::vector<double> BinCentres;
  double DensityAxisTop = 0.0;       // top of the density charts' axis
  std::vector<double> EmpiricalCdf;  // j/n for j = 0..n
  // Multiplier of the kernel bandwidths: 1, or resolution / (2 x Scott width) when the
  // bins follow a resolution wider than Scott's width.
  double KernelWidthFactor = 1.0;

  // The standard deviation is below 2 % of a non-zero mean: estimates may be poor.
  // SmallRangeLimit = Mean - 50 x StdDev, the constant the user may subtract.
  bool SmallRange = false;
  double SmallRangeLimit = 0.0;
};

// Computes the statistics of `values` (at least 4, in their given order) into `out`, up
// to and including stage `last`. Sums run over the values in the given order; every
// arithmetic step is checked, so no infinity or NaN is ever stored: a failure ends the
// computation with Outcome Failed and the stages before it filled in. Identical values
// give AllIdentical and nothing but SortedData. `out`'s buffers are reused, so a caller
// that computes many samples (the bootstrap) allocates only once. No messages, no text.
void ComputeDescriptiveStatistics(std::span<const double> values, DescriptiveStatistics& out,
                                  StatisticsStage last = StatisticsStage::Complete);

// The same, for a caller that already holds the values in ascending order (`sorted`, the
// same values as `values`): the bootstrap sorts each resample by counting, far faster
// than a comparison sort, and the statistics are then exactly those of the other form.
void ComputeDescriptiveStatistics(std::span<const double> values, std::span<const double> sorted,
                                  DescriptiveStatistics& out, StatisticsStage last = StatisticsStage::Complete);

}  // namespace kalvemir
