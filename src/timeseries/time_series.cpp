// Kalvemir - the autoregressive model of a series: lags chosen by significance.
#include "timeseries/time_series.h"

#include <cmath>
#include <cstdlib>

#include "stats/numerical_failure.h"
#include "timeseries/linear_system.h"

namespace kalvemir {
namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The normal equations of a lag list: element (a, b) of the matrix is c(|L_a - L_b|),
// element a of the vector c(L_a).
void BuildEquations(const std::vector<double>& c, const std::vector<int>& lags, SquareMatrix& matrix,
                    std::vector<double>& vector) {
  const int k = static_cast<int>(lags.size());
  matrix = SquareMatrix(k);
  vector.assign(At(k), 0.0);
  for (int a = 0; a < k; ++a) {
    for (int b = 0; b < k; ++b) matrix(a, b) = c[At(std::abs(lags[At(a)] - lags[At(b)]))];
    vector[At(a)] = c[At(lags[At(a)])];
  }
}

}  // namespace

int MaxLag(int n) { return n >= 60 ? 30 : n / 2; }

std::vector<double> Deviations(const std::vector<double>& x, double mean) {
  std::vector<double> d;
  d.reserve(x.size());
  for (double value : x) d.push_back(Sub(value, mean));
  return d;
}

std::vector<double> Autocovariances(const std::vector<double>& deviations, int max_lag) {
  const int n = static_cast<int>(deviations.size());
  std::vector<double> c(At(max_lag + 1), 0.0);
  for (int lag = 0; lag <= max_lag; ++lag) {
    double sum = 0.0;
    for (int t = lag; t < n; ++t) sum = Add(sum, Mul(deviations[At(t - lag)], deviations[At(t)]));
    c[At(lag)] = Div(sum, static_cast<double>(n - lag - 1));
  }
  return c;
}

TimeSeriesModel AnalyseTimeSeries(const std::vector<double>& x, double mean, double variance) {
  const int n = static_cast<int>(x.size());
  TimeSeriesModel model;
  const int m = MaxLag(n);
  model.MaxLag = m;
  const std::vector<double> d = Deviations(x, mean);
  const std::vector<double> c = Autocovariances(d, m);

  std::vector<int> lags;
  for (int lag = 1; lag <= m; ++lag) lags.push_back(lag);
  SquareMatrix matrix;
  std::vector<double> vector;
  BuildEquations(c, lags, matrix, vector);

  // Every pass drops at least one lag or ends, so the loop runs at most m times.
  while (true) {
    const int k = static_cast<int>(lags.size());
    SquareMatrix work = matrix;
    std::vector<double> phi = vector;
    if (!SolveLinearSystem(k, work, phi)) return TimeSeriesModel{false, m, {}, {}, {}, 0.0, 0.0, 0.0};

    // The residuals always start after the longest lag considered, whatever the lags
    // of the current model, so every pass is measured on the same values.
    std::vector<double> modelled;
    modelled.reserve(At(n - m));
    double squares = 0.0;
    for (int t = m; t < n; ++t) {
      double estimate = mean;
      for (int a = 0; a < k; ++a) estimate = Add(estimate, Mul(phi[At(a)], d[At(t - lags[At(a)])]));
      modelled.push_back(estimate);
      const double residual = Sub(x[At(t)], estimate);
      squares = Add(squares, Mul(residual, residual));
    }
    const double noise_variance = Div(squares, static_cast<double>(n - m - 1));
    const double noise = Sqrt(noise_variance);

    SquareMatrix inverse;
    if (!InvertMatrix(k, matrix, inverse)) return TimeSeriesModel{false, m, {}, {}, {}, 0.0, 0.0, 0.0};

    std::vector<int> kept;
    for (int a = 0; a < k; ++a) {
      const double diagonal = inverse(a, a);
      double z = 0.0;
      if (diagonal > 0.0) {
        z = Mul(Div(std::fabs(phi[At(a)]), noise), Sqrt(Div(static_cast<double>(n - m), diagonal)));
      }
      if (z > kLagSignificance) kept.push_back(a);
    }
    if (kept.empty()) return TimeSeriesModel{false, m, {}, {}, {}, 0.0, 0.0, 0.0};

    if (static_cast<int>(kept.size()) == k) {
      model.IsTimeSeries = true;
      model.Lags = lags;
      model.Coefficients = phi;
      model.ModelledValues = std::move(modelled);
      model.NoiseVariance = noise_variance;
      model.Noise = noise;
      model.ExplainedPercent = Div(Mul(100.0, Sub(variance, noise_variance)), variance);
      return model;
    }

    std::vector<int> kept_lags;
    for (int a : kept) kept_lags.push_back(lags[At(a)]);
    lags = std::move(kept_lags);
    BuildEquations(c, lags, matrix, vector);
  }
}

}  // namespace kalvemir
