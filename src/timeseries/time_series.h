// Kalvemir - the autoregressive model of a series: lags chosen by significance.
#pragma once

#include <vector>

namespace kalvemir {

// Significance threshold of a coefficient's z value: a lag stays in the model only
// above it.
inline constexpr double kLagSignificance = 1.64;

// The longest lag considered: 30 for 60 values or more, otherwise half the count
// (whole part).
int MaxLag(int n);

// d(t) = x(t) - mean for every value, in series order.
std::vector<double> Deviations(const std::vector<double>& x, double mean);

// c(L) for L = 0..max_lag: the sum over t of d(t - L).d(t) in t order, divided by
// (n - L - 1).
std::vector<double> Autocovariances(const std::vector<double>& deviations, int max_lag);

struct TimeSeriesModel {
  // False when no lag is significant or the normal equations are singular: the data
  // are not a time series, and Lags, Coefficients and ModelledValues are empty.
  bool IsTimeSeries = false;
  int MaxLag = 0;
  std::vector<int> Lags;             // ascending
  std::vector<double> Coefficients;  // one per lag
  // x^(t) for t = MaxLag + 1 .. n (element t - MaxLag - 1): the mean plus each
  // coefficient times the deviation its lag back, added in lag order.
  std::vector<double> ModelledValues;
  double NoiseVariance = 0.0;  // residual sum of squares over t > MaxLag / (n - MaxLag - 1)
  double Noise = 0.0;          // its square root
  // The share of the variance the model explains, in per cent (negative when the
  // noise exceeds the variance).
  double ExplainedPercent = 0.0;
};

// Fits the model to x (n values in series order) with the sample's mean and variance:
// starts with every lag 1..MaxLag, solves the autocovariance equations, and drops the
// lags whose z = |phi| / noise * sqrt((n - MaxLag) / I_aa) is not above 1.64 (I the
// inverse autocovariance matrix) until every remaining lag is significant.
// Other arithmetic failures (a noise of exactly 0, values beyond the double range)
// throw NumericalFailure.
TimeSeriesModel AnalyseTimeSeries(const std::vector<double>& x, double mean, double variance);

}  // namespace kalvemir
