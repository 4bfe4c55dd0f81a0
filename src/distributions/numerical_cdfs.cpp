// Kalvemir - the CDFs without a closed form: gamma, chi-squared, beta-I and Fisher.
#include <cmath>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"
#include "distributions/stat_functions.h"

namespace kalvemir {
namespace {

// The series stop when a term falls below this fraction of the sum.
constexpr double kSeriesTolerance = 1e-11;

// Any series that would need more terms than this ends in a failure anyway (a term
// overflows, the gamma function refuses the shape, or the whole shape exceeds its 16-bit
// count) after thousands of terms at most for usable parameters. The cap only makes sure
// that an absurd shape, whose running shape no longer grows, cannot loop for hours.
constexpr int kMaxSeriesTerms = 1000000;

[[noreturn]] void SeriesDoesNotConverge() { Fail("series does not converge"); }

}  // namespace

namespace {

// One step of the gamma series: the running shape s and the term move on, the term joins
// the sum; true once the term is negligible.
inline bool GammaSeriesStep(double X, double Beta, double& s, double& term, double& sum) {
  s = Add(s, 1.0);
  term = Div(Div(Mul(term, X), Beta), s);
  sum = Add(sum, term);
  return term <= Mul(sum, kSeriesTolerance);
}

// GammaCDF at X > 0 from the sum of its series.
double GammaFromSeries(DistributionContext& ctx, double X, double Beta, double Kay, double sum) {
  const double ratio = Div(X, Beta);
  if (Kay + 1.0 < 141.0) {
    double p = Mul(sum, Pow(ratio, Kay));
    p = Mul(p, Exp(-ratio));
    return Div(p, GammaFunction(Add(Kay, 1.0), ctx.Messages));
  }
  // Whole shape b >= 140: (X/Beta)^b e^(-X/Beta) / b! as a sum of logarithms, so that
  // nothing overflows.
  const int b = Int16(std::floor(Kay + 0.5));
  double log_factor = 0.0;
  for (int i = 0; i <= b - 1; ++i) log_factor = Add(log_factor, Log(Div(ratio, b - i)));
  return Mul(sum, Exp(Sub(log_factor, ratio)));
}

}  // namespace

double GammaCDF(DistributionContext& ctx, double X, double& Beta, double& Kay) {
  ctx.OverflowFlag = false;
  if (X <= 0.0) return 0.0;
  double s = Kay;  // the running shape keeps the unrounded value
  double term = 1.0;
  double sum = 1.0;
  if (GammaRoundsShape(Kay)) {
    // Large shape: round it to a whole number and keep the mean Kay * Beta; the caller
    // keeps the adjusted pair.
    const double rounded = std::floor(Kay + 0.5);
    Beta = Div(Mul(Kay, Beta), rounded);
    Kay = rounded;
  }
  for (int n = 0;; ++n) {
    if (n == kMaxSeriesTerms) SeriesDoesNotConverge();
    if (GammaSeriesStep(X, Beta, s, term, sum)) break;
  }
  return GammaFromSeries(ctx, X, Beta, Kay, sum);
}

void GammaCDFPair(DistributionContext& ctx, double Xa, double Xb, double Beta, double Kay, double& Fa, double& Fb) {
  if (Xa <= 0.0 || Xb <= 0.0) {
    Fa = GammaCDF(ctx, Xa, Beta, Kay);
    Fb = GammaCDF(ctx, Xb, Beta, Kay);
    return;
  }
  ctx.OverflowFlag = false;
  // The two series side by side: each term waits for two divisions of the one before,
  // and the other series' steps fill that wait.
  double s_a = Kay;
  double term_a = 1.0;
  double sum_a = 1.0;
  double s_b = Kay;
  double term_b = 1.0;
  double sum_b = 1.0;
  bool done_a = false;
  bool done_b = false;
  for (int n = 0; !(done_a && done_b); ++n) {
    if (n == kMaxSeriesTerms) SeriesDoesNotConverge();
    if (!done_a) done_a = GammaSeriesStep(Xa, Beta, s_a, term_a, sum_a);
    if (!done_b) done_b = GammaSeriesStep(Xb, Beta, s_b, term_b, sum_b);
  }
  Fa = GammaFromSeries(ctx, Xa, Beta, Kay, sum_a);
  Fb = GammaFromSeries(ctx, Xb, Beta, Kay, sum_b);
}

void GammaCDFs(DistributionContext& ctx, const double* X, int count, double& Beta, double& Kay, double* out) {
  // A shape that is not rounded and whose Gamma(Kay + 1) is neither a pole nor an overflow:
  // no call rewrites the parameters or shows a message, so only values and failures remain.
  if (GammaRoundsShape(Kay) || !(Kay + 1.0 > 0.0)) {
    for (int j = 0; j < count; ++j) out[j] = GammaCDF(ctx, X[j], Beta, Kay);
    return;
  }
  int j = 0;
  for (; j + 1 < count; j += 2) {
    try {
      GammaCDFPair(ctx, X[j], X[j + 1], Beta, Kay, out[j], out[j + 1]);
    } catch (const NumericalFailure&) {
      // Either point may have failed: the calls in turn fail where they would.
      out[j] = GammaCDF(ctx, X[j], Beta, Kay);
      out[j + 1] = GammaCDF(ctx, X[j + 1], Beta, Kay);
    }
  }
  if (j < count) out[j] = GammaCDF(ctx, X[j], Beta, Kay);
}

double ChiSquaredCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double Eff) {
  ctx.OverflowFlag = false;
  const double a = Div(Sub(X, Alpha), Beta);
  if (a <= 0.0) return 0.0;
  const double half_a = Div(a, 2.0);
  const double half_eff = Div(Eff, 2.0);
  double s = half_eff;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 0;; ++n) {
    if (n == kMaxSeriesTerms) SeriesDoesNotConverge();
    s = Add(s, 1.0);
    term = Div(Mul(term, half_a), s);
    if (term > 1e250) {
      // Far in the tail the series cannot be summed; the 0 is not a probability and the
      // flag tells the fit so.
      ctx.OverflowFlag = true;
      return 0.0;
    }
    sum = Add(sum, term);
    if (term <= Mul(sum, kSeriesTolerance)) break;
  }
  double p = Mul(sum, Pow(half_a, half_eff));
  p = Mul(p, Exp(-half_a));
  p = Div(p, half_eff);
  return Div(p, GammaFunction(half_eff, ctx.Messages));
}

