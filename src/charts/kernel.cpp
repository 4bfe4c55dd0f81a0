// Kalvemir - the Gaussian kernel density behind the two kernel charts.
#include "charts/kernel.h"

#include <cmath>
#include <exception>
#include <thread>

#include "distributions/distribution_functions.h"
#include "stats/numerical_failure.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

// Below this many kernel evaluations a second thread costs more than it saves.
constexpr double kThreadedWork = 200000.0;

// Only out[first, last) is written, and each value is a complete sum over the data in their order,
// so two threads filling disjoint ranges give the same values as one.
void Densities(std::span<const double> data, const CurveValues& abscissae, double h, int first, int last,
               CurveValues& out) {
  DistributionContext ctx;  // the normal density reads nothing from it
  const double n = static_cast<double>(data.size());
  for (int i = first; i < last; ++i) {
    const double t = abscissae[static_cast<std::size_t>(i)];
    double sum = 0.0;
    for (const double x : data) sum = Add(sum, NormalPDF(ctx, t, x, h));
    out[static_cast<std::size_t>(i)] = Div(sum, n);
  }
}

}  // namespace

// For example, with n 100 and StdDev 2: (4 / 300)^0.2 is about 0.4217, the rule is about 0.8434,
// rounded to 0.843, then multiplied by the factor.
double BaseBandwidth(double kernel_width_factor, double std_dev, int n) {
  const double rule = Mul(std_dev, Pow(Div(4.0, Mul(3.0, n)), 0.2));
  return Mul(kernel_width_factor, RoundToThreeFigures(rule));
}

// For example, with low 0.2 and high 3, slider 50 gives 0.2 + 2.8 x 0.5 = 1.6.
double BandwidthFactor(int slider, double low, double high) { return low + (high - low) * slider / 100.0; }

int SliderAtFactorOne(double low, double high) {
  // With low 0.2 and high 3: 100 x 0.8 / 2.8 is about 28.57, plus 0.5 floors to 29, whose factor
  // 1.012 is the nearest to 1.
  return static_cast<int>(std::floor(0.5 + 100.0 * (1.0 - low) / (high - low)));
}

CurveValues DensityAbscissae(double start, double end) {
  CurveValues t{};
  const double span = Sub(end, start);
  // Here i is multiplied by the span before dividing by 100; CumulativeAbscissae divides first, so
  // the two grids can differ in the last bits and each chart uses its own.
  for (int i = 0; i < kCurvePoints; ++i) t[static_cast<std::size_t>(i)] = Add(start, i * span / 100.0);
  return t;
}

CurveValues CumulativeAbscissae(double start, double end) {
  CurveValues t{};
  const double delta = Sub(end, start) / 100.0;
  for (int i = 0; i < kCurvePoints; ++i) t[static_cast<std::size_t>(i)] = Add(start, i * delta);
  return t;
}

CurveValues KernelDensities(std::span<const double> data, const CurveValues& abscissae, double h) {
  CurveValues d{};
  // Empty data fails before any work, which also keeps the division by n away from zero.
  if (data.empty()) Fail("kernel density of no data");
  const double work = static_cast<double>(data.size()) * kCurvePoints;
  // With 101 abscissae, samples of up to 1980 values (199,980 evaluations) stay on one thread;
  // 1981 values (200,081) use two.
  if (work < kThreadedWork) {
    Densities(data, abscissae, h, 0, kCurvePoints, d);
    return d;
  }
  // The upper half on a second core; each value is its own complete sum.
  constexpr int kSplit = kCurvePoints / 2;
  std::exception_ptr upper_failure;
  // The thread writes indices 50..100 of d while this thread writes 0..49; capturing d by
  // reference is what lets both halves land in the same array.
  std::thread upper([&] {
    try {
      Densities(data, abscissae, h, kSplit, kCurvePoints, d);
    } catch (...) {
      upper_failure = std::current_exception();
    }
  });
  std::exception_ptr lower_failure;
  try {
    Densities(data, abscissae, h, 0, kSplit, d);
  } catch (...) {
    lower_failure = std::current_exception();
  }
  // The join comes before any rethrow so the thread never outlives d; if both halves fail, the
  // lower half's exception is reported.
  upper.join();
  if (lower_failure) std::rethrow_exception(lower_failure);
  if (upper_failure) std::rethrow_exception(upper_failure);
  return d;
}

CurveValues RunningIntegral(const CurveValues& densities, double delta) {
  CurveValues c{};
  // Each c_i includes d_i, so c_0 is already d_0 delta, not zero.
  c[0] = Mul(densities[0], delta);
  for (std::size_t i = 1; i < c.size(); ++i) c[i] = Add(c[i - 1], Mul(densities[i], delta));
  return c;
}

}  // namespace kalvemir
