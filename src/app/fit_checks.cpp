// Kalvemir - the steps of the fit command around the search, on plain values.
#include "app/fit_checks.h"

#include <cmath>

#include "fit/reliability.h"
#include "stats/number_reading.h"
#include "stats/number_text.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

// Below this reliability (in percent) the test says nothing useful.
constexpr double kLowestReliability = 0.01;
// Reliability below this (in percent) is marked amber.
constexpr double kDoubtfulReliability = 5.0;
// A fitted centile further than this fraction of the data range from the calculated one
// is marked amber.
constexpr double kCentileTolerance = 0.05;

// Parses the number at the start of a box's text, so the checks compare values as the boxes show
// them rather than as the fit computed them.
double ReadBack(std::string_view text) { return ReadLeadingNumber(std::string(text)).Value; }

// Uses the row's enum value as the array position, so StatisticRow values must run from 0 to
// kStatisticRowCount - 1.
ResultCell& Field(std::array<ResultCell, kStatisticRowCount>& fitted, StatisticRow row) {
  return fitted[static_cast<std::size_t>(row)];
}

}  // namespace

PenaltyMeasure MeasureFor(FitFunction function, PenaltyKind penalty) {
  // A QF fit always measures squared quantile differences, whatever penalty is checked. Only CDF
  // fits map the three penalty kinds one to one.
  if (function == FitFunction::QF) return PenaltyMeasure::QuantileSquares;
  switch (penalty) {
    case PenaltyKind::CramerVonMises: return PenaltyMeasure::CramerVonMises;
    case PenaltyKind::AndersonDarling: return PenaltyMeasure::AndersonDarling;
    case PenaltyKind::KolmogorovSmirnov: return PenaltyMeasure::KolmogorovSmirnov;
  }
  // Reached only by an enum value outside the three cases; it gives such a value the Cramér-von
  // Mises measure.
  return PenaltyMeasure::CramerVonMises;
}

std::optional<std::string_view> Refusal(const FitSettings& settings, PenaltyKind penalty, double mean) {
  // The Anderson-Darling refusal applies only while that penalty is checked, so the same
  // distribution still fits under C-vM or K-S.
  if (settings.Refusal == FitRefusal::AndersonDarling && penalty == PenaltyKind::AndersonDarling) {
    return settings.RefusalText;
  }
  // The comparison is strict: a mean of exactly 0 is not refused.
  if (settings.Refusal == FitRefusal::NegativeMean && mean < 0.0) return settings.RefusalText;
  return std::nullopt;
}

std::string IterationsText(int iterations) { return std::to_string(iterations); }

std::string PenaltyText(double best_penalty) { return NumberText(RoundToFourFigures(best_penalty)); }

double EvaluateWith(const DistributionInfo& info, DistributionFunction f, ParameterValues& parameters,
                    DistributionContext& ctx, double x) {
  // Copies the parameter variables into a flat array in the record's parameter order. Slots beyond
  // ParameterCount stay 0.
  std::array<double, kMaxDistributionParameters> p{};
  for (int k = 0; k < info.ParameterCount; ++k) {
    p[static_cast<std::size_t>(k)] = Value(parameters, info.Parameters[static_cast<std::size_t>(k)]);
  }
  const auto write_back = [&] {
    for (int k = 0; k < info.ParameterCount; ++k) {
      Value(parameters, info.Parameters[static_cast<std::size_t>(k)]) = p[static_cast<std::size_t>(k)];
    }
  };
  // The parameters are written back on success and again before rethrowing, so an adjustment the
  // function made before it failed still reaches the variables.
  try {
    const double value = f(ctx, x, p.data());
    write_back();
    return value;
  } catch (const NumericalFailure&) {
    write_back();
    throw;
  }
}

bool ExpectedCounts(const DistributionInfo& info, ParameterValues& parameters, DistributionContext& ctx,
                    const FitCheckSample& sample, std::vector<double>& expected) {
  const int bins = static_cast<int>(sample.BinCounts.size());
  // The vector is zero-filled first, so it always holds one entry per bin. Bins after a failing
  // CDF keep 0.
  expected.assign(static_cast<std::size_t>(bins), 0.0);
  const double n = sample.SampleSize;
  try {
    // Each inner edge is evaluated twice, as the upper edge of bin j and the lower edge of bin
    // j+1, and parameter adjustments carry over between the calls. Example: with BinStart 0 and
    // width 2, bin 3 gets n x (F(6) - F(4)).
    for (int j = 1; j <= bins; ++j) {
      const double lower = EvaluateWith(info, info.Cdf, parameters, ctx, Add(sample.BinStart, Mul(j - 1, sample.BinWidth)));
      const double upper = EvaluateWith(info, info.Cdf, parameters, ctx, Add(sample.BinStart, Mul(j, sample.BinWidth)));
      expected[static_cast<std::size_t>(j - 1)] = Mul(n, Sub(upper, lower));
    }
  } catch (const NumericalFailure&) {
    // Stops at the first failure; the bins already filled keep their counts.
    return false;
  }
  return true;
}