double Beta1CDF(DistributionContext& ctx, double X, double Xmin, double Xmax, double Delta1, double Delta2) {
  ctx.OverflowFlag = false;
  if (X <= Xmin) return 0.0;
  if (X >= Xmax) return 1.0;
  const double t = Div(Sub(X, Xmin), Sub(Xmax, Xmin));
  return IncompleteBeta(t, Delta1, Delta2, ctx.Messages);
}

double FisherCDF(DistributionContext& ctx, double X, double Alpha, double Beta, double F1, double F2) {
  ctx.OverflowFlag = false;
  const double c = Div(Sub(X, Alpha), Beta);
  if (c < 0.0) return 0.0;
  const double f1c = Mul(F1, c);
  const double t = Div(f1c, Add(f1c, F2));
  return IncompleteBeta(t, Div(F1, 2.0), Div(F2, 2.0), ctx.Messages);
}

void FisherCDFPair(DistributionContext& ctx, double Xa, double Xb, double Alpha, double Beta, double F1, double F2,
                   double& Fa, double& Fb) {
  const double c_a = Div(Sub(Xa, Alpha), Beta);
  const double c_b = Div(Sub(Xb, Alpha), Beta);
  if (c_a < 0.0 || c_b < 0.0) {
    Fa = FisherCDF(ctx, Xa, Alpha, Beta, F1, F2);
    Fb = FisherCDF(ctx, Xb, Alpha, Beta, F1, F2);
    return;
  }
  ctx.OverflowFlag = false;
  const double f1c_a = Mul(F1, c_a);
  const double t_a = Div(f1c_a, Add(f1c_a, F2));
  const double f1c_b = Mul(F1, c_b);
  const double t_b = Div(f1c_b, Add(f1c_b, F2));
  IncompleteBetaPair(t_a, t_b, Div(F1, 2.0), Div(F2, 2.0), ctx.Messages, Fa, Fb);
}

}  // namespace kalvemir
