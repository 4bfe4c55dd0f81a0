// Kalvemir - the descriptive statistics of a sample: moments, centiles, resolution, bins.
#include "stats/descriptive_statistics.h"

#include <algorithm>
#include <cmath>

#include "stats/libm_powers.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"
#include "stats/sort_values.h"

namespace kalvemir {
namespace {

// The number of histogram bins is held in 16 bits.
constexpr double kLargestBinCount = 32767.0;
// Below this ratio of standard deviation to mean the range counts as small.
constexpr double kSmallRangeRatio = 0.02;
// The discreteness test takes a quotient whose fractional part is at most this as whole.
constexpr double kWholeTolerance = 1e-100;

void Reset(DescriptiveStatistics& s) {
  s.Outcome = StatisticsOutcome::Failed;
  s.Reached = StatisticsStage::None;
  s.Mean = s.Variance = s.StdDev = s.Skewness = s.Kurtosis = 0.0;
  s.Centiles.clear();
  s.SmallestGap = s.Resolution = 0.0;
  s.Discrete = false;
  s.BinWidth = s.BinStart = s.BinEnd = 0.0;
  s.BinCount = 0;
  s.BinCounts.clear();
  s.BinDensities.clear();
  s.BinCentres.clear();
  s.DensityAxisTop = 0.0;
  s.EmpiricalCdf.clear();
  s.KernelWidthFactor = 1.0;
  s.SmallRange = false;
  s.SmallRangeLimit = 0.0;
}

void Moments(std::span<const double> data, DescriptiveStatistics& s) {
  const int n = static_cast<int>(data.size());
  double mean = 0.0;
  for (double x : data) mean = Add(mean, x / n);
  s.Mean = mean;
  s.Reached = StatisticsStage::Mean;

  double sum_squares = 0.0;
  for (double x : data) {
    const double d = Sub(x, s.Mean);
    sum_squares = Add(sum_squares, Mul(d, d));
  }
  s.Variance = Div(sum_squares, n - 1);
  s.StdDev = Sqrt(s.Variance);
  s.Reached = StatisticsStage::Variance;

  // Sums of z^3 and z^4 (pow's bits) of z = (x - Mean) / StdDev in data order, a block at
  // a time so that the powers are formed in one vectorisable pass. A step that overflows or
  // divides by zero leaves an infinity or a NaN in the sums for good (every later
  // operation keeps it), so testing the sums once fails exactly the samples a test after
  // every step would fail.
  if (s.StdDev == 0.0) Fail("division by zero");
  double s3 = 0.0;
  double s4 = 0.0;
  constexpr std::size_t kBlock = 256;
  double z[kBlock];
  double cubes[kBlock];
  double fourths[kBlock];
  for (std::size_t start = 0; start < data.size(); start += kBlock) {
    const std::size_t size = std::min(kBlock, data.size() - start);
    for (std::size_t i = 0; i < size; ++i) z[i] = (data[start + i] - s.Mean) / s.StdDev;
    PowCubesAndFourths(z, size, cubes, fourths);
    for (std::size_t i = 0; i < size; ++i) {
      s3 += cubes[i];
      s4 += fourths[i];
    }
  }
  Checked(s3);
  Checked(s4);
  s.Skewness = Checked(s3 * n / (n - 1) / (n - 2));
  s.Kurtosis = Checked(s4 * n * (n + 1) / (n - 1) / (n - 2) / (n - 3) - 3.0 * (3 * n - 5) / (n - 2) / (n - 3));
  s.Reached = StatisticsStage::Moments;
}

// Linear interpolation at position 1 + i (n - 1) / 100 among the sorted values.
void Centiles(DescriptiveStatistics& s) {
  const std::vector<double>& sorted = s.SortedData;
  const int n = static_cast<int>(sorted.size());
  s.Centiles.assign(101, 0.0);
  for (int i = 0; i <= 100; ++i) {
    const double g = static_cast<double>(i * (n - 1)) / 100.0;
    const double k = std::floor(g);
    const auto kk = static_cast<std::size_t>(k);
    double centile = (k + 1.0 - g) * sorted[kk];
    // A whole g gives the second value no weight: it is never read (past the end at 100).
    if (g != k) centile = Add(centile, (g - k) * sorted[kk + 1]);
    s.Centiles[static_cast<std::size_t>(i)] = Checked(centile);
  }
  s.Reached = StatisticsStage::Centiles;
}

// Scott's bin width, then the resolution: the smallest non-zero gap between neighbouring
// sorted values, and whether every value is a whole multiple of it.
void Resolution(DescriptiveStatistics& s) {
  const std::vector<double>& sorted = s.SortedData;
  const auto n = static_cast<double>(sorted.size());
  s.BinWidth = RoundToOneFigure(Div(Mul(3.49, s.StdDev), std::pow(n, 1.0 / 3.0)));

  double gap = 1e308;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const double d = std::fabs(Sub(sorted[i], sorted[i - 1]));
    // The comparison uses the raw gap; the stored value is rounded.
    if (d != 0.0 && d < gap) gap = RoundToSevenFigures(d);
  }
  bool discrete = true;
  for (std::size_t i = 0; i < sorted.size() && discrete; ++i) {
    const double q = Div(sorted[i], gap);
    if (q - std::floor(q) > kWholeTolerance) discrete = false;
  }
  s.SmallestGap = gap;
  s.Discrete = discrete;
  s.Resolution = RoundToOneFigure(gap);
  s.Reached = StatisticsStage::Resolution;
}

void Bins(std::span<const double> data, DescriptiveStatistics& s) {
  const int n = static_cast<int>(data.size());
  const double first = s.SortedData.front();
  const double last = s.SortedData.back();
  if (s.Resolution > s.BinWidth) {
    // Bins centred on multiples of the resolution.
    s.KernelWidthFactor = Div(Div(s.Resolution, s.BinWidth), 2.0);
    s.BinWidth = s.Resolution;
    s.BinStart = Mul(std::floor(Div(first, s.BinWidth)) - 1.5, s.BinWidth);
    s.BinEnd = Mul(std::floor(Div(last, s.BinWidth)) + 2.5, s.BinWidth);
  } else {
    s.KernelWidthFactor = 1.0;
    s.BinStart = Mul(std::floor(Div(first, s.BinWidth)) - 1.0, s.BinWidth);
    s.BinEnd = Mul(std::floor(Div(last, s.BinWidth)) + 2.0, s.BinWidth);
  }
  const double bins = std::nearbyint(Div(Sub(s.BinEnd, s.BinStart), s.BinWidth));
  if (bins > kLargestBinCount) Fail("bin count beyond a 16-bit integer");
  s.BinCount = static_cast<int>(bins);
  const auto bin_count = static_cast<std::size_t>(s.BinCount);
  s.BinCentres.resize(bin_count);
  for (std::size_t j = 1; j <= bin_count; ++j) {
    s.BinCentres[j - 1] = s.BinStart + (static_cast<double>(j) - 0.5) * s.BinWidth;
  }

  s.BinCounts.assign(bin_count, 0);
  for (double x : data) {
    const double r = Div(Sub(x, s.BinStart), s.BinWidth);
    const double whole = std::floor(r);
    // On an edge, or less than a millionth of r above it: the lower bin.
    double bin = (whole > 0.999999 * r && whole < 1.000001 * r) ? std::nearbyint(r) : whole + 1.0;
    bin = std::clamp(bin, 1.0, static_cast<double>(s.BinCount));
    ++s.BinCounts[static_cast<std::size_t>(bin) - 1];
  }
  s.BinDensities.resize(bin_count);
  double highest = 0.0;
  for (std::size_t j = 0; j < bin_count; ++j) {
    s.BinDensities[j] = Checked(static_cast<double>(s.BinCounts[j]) / n / s.BinWidth);
    highest = std::max(highest, s.BinDensities[j]);
  }
  s.DensityAxisTop = RoundToTwoFigures(Mul(1.35, highest));

  s.EmpiricalCdf.resize(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) s.EmpiricalCdf[static_cast<std::size_t>(j)] = static_cast<double>(j) / n;
  s.Reached = StatisticsStage::Bins;
}

void SmallRange(DescriptiveStatistics& s) {
  s.SmallRange = s.Mean != 0.0 && std::fabs(s.StdDev / s.Mean) < kSmallRangeRatio;
  if (s.SmallRange) s.SmallRangeLimit = Checked(s.Mean - Mul(50.0, s.StdDev));
  s.Reached = StatisticsStage::Complete;
}

}  // namespace

