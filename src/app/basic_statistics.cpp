// Kalvemir - the descriptive statistics of the working data, shown.
#include "app/basic_statistics.h"

#include <span>
#include <string>

#include "app/host.h"
#include "app/workbench.h"
#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

// Writes a calculated value, rounded to three figures, into the panel and history row 0.
void Show(Workbench& wb, StatisticRow row, double value) {
  // The value is rounded before it becomes text, so the panel cell and history row 0 receive the
  // same string.
  const std::string text = NumberText(RoundToThreeFigures(value));
  wb.panel.Cell(ResultColumn::Calculated, row).Text = text;
  // Row0 is indexed by the StatisticRow's underlying value, so the enum's order has to match
  // Row0's layout.
  wb.history.Row0[static_cast<std::size_t>(row)] = text;
}

void EmptyCalculatedColumn(Workbench& wb) {
  // Both places that Show writes are cleared, so no value from an earlier computation stays beside
  // an AllIdentical result.
  wb.panel.ClearColumn(ResultColumn::Calculated);
  wb.history.Row0.fill(std::string());
}

std::string DiscreteMessage(double resolution) {
  return "Data appears to be discrete with a resolution of" + PlainNumber(resolution) +
         ". This\nmay be caused by rounding off to too few decimal places.";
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

// The calculated column, the chart items and the messages, as far as the computation got.
void ShowStatistics(Workbench& wb) {
  const Statistics& s = wb.stats;
  // The stages are ordered, and each block tests only its own stage. A computation that stopped
  // partway still shows every stage it reached. For example, if it reached Variance but not
  // Moments, the mean, variance and std dev are written, and the rows from skewness on keep
  // whatever text they held.
  const auto reached = [&](StatisticsStage stage) { return s.Reached >= stage; };
  if (reached(StatisticsStage::Mean)) {
    // The mean goes into the shared context as well as into the panel.
    wb.context.Mean = s.Mean;
    Show(wb, StatisticRow::Mean, s.Mean);
  }
  if (reached(StatisticsStage::Variance)) {
    Show(wb, StatisticRow::Variance, s.Variance);
    Show(wb, StatisticRow::StdDev, s.StdDev);
  }
  if (reached(StatisticsStage::Moments)) {
    Show(wb, StatisticRow::Skewness, s.Skewness);
    Show(wb, StatisticRow::Kurtosis, s.Kurtosis);
    // SortedData is ascending, so front and back are the minimum and maximum. This needs
    // SortedData to be non-empty once Moments is reached.
    Show(wb, StatisticRow::Xmin, s.SortedData.front());
    Show(wb, StatisticRow::Xmax, s.SortedData.back());
  }
  if (reached(StatisticsStage::Centiles)) {
    // Centiles is indexed by percent: [25] is the first quartile, [50] the median, and [1] and
    // [99] the extreme centiles.
    Show(wb, StatisticRow::Quartile1, s.Centiles[25]);
    Show(wb, StatisticRow::Median, s.Centiles[50]);
    Show(wb, StatisticRow::Quartile3, s.Centiles[75]);
    Show(wb, StatisticRow::Centile1, s.Centiles[1]);
    Show(wb, StatisticRow::Centile99, s.Centiles[99]);
    // Only a computation that reached Centiles moves the window to Described.
    EnterState(wb.commands, WindowState::Described);
  }
  // DiscreteWarned is set here and never cleared in this file, so the discrete message appears at
  // most once while the flag stays set.
  if (reached(StatisticsStage::Resolution) && s.Discrete && !wb.DiscreteWarned) {
    wb.host.ShowInformation(DiscreteMessage(s.SmallestGap));
    wb.DiscreteWarned = true;
  }
  // The small-range warning needs a Complete outcome, while the discrete one needs only the
  // Resolution stage. The limit is rounded to three figures before it is printed.
  if (s.Outcome == StatisticsOutcome::Complete && s.SmallRange) {
    wb.host.ShowInformation(SmallRangeMessage(RoundToThreeFigures(s.SmallRangeLimit)));
  }
}

// Shows wb.stats, just computed from Data.
StatisticsOutcome ShowComputed(Workbench& wb) {
  Statistics& s = wb.stats;
  // Available is cleared first, so it is false during display and after every outcome other than
  // Complete.
  s.Available = false;
  wb.panel.SampleSize.Text = std::to_string(wb.dataset.SampleSize);
  wb.history.Exists = true;
  wb.history.Row0LabelVisible = true;
  // Identical values give an error and an emptied column instead of partial statistics, and
  // Available stays false.
  if (s.Outcome == StatisticsOutcome::AllIdentical) {
    wb.host.ShowError("All values identical!");
    EmptyCalculatedColumn(wb);
    return s.Outcome;
  }
  ShowStatistics(wb);
  // A Failed outcome still shows what it reached but leaves Available false, so the chart commands
  // that test it do nothing.
  s.Available = s.Outcome == StatisticsOutcome::Complete;
  return s.Outcome;
}

}  // namespace

StatisticsOutcome BasicStatistics(Workbench& wb) {
  // Only the first SampleSize values of Data are used, so Data has to hold at least that many.
  const int n = wb.dataset.SampleSize;
  ComputeDescriptiveStatistics(std::span<const double>(wb.dataset.Data.data(), static_cast<std::size_t>(n)), wb.stats);
  return ShowComputed(wb);
}

StatisticsOutcome BasicStatistics(Workbench& wb, Statistics&& computed) {
  // The moved-in statistics replace wb.stats as a whole, then display goes on exactly as after a
  // fresh computation.
  wb.stats = std::move(computed);
  return ShowComputed(wb);
}

}  // namespace kalvemir
