// Kalvemir - the descriptive statistics of the working data.
#include "app/basic_statistics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/host.h"
#include "app/workbench.h"
#include "distributions/numerical_failure.h"
#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

// Writes a calculated value, rounded to three figures, into the panel and history row 0.
void Show(Workbench& wb, StatisticRow row, double value) {
  const std::string text = NumberText(RoundToThreeFigures(value));
  wb.panel.Cell(ResultColumn::Calculated, row).Text = text;
  wb.history.Row0[static_cast<std::size_t>(row)] = text;
}

void EmptyCalculatedColumn(Workbench& wb) {
  wb.panel.ClearColumn(ResultColumn::Calculated);
  wb.history.Row0.fill(std::string());
}

std::string SmallRangeMessage(double k) {
  return "The range of data is very small compared to mean, so the\n"
         "accuracy of estimates of some parameters may be poor.\n"
         "This can also cause problems with fitting and plotting.\n"
         "\n"
         "To avoid this warning, subtract a constant (greater\n"
         "than" +
         PlainNumber(k) +
         ") from every value before pasting into grid.\n"
         "This does not affect moments but remember to add it back\n"
         "to the resulting estimates of mean, bounds and centiles.";
}

// Everything after the identical-values test; fails with NumericalFailure on any
// infinite intermediate.
void Compute(Workbench& wb) {
  Statistics& s = wb.stats;
  const int n = wb.dataset.SampleSize;
  const std::vector<double>& data = wb.dataset.Data;
  const std::vector<double>& sorted = s.SortedData;

  double mean = 0.0;
  for (int i = 0; i < n; ++i) mean = Add(mean, data[static_cast<std::size_t>(i)] / n);
  s.Mean = mean;
  wb.context.Mean = mean;
  Show(wb, StatisticRow::Mean, s.Mean);

  double sum_squares = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = Sub(data[static_cast<std::size_t>(i)], s.Mean);
    sum_squares = Add(sum_squares, Mul(d, d));
  }
  s.Variance = Div(sum_squares, n - 1);
  Show(wb, StatisticRow::Variance, s.Variance);
  s.StdDev = Sqrt(s.Variance);
  Show(wb, StatisticRow::StdDev, s.StdDev);

  double s3 = 0.0;
  double s4 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = Div(Sub(data[static_cast<std::size_t>(i)], s.Mean), s.StdDev);
    s3 = Add(s3, Pow(z, 3.0));
    s4 = Add(s4, Pow(z, 4.0));
  }
  s.Skewness = Checked(s3 * n / (n - 1) / (n - 2));
  s.Kurtosis = Checked(s4 * n * (n + 1) / (n - 1) / (n - 2) / (n - 3) - 3.0 * (3 * n - 5) / (n - 2) / (n - 3));
  Show(wb, StatisticRow::Skewness, s.Skewness);
  Show(wb, StatisticRow::Kurtosis, s.Kurtosis);

  Show(wb, StatisticRow::Xmin, sorted.front());
  Show(wb, StatisticRow::Xmax, sorted.back());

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
  Show(wb, StatisticRow::Quartile1, s.Centiles[25]);
  Show(wb, StatisticRow::Median, s.Centiles[50]);
  Show(wb, StatisticRow::Quartile3, s.Centiles[75]);
  Show(wb, StatisticRow::Centile1, s.Centiles[1]);
  Show(wb, StatisticRow::Centile99, s.Centiles[99]);

  for (Command c : {Command::Histogram, Command::KernelDensity, Command::EDF}) wb.commands.Enable(c);

  // Scott's bin width.
  s.BinWidth = RoundToOneFigure(Div(Mul(3.49, s.StdDev), std::pow(static_cast<double>(n), 1.0 / 3.0)));

  // Resolution: the smallest non-zero gap between neighbouring sorted values.
  double resolution = 1e308;
  for (int i = 1; i < n; ++i) {
    const double d = std::fabs(Sub(sorted[static_cast<std::size_t>(i)], sorted[static_cast<std::size_t>(i - 1)]));
    if (d != 0.0 && d < resolution) resolution = RoundToSevenFigures(d);
  }
  bool discrete = true;
  for (int i = 0; i < n && discrete; ++i) {
    const double q = Div(sorted[static_cast<std::size_t>(i)], resolution);
    if (q - std::floor(q) > 1e-100) discrete = false;
  }
  if (discrete && !wb.DiscreteWarned) {
    wb.host.ShowInformation("Data appears to be discrete with a resolution of" + PlainNumber(resolution) +
                            ". This\nmay be caused by rounding off to too few decimal places.");
    wb.DiscreteWarned = true;
  }
  resolution = RoundToOneFigure(resolution);
  s.Resolution = resolution;

  const double first = sorted.front();
  const double last = sorted.back();
  if (resolution > s.BinWidth) {
    // Bins centred on multiples of the resolution.
    s.KernelWidthFactor = Div(Div(resolution, s.BinWidth), 2.0);
    s.BinWidth = resolution;
    s.BinStart = Mul(std::floor(Div(first, s.BinWidth)) - 1.5, s.BinWidth);
    s.BinEnd = Mul(std::floor(Div(last, s.BinWidth)) + 2.5, s.BinWidth);
  } else {
    s.KernelWidthFactor = 1.0;
    s.BinStart = Mul(std::floor(Div(first, s.BinWidth)) - 1.0, s.BinWidth);
    s.BinEnd = Mul(std::floor(Div(last, s.BinWidth)) + 2.0, s.BinWidth);
  }
  const double bins = std::nearbyint(Div(Sub(s.BinEnd, s.BinStart), s.BinWidth));
  if (bins > 32767.0) Fail("bin count beyond a 16-bit integer");
  s.BinCount = static_cast<int>(bins);
  const auto bin_count = static_cast<std::size_t>(s.BinCount);
  s.BinCentres.resize(bin_count);
  for (std::size_t j = 1; j <= bin_count; ++j) s.BinCentres[j - 1] = s.BinStart + (static_cast<double>(j) - 0.5) * s.BinWidth;

  s.BinCounts.assign(bin_count, 0);
  for (int i = 0; i < n; ++i) {
    const double r = Div(Sub(data[static_cast<std::size_t>(i)], s.BinStart), s.BinWidth);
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

  s.Available = true;
  if (s.Mean != 0.0 && std::fabs(s.StdDev / s.Mean) < 0.02) {
    wb.host.ShowInformation(SmallRangeMessage(RoundToThreeFigures(Checked(s.Mean - Mul(50.0, s.StdDev)))));
  }
}

}  // namespace

StatisticsOutcome BasicStatistics(Workbench& wb) {
  Statistics& s = wb.stats;
  s.Available = false;
  const int n = wb.dataset.SampleSize;
  wb.panel.SampleSize.Text = std::to_string(n);
  wb.history.Exists = true;
  wb.history.Row0LabelVisible = true;

  s.SortedData.assign(wb.dataset.Data.begin(), wb.dataset.Data.begin() + n);
  std::sort(s.SortedData.begin(), s.SortedData.end());
  if (s.SortedData.front() == s.SortedData.back()) {
    wb.host.ShowError("All values identical!");
    EmptyCalculatedColumn(wb);
    return StatisticsOutcome::AllIdentical;
  }
  try {
    Compute(wb);
  } catch (const NumericalFailure&) {
    s.Available = false;
    return StatisticsOutcome::Failed;
  }
  return StatisticsOutcome::Complete;
}

}  // namespace kalvemir
