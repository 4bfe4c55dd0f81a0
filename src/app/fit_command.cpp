// Kalvemir - the fit command: a Distribution menu item fits its distribution.
#include "app/fit_command.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "app/clear_results.h"
#include "app/fit_menus.h"
#include "app/fitted_distribution.h"
#include "app/history_commands.h"
#include "app/host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"
#include "fit/fit_run.h"
#include "fit/reliability.h"
#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

static_assert(kFittedFieldCount == kStatisticRowCount);
static_assert(static_cast<int>(FittedField::Centile1) == static_cast<int>(StatisticRow::Centile1));
static_assert(static_cast<int>(FittedField::Xmax) == static_cast<int>(StatisticRow::Xmax));

constexpr const char* kUnexpectedError = "Sorry. Unexpected error";
constexpr const char* kChiSquaredOverflow =
    "Fitting chi-squared distribution caused overflow error.\nTry another distribution.";
// Below this reliability (in percent) the test says nothing useful.
constexpr double kLowestReliability = 0.01;
// Reliability below this (in percent) is marked amber.
constexpr double kDoubtfulReliability = 5.0;
// A fitted centile further than this fraction of the data range from the calculated one
// is marked amber.
constexpr double kCentileTolerance = 0.05;

// The window side of a running fit: the menus' penalty, the progress boxes and the event
// loop, and the Quit that ends it.
class WindowFitObserver : public FitObserver {
 public:
  explicit WindowFitObserver(Workbench& wb) : wb_(wb) {}

  PenaltyMeasure Measure() override {
    if (CheckedFunction(wb_) == FitFunction::QF) return PenaltyMeasure::QuantileSquares;
    switch (CheckedPenalty(wb_)) {
      case PenaltyKind::CramerVonMises: return PenaltyMeasure::CramerVonMises;
      case PenaltyKind::AndersonDarling: return PenaltyMeasure::AndersonDarling;
      case PenaltyKind::KolmogorovSmirnov: return PenaltyMeasure::KolmogorovSmirnov;
    }
    return PenaltyMeasure::CramerVonMises;
  }

  bool Progress(int iterations, double best_penalty) override {
    wb_.panel.Iterations.Text = std::to_string(iterations);
    wb_.panel.Penalty.Text = NumberText(RoundToFourFigures(best_penalty));
    wb_.host.ProcessEvents();
    return !wb_.QuitRequested;
  }

 private:
  Workbench& wb_;
};

double ReadBack(const std::string& text) { return ReadLeadingNumber(text).Value; }

// The parameter boxes the distribution uses get their captions and are shown empty; the
// others are emptied and hidden.
void LabelParameters(Workbench& wb, const FitSettings& settings) {
  for (int box = 0; box < 4; ++box) {
    ParameterCell& cell = wb.panel.Parameters[static_cast<std::size_t>(box)];
    cell.Text.clear();
    if (box < settings.SearchCount) {
      const ParameterCaption& caption = settings.Captions[static_cast<std::size_t>(box)];
      cell.Label = std::string(caption.Text);
      cell.Greek = caption.Greek;
      cell.Visible = true;
    } else {
      cell.Label.clear();
      cell.Greek = false;
      cell.Visible = false;
    }
  }
}

void ShowFittedColumn(Workbench& wb, const FitSettings& settings, const FittedColumn& column) {
  for (int r = 0; r < kStatisticRowCount; ++r) {
    wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r)).Text =
        column.Fields[static_cast<std::size_t>(r)];
  }
  for (int box = 0; box < settings.SearchCount; ++box) {
    ParameterCell& cell = wb.panel.Parameters[static_cast<std::size_t>(box)];
    cell.Text = column.Parameters[static_cast<std::size_t>(box)];
    cell.Amber = column.ParameterAmber[static_cast<std::size_t>(box)];
  }
  wb.panel.Iterations.Amber = column.IterationsAmber;
}

// n x (F(upper edge) - F(lower edge)) per bin, the lower edge evaluated first, so the
// last CDF evaluation is the upper edge of the last bin. False when a CDF failed.
bool ComputeExpectedCounts(Workbench& wb, const DistributionInfo& info) {
  const Statistics& s = wb.stats;
  wb.fit.BinExpected.assign(static_cast<std::size_t>(s.BinCount), 0.0);
  const double n = wb.dataset.SampleSize;
  try {
    for (int j = 1; j <= s.BinCount; ++j) {
      const double lower = EvaluateFitted(wb, info, info.Cdf, Add(s.BinStart, Mul(j - 1, s.BinWidth)));
      const double upper = EvaluateFitted(wb, info, info.Cdf, Add(s.BinStart, Mul(j, s.BinWidth)));
      wb.fit.BinExpected[static_cast<std::size_t>(j - 1)] = Mul(n, Sub(upper, lower));
    }
  } catch (const NumericalFailure&) {
    return false;
  }
  return true;
}