namespace {

void ComputeFromSorted(std::span<const double> values, DescriptiveStatistics& out, StatisticsStage last) {
  if (out.SortedData.front() == out.SortedData.back()) {
    out.Outcome = StatisticsOutcome::AllIdentical;
    return;
  }
  try {
    Moments(values, out);
    if (last >= StatisticsStage::Centiles) Centiles(out);
    if (last >= StatisticsStage::Resolution) Resolution(out);
    if (last >= StatisticsStage::Bins) Bins(values, out);
    if (last >= StatisticsStage::Complete) SmallRange(out);
  } catch (const NumericalFailure&) {
    return;  // Outcome stays Failed; Reached tells how far it got
  }
  out.Outcome = StatisticsOutcome::Complete;
}

}  // namespace

void ComputeDescriptiveStatistics(std::span<const double> values, DescriptiveStatistics& out,
                                  StatisticsStage last) {
  Reset(out);
  out.SortedData.assign(values.begin(), values.end());
  SortValues(out.SortedData);
  ComputeFromSorted(values, out, last);
}

void ComputeDescriptiveStatistics(std::span<const double> values, std::span<const double> sorted,
                                  DescriptiveStatistics& out, StatisticsStage last) {
  Reset(out);
  out.SortedData.assign(sorted.begin(), sorted.end());
  ComputeFromSorted(values, out, last);
}

}  // namespace kalvemir