ReliabilityCheck CheckReliability(DistributionContext& ctx, std::span<const int> observed,
                                  std::span<const double> expected, double degrees_of_freedom, bool counts_valid) {
  ReliabilityCheck check;
  // Counts that could not be formed leave the default "n/a" box and no figures.
  if (!counts_valid) return check;
  try {
    const ReliabilityTest test = TestReliability(ctx, observed, expected, degrees_of_freedom);
    // A fit that cannot have produced the data records a reliability of 0 but no chi-squared, and
    // the box stays "n/a".
    if (test.Outcome == ReliabilityOutcome::Impossible) {
      check.Reliability = 0.0;
      return check;
    }
    check.ChiSquared = test.ChiSquared;
    // An untested case keeps the chi-squared sum but leaves the reliability unset.
    if (test.Outcome == ReliabilityOutcome::NotTested) return check;
    check.Reliability = test.Reliability;
    // Below 0.01 %, or with the overflow flag raised, the figures are kept but the box stays
    // "n/a".
    if (test.Reliability < kLowestReliability || ctx.OverflowFlag) return check;
    check.Box.Text = NumberText(RoundToThreeFigures(test.Reliability));
    // The comparison is strict: 3.2 is amber, 5.0 is not.
    check.Box.Amber = test.Reliability < kDoubtfulReliability;
  } catch (const NumericalFailure&) {
    // Figures assigned before the failure are kept; only the box is reset.
    check.Box = ResultCell{"n/a", false};
  }
  return check;
}

void MarkDoubtfulValues(std::span<const double> sorted, std::string_view centile1_text,
                        std::string_view centile99_text, std::array<ResultCell, kStatisticRowCount>& fitted) {
  try {
    // Expects a non-empty span in ascending order, so front and back are the extremes.
    const double smallest = sorted.front();
    const double largest = sorted.back();
    // Example: data from 10 to 30 gives a tolerance of 0.05 x 20 = 1. A calculated 1st centile of
    // 11.0 against a fitted 12.5 differs by 1.5, so that cell turns amber.
    const double tolerance = Mul(kCentileTolerance, Sub(largest, smallest));
    const std::pair<StatisticRow, std::string_view> centiles[] = {{StatisticRow::Centile1, centile1_text},
                                                                  {StatisticRow::Centile99, centile99_text}};
    for (const auto& [row, calculated_text] : centiles) {
      const double calculated = ReadBack(calculated_text);
      ResultCell& cell = Field(fitted, row);
      if (std::fabs(Sub(calculated, ReadBack(cell.Text))) > tolerance) cell.Amber = true;
    }
    ResultCell& lower = Field(fitted, StatisticRow::Xmin);
    // An empty bound text is skipped. A fitted lower bound of 10.5 with a smallest value of 10
    // excludes data and is marked.
    if (!lower.Text.empty() && ReadBack(lower.Text) > smallest) lower.Amber = true;
    ResultCell& upper = Field(fitted, StatisticRow::Xmax);
    if (!upper.Text.empty() && ReadBack(upper.Text) < largest) upper.Amber = true;
  } catch (const NumericalFailure&) {
    // A data range beyond the double range: the remaining marks are left off.
  }
}

FitChecks CheckFit(const FitSettings& settings, const FitReport& report, const FitCheckSample& sample,
                   ParameterValues& parameters, DistributionContext& ctx) {
  FitChecks checks;
  for (int r = 0; r < kStatisticRowCount; ++r) {
    // Amber starts false here; only MarkDoubtfulValues sets it.
    checks.Fitted[static_cast<std::size_t>(r)].Text = report.Column.Fields[static_cast<std::size_t>(r)];
  }
  // The expected counts are formed before the overflow test, so they and the degrees of freedom
  // are returned even for an overflowing fit. An overflow raised inside these CDFs is caught by
  // the test below.
  checks.CountsValid = ExpectedCounts(Info(settings.Id), parameters, ctx, sample, checks.BinExpected);
  // Example: 12 bins and 2 parameters give 10 degrees of freedom.
  checks.DegreesOfFreedom = static_cast<int>(sample.BinCounts.size()) - settings.DegreesOfFreedomParameters;
  if (settings.AbortOnOverflow && (report.Outcome == FitOutcome::OverflowAbort || ctx.OverflowFlag)) {
    checks.Overflow = true;
    // Clearing the flag keeps this overflow from affecting the next evaluation. Settings without
    // AbortOnOverflow leave the flag as it is.
    ctx.OverflowFlag = false;
    return checks;
  }
  checks.Reliability =
      CheckReliability(ctx, sample.BinCounts, checks.BinExpected, checks.DegreesOfFreedom, checks.CountsValid);
  MarkDoubtfulValues(sample.SortedData, sample.Centile1Text, sample.Centile99Text, checks.Fitted);
  return checks;
}

}  // namespace kalvemir
