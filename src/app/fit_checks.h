// Kalvemir - the steps of the fit command around the search, on plain values: the
// refusal, the progress texts, the expected bin counts, the reliability and the amber
// marks. The fit command and the ranking of all distributions both run them, so a
// ranked fit is the menu's fit to the last bit.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/fit_menus.h"
#include "app/results_panel.h"
#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "fit/fit_run.h"
#include "fit/fit_settings.h"

namespace kalvemir {

// What the fit command shows when a fit fails, and when the chi-squared fit overflows.
inline constexpr const char* kFitFailedMessage = "Sorry. Unexpected error";
inline constexpr const char* kChiSquaredOverflowMessage =
    "Fitting chi-squared distribution caused overflow error.\nTry another distribution.";

// The penalty the Function and Penalty choices make (the QF ignores the penalty item).
PenaltyMeasure MeasureFor(FitFunction function, PenaltyKind penalty);

// The refusal text when the fit command refuses the distribution with this penalty and
// sample mean (Anderson-Darling for thirteen distributions, a negative mean for the
// lognormal and gamma fits); nothing when it fits.
std::optional<std::string_view> Refusal(const FitSettings& settings, PenaltyKind penalty, double mean);

// What the iterations and penalty boxes show once an iteration has ended.
std::string IterationsText(int iterations);
std::string PenaltyText(double best_penalty);

// f(x) (a CDF, QF or density of the record) with the parameter variables, which receive
// whatever the function adjusts (the gamma shape rounding, the generalised Pareto repair),
// also when it fails with NumericalFailure.
double EvaluateWith(const DistributionInfo& info, DistributionFunction f, ParameterValues& parameters,
                    DistributionContext& ctx, double x);

// The statistics the checks after a search read.
struct FitCheckSample {
  std::span<const double> SortedData;  // ascending
  std::span<const int> BinCounts;      // BinCount observed counts
  double BinStart = 0.0;
  double BinWidth = 0.0;
  int SampleSize = 0;
  // The calculated 1st and 99th centiles as their boxes show them.
  std::string_view Centile1Text;
  std::string_view Centile99Text;
};

// n x (F(upper edge) - F(lower edge)) per bin with the fitted CDF, the lower edge first, so
// the last CDF evaluation is the upper edge of the last bin. `expected` gets one count per
// bin (0 where not reached). False when a CDF failed.
bool ExpectedCounts(const DistributionInfo& info, ParameterValues& parameters, DistributionContext& ctx,
                    const FitCheckSample& sample, std::vector<double>& expected);

// The reliability box after the chi-squared test: RoundToThreeFigures(Reliability), amber
// below 5 %, or "n/a" (a fit that cannot have produced the data, an untestable or failed
// test, counts that could not be computed, a reliability below 0.01 % or an overflow of
// the chi-squared series). ChiSquared and Reliability are set where the test formed them.
struct ReliabilityCheck {
  ResultCell Box{"n/a", false};
  std::optional<double> ChiSquared;
  std::optional<double> Reliability;
};
ReliabilityCheck CheckReliability(DistributionContext& ctx, std::span<const int> observed,
                                  std::span<const double> expected, double degrees_of_freedom, bool counts_valid);

// Marks amber a fitted 1st or 99th centile further than 5 % of the data range from the
// calculated one and fitted bounds that exclude the smallest or largest value, reading the
// values back from the texts. Marks are only added. A data range beyond the double range
// leaves the remaining marks off.
void MarkDoubtfulValues(std::span<const double> sorted, std::string_view centile1_text,
                        std::string_view centile99_text, std::array<ResultCell, kStatisticRowCount>& fitted);

// Everything the fit command decides after the search of a fit that got that far (not
// StartFailed or Stopped).
struct FitChecks {
  bool CountsValid = false;
  std::vector<double> BinExpected;
  double DegreesOfFreedom = 0.0;
  // The chi-squared fit overflowed (during the search or in the expected counts): no
  // reliability, no marks, no history row.
  bool Overflow = false;
  ReliabilityCheck Reliability;
  // The fitted column's texts with their amber marks.
  std::array<ResultCell, kStatisticRowCount> Fitted;
};

// The expected counts, the degrees of freedom, and unless the chi-squared fit overflowed,
// the reliability and the amber marks. Leaves ctx.OverflowFlag cleared after an overflow.
FitChecks CheckFit(const FitSettings& settings, const FitReport& report, const FitCheckSample& sample,
                   ParameterValues& parameters, DistributionContext& ctx);

}  // namespace kalvemir
