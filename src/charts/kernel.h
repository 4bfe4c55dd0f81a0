// Kalvemir - the Gaussian kernel density behind the two kernel charts.
#pragma once

#include <array>
#include <span>

namespace kalvemir {

// The kernel curves are evaluated at 101 abscissae, i = 0..100.
inline constexpr int kCurvePoints = 101;
using CurveValues = std::array<double, kCurvePoints>;

// The bandwidth at slider factor 1: KernelWidthFactor x RoundToThreeFigures(StdDev x
// (4 / (3 n))^0.2), rounded before the factor is applied. Fails (NumericalFailure) only
// on arithmetic beyond the double range.
double BaseBandwidth(double kernel_width_factor, double std_dev, int n);

// The bandwidth factor of slider value v (0..100): low + (high - low) v / 100.
double BandwidthFactor(int slider, double low, double high);
// The slider value whose factor is 1: Int(0.5 + 100 (1 - low) / (high - low)).
int SliderAtFactorOne(double low, double high);

// The density chart's abscissae: t_i = start + i (end - start) / 100.
CurveValues DensityAbscissae(double start, double end);
// The cumulative chart's abscissae: t_i = start + i delta, delta = (end - start) / 100.
CurveValues CumulativeAbscissae(double start, double end);

// d_i = (1/n) sum over the data, in their order, of NormalPDF(t_i; x_j, h): the sum
// first, then one division by n. Large samples spread the abscissae over two threads;
// every value is the same sum either way. Fails (NumericalFailure) where the density
// cannot be computed (a bandwidth of 0, a value beyond the double range).
CurveValues KernelDensities(std::span<const double> data, const CurveValues& abscissae, double h);

// The running integral by rectangles of width delta: c_0 = d_0 delta, c_i = c_(i-1) + d_i delta.
CurveValues RunningIntegral(const CurveValues& densities, double delta);

}  // namespace kalvemir