// The reliability box: RoundToThreeFigures(Reliability), amber below 5 %, or "n/a" (a fit
// that cannot have produced the data, an untestable or failed test, a reliability below
// 0.01 % or an overflow of the chi-squared series).
void ShowReliability(Workbench& wb, bool expected_counts_valid) {
  ResultCell& box = wb.panel.Reliability;
  box = ResultCell{"n/a", false};
  if (!expected_counts_valid) return;
  try {
    const std::size_t bins = static_cast<std::size_t>(wb.stats.BinCount);
    const ReliabilityTest test =
        TestReliability(wb.context, std::span<const int>(wb.stats.BinCounts).first(bins),
                        std::span<const double>(wb.fit.BinExpected).first(bins), wb.fit.DegreesOfFreedom);
    if (test.Outcome == ReliabilityOutcome::Impossible) {
      wb.fit.Reliability = 0.0;
      return;
    }
    wb.fit.ChiSquared = test.ChiSquared;
    if (test.Outcome == ReliabilityOutcome::NotTested) return;
    wb.fit.Reliability = test.Reliability;
    if (test.Reliability < kLowestReliability || wb.context.OverflowFlag) return;
    box.Text = NumberText(RoundToThreeFigures(test.Reliability));
    box.Amber = test.Reliability < kDoubtfulReliability;
  } catch (const NumericalFailure&) {
    box = ResultCell{"n/a", false};
  }
}

// Amber marks of fitted centiles far from the calculated ones and of fitted bounds that
// exclude data, read back from the boxes' texts (so with their rounding).
void MarkDoubtfulValues(Workbench& wb) {
  const std::vector<double>& sorted = wb.stats.SortedData;
  const double smallest = sorted.front();
  const double largest = sorted.back();
  const double tolerance = Mul(kCentileTolerance, Sub(largest, smallest));
  for (StatisticRow row : {StatisticRow::Centile1, StatisticRow::Centile99}) {
    const double calculated = ReadBack(wb.panel.Cell(ResultColumn::Calculated, row).Text);
    ResultCell& fitted = wb.panel.Cell(ResultColumn::Fitted, row);
    if (std::fabs(Sub(calculated, ReadBack(fitted.Text))) > tolerance) fitted.Amber = true;
  }
  ResultCell& lower = wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Xmin);
  if (!lower.Text.empty() && ReadBack(lower.Text) > smallest) lower.Amber = true;
  ResultCell& upper = wb.panel.Cell(ResultColumn::Fitted, StatisticRow::Xmax);
  if (!upper.Text.empty() && ReadBack(upper.Text) < largest) upper.Amber = true;
}

}  // namespace

void HighlightProblems(Workbench& wb, bool expected_counts_valid) {
  ShowReliability(wb, expected_counts_valid);
  try {
    MarkDoubtfulValues(wb);
  } catch (const NumericalFailure&) {
    // A data range beyond the double range: the remaining marks are left off.
  }
}

void FitCommand(Workbench& wb, DistributionId id) {
  if (!wb.stats.Available) return;
  const FitSettings& settings = Settings(id);
  const DistributionInfo& info = Info(id);
  const std::size_t item = static_cast<std::size_t>(id);

  if (settings.Refusal == FitRefusal::AndersonDarling && CheckedPenalty(wb) == PenaltyKind::AndersonDarling) {
    wb.host.ShowInformation(std::string(settings.RefusalText));
    return;
  }
  if (settings.Refusal == FitRefusal::NegativeMean && wb.stats.Mean < 0.0) {
    wb.host.ShowInformation(std::string(settings.RefusalText));
    return;
  }

  ClearFit(wb);
  ClearCheckedDistributions(wb);
  wb.commands.DistributionChecked[item] = true;
  LabelParameters(wb, settings);
  DisableAll(wb);

  const FitData data{wb.stats.SortedData, wb.stats.EmpiricalCdf, wb.stats.Mean,
                     wb.stats.StdDev,     wb.stats.BinStart,     wb.stats.BinEnd};
  WindowFitObserver observer(wb);
  wb.fit.Running = true;
  const FitReport report = RunFit(id, data, wb.context, wb.fit.Parameters, observer);
  wb.fit.Running = false;
  if (report.Outcome == FitOutcome::Stopped) return;  // the program is quitting

  ShowFittedColumn(wb, settings, report.Column);
  if (report.Outcome == FitOutcome::StartFailed) {
    // Nothing was fitted: the item loses its check mark and nothing is stored.
    wb.host.ShowError(kUnexpectedError);
    wb.commands.DistributionChecked[item] = false;
    EnableAll(wb);
    return;
  }
  if (report.Outcome == FitOutcome::Failed) wb.host.ShowError(kUnexpectedError);

  const bool counts_valid = ComputeExpectedCounts(wb, info);
  wb.fit.DegreesOfFreedom = wb.stats.BinCount - settings.DegreesOfFreedomParameters;

  if (settings.AbortOnOverflow) {
    EnableAll(wb);
    if (report.Outcome == FitOutcome::OverflowAbort || wb.context.OverflowFlag) {
      wb.host.ShowInformation(kChiSquaredOverflow);
      wb.commands.DistributionChecked[item] = false;
      wb.context.OverflowFlag = false;
      return;
    }
    HighlightProblems(wb, counts_valid);
    UpdateHistory(wb, settings.HistoryName);
    return;
  }
  HighlightProblems(wb, counts_valid);
  EnableAll(wb);
  UpdateHistory(wb, settings.HistoryName);
}

}  // namespace kalvemir
