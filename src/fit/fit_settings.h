// Kalvemir - what makes each of the twenty fits its own: one record per distribution.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "distributions/catalogue.h"
#include "distributions/parameters.h"

namespace kalvemir {

// The sample statistics a fit reads: for its start values, its penalty and its key values.
struct FitData {
  std::span<const double> SortedData;    // ascending, 0-based
  std::span<const double> EmpiricalCdf;  // j/n for j = 0 .. n
  double Mean = 0.0;
  double StdDev = 0.0;
  double BinStart = 0.0;  // lower edge of the first histogram bin
  double BinEnd = 0.0;    // upper edge of the last histogram bin
};

// The pre-check of the fit command.
enum class FitRefusal {
  Never,
  AndersonDarling,  // refused while the Anderson-Darling penalty is checked
  NegativeMean,     // refused when the sample mean is negative
};

// The steps that form the fitted column. Their order matters where a numerical failure
// stops the column part-way (the steps before it keep their boxes), and for the messages of
// the gamma function.
enum class FittedStep {
  ParameterBoxes,  // the parameter boxes, with their limit warnings
  Moments,         // mean, standard deviation, variance, skewness and kurtosis
  Quantiles,       // median, quartiles, 1st and 99th centiles
  LowerBound,
  UpperBound,
};
inline constexpr int kFittedStepCount = 5;
using FittedOrder = std::array<FittedStep, kFittedStepCount>;

// True when every step appears exactly once.
constexpr bool IsValidFittedOrder(const FittedOrder& order) {
  for (int s = 0; s < kFittedStepCount; ++s) {
    int seen = 0;
    for (FittedStep step : order) seen += static_cast<int>(step) == s ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}

struct ParameterCaption {
  std::string_view Text;  // "a ", "d1 ", "f ", "Xmin"
  bool Greek = false;     // shown as its Greek letter ("a " is alpha); else as written
};

// Computes the start values in search order into start[0 .. SearchCount - 1], in the
// order listed for the distribution (a later one may use an earlier one). A fit with
// fixed parameters writes them into `parameters` first (beta-I's Xmin and Xmax).
// Throws NumericalFailure when a start value cannot be computed.
using StartValuesFunction = void (*)(const FitData& data, ParameterValues& parameters, double* start);
// The validity guard on a point in search order: true when the point is invalid.
using GuardFunction = bool (*)(const double* point);

struct FitSettings {
  DistributionId Id;
  std::string_view HistoryName;  // also the distribution's name in the refusal texts
  // Searched parameters in order: also the parameter boxes 1 .. SearchCount.
  int SearchCount;
  std::array<Parameter, kMaxDistributionParameters> Search;
  std::array<ParameterCaption, kMaxDistributionParameters> Captions;  // labels of the parameter boxes
  int DegreesOfFreedomParameters;            // k, subtracted from the bin count
  FitRefusal Refusal;
  std::string_view RefusalText;  // the two lines of the refusal, joined by '\n'
  StartValuesFunction StartValues;
  GuardFunction Invalid;
  bool GammaClamp;       // pull Beta into [0.9, 1.1] x Mean / Kay before the guard
  bool AbortOnOverflow;  // the chi-squared fit stops as soon as a penalty raises OverflowFlag
  double PenaltyTolerance;
  int IterationLimit;
  // The order in which the fitted column is formed (see FittedStep).
  FittedOrder Order;
};

// The twenty records, indexed by DistributionId.
const FitSettings& Settings(DistributionId id);

// The gamma clamp with sample mean m: Beta below 0.9 m / Kay is raised to it, then Beta
// above 1.1 m / Kay is lowered to it (point = Beta, Kay). Throws NumericalFailure on a
// zero Kay.
void GammaClamp(double* point, double mean);

}  // namespace kalvemir
