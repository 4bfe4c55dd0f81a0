// Kalvemir - the twenty fit settings: parameters, start values, guards, overrides.
#include "fit/fit_settings.h"

#include <cstddef>

#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

using P = Parameter;
using Id = DistributionId;

// The default for most fits; beta-I uses 0.01 and gamma 1e-10 instead.
constexpr double kPenaltyTolerance = 1e-8;
// The default cap; Burr-XII and Hosking allow 1000 iterations.
constexpr int kIterationLimit = 500;

// --- Start values ---------------------------------------------------------------------
// x_1 and x_n are the smallest and largest values, R = x_n - x_1 their range.

double Smallest(const FitData& d) { return d.SortedData.front(); }
// SortedData is ascending, so back() is the largest value and front() the smallest. An empty
// sample has neither, so every start function needs at least one value.
double Largest(const FitData& d) { return d.SortedData.back(); }
// For example, data from 10 to 30 gives R = 20, so BelowSmallest is 9 and AboveLargest is 31.
double Range(const FitData& d) { return Sub(Largest(d), Smallest(d)); }
// 5 % of the range below the smallest value, and above the largest.
double BelowSmallest(const FitData& d) { return Sub(Smallest(d), Mul(0.05, Range(d))); }
double AboveLargest(const FitData& d) { return Add(Largest(d), Mul(0.05, Range(d))); }
// Just above 95 % of the smallest value: the chi-squared and Fisher location.
double NearSmallest(const FitData& d) { return Add(Mul(0.95, Smallest(d)), 1e-7); }

// The logistic and normal start: location at the mean, scale at the standard deviation.
void MeanAndStdDev(const FitData& d, ParameterValues&, double* s) {
  s[0] = d.Mean;
  s[1] = d.StdDev;
}

// The exponential start: the lower bound 5 % of the range below the smallest value, the scale at
// the standard deviation.
void LowerAndStdDev(const FitData& d, ParameterValues&, double* s) {
  s[0] = BelowSmallest(d);
  s[1] = d.StdDev;
}

// The q-exponential start: q fixed at 1.1, rate lambda as the reciprocal of the standard
// deviation.
void QexponentialStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = 1.1;
  s[1] = Div(1.0, d.StdDev);
}

// The uniform start brackets the data with a 5 % margin on each side, so Xmin < Xmax holds
// whenever the range is positive.
void UniformStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = BelowSmallest(d);
  s[1] = AboveLargest(d);
}

void LognormalStart(const FitData& d, ParameterValues&, double* s) {
  const double m = d.Mean;
  const double sd = d.StdDev;
  s[0] = Sub(Log(m), Log(Sqrt(Add(1.0, Div(Mul(sd, sd), Mul(m, m))))));
  s[1] = Sqrt(Log(Add(1.0, Div(Mul(sd, sd), Mul(m, m)))));
}

// Scale sd²/m and shape m²/sd², so Beta times Kay equals the mean. For m = 4 and sd = 2, Beta = 1
// and Kay = 4, which already lies inside the GammaClamp band from 0.9 to 1.1.
void GammaStart(const FitData& d, ParameterValues&, double* s) {
  const double m = d.Mean;
  const double sd = d.StdDev;
  s[0] = Div(Mul(sd, sd), m);
  s[1] = Div(Mul(m, m), Mul(sd, sd));
}

// Moment matching on the unit interval spanned by the histogram range, which stays fixed.
void Beta1Start(const FitData& d, ParameterValues& parameters, double* s) {
  // The fixed range is written before the search starts, so DistributionProblem reads it into its
  // arguments. It is never searched.
  Value(parameters, P::Xmin) = d.BinStart;
  Value(parameters, P::Xmax) = d.BinEnd;
  // With bins from 0 to 10, mean 3 and sd 1: M = 0.3, S = 0.1 and common = 0.3 - 0.09 - 0.01 =
  // 0.2. That gives d1 = 0.3 × 0.2 / 0.01 = 6 and d2 = 0.7 × 0.2 / 0.01 = 14, whose ratio 6/20
  // reproduces M.
  const double width = Sub(d.BinEnd, d.BinStart);
  const double M = Div(Sub(d.Mean, d.BinStart), width);
  const double S = Div(d.StdDev, width);
  const double common = Sub(Sub(M, Mul(M, M)), Mul(S, S));
  s[0] = Div(Mul(M, common), Mul(S, S));
  s[1] = Div(Mul(Sub(1.0, M), common), Mul(S, S));
}

// The chi-squared start: location just above 95 % of the smallest value, scale at half the
// standard deviation, two degrees of freedom.
void ChiSquaredStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = NearSmallest(d);
  s[1] = Div(d.StdDev, 2.0);
  s[2] = 2.0;
}

// The mode starts at the mean, between the two margins, so TriangularInvalid accepts the start
// whenever the range is positive.
void TriangularStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = BelowSmallest(d);
  s[1] = d.Mean;
  s[2] = AboveLargest(d);
}

// The asymmetric Laplace and generalised extreme value start: mean, standard deviation, and a
// shape of 1.
void MeanStdDevOne(const FitData& d, ParameterValues&, double* s) {
  s[0] = d.Mean;
  s[1] = d.StdDev;
  s[2] = 1.0;
}

// The shape first, then the scale that matches the variance, then the location that
// matches the mean.
void GeneralisedParetoStart(const FitData& d, ParameterValues&, double* s) {
  // Computed in the order shape, scale, location, because each uses the one before. With delta =
  // 0.25, beta = (1 - 0.0625)(1 - 0.5) sd² = 0.46875 sd². For sd = 2 and mean 10, that gives beta
  // = 1.875 and alpha = 10 - 1.875 / 0.75 = 7.5.
  const double delta = 0.25;
  const double beta = Mul(Mul(Sub(1.0, Mul(delta, delta)), Sub(1.0, Mul(2.0, delta))), Mul(d.StdDev, d.StdDev));
  s[2] = delta;
  s[1] = beta;
  s[0] = Sub(d.Mean, Div(beta, Sub(1.0, delta)));
}

// Shared by Fréchet, paralogistic, Pareto-III and Weibull-III: lower bound below the data, the
// standard deviation, a shape of 2.
void LowerStdDevTwo(const FitData& d, ParameterValues&, double* s) {
  s[0] = BelowSmallest(d);
  s[1] = d.StdDev;
  s[2] = 2.0;
}

// The Burr-XII start: the mean, the standard deviation, and both shapes at 1.
void Burr12Start(const FitData& d, ParameterValues&, double* s) {
  s[0] = d.Mean;
  s[1] = d.StdDev;
  s[2] = 1.0;
  s[3] = 1.0;
}

// The Hosking start: the mean and the standard deviation, with shapes -0.1 and 0.1.
void HoskingStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = d.Mean;
  s[1] = d.StdDev;
  s[2] = -0.1;
  s[3] = 0.1;
}

// s[3] uses the s[0] and s[1] set just above, so their order matters.
void FisherStart(const FitData& d, ParameterValues&, double* s) {
  s[0] = NearSmallest(d);
  s[1] = d.StdDev;
  s[2] = 5.0;
  const double above = Sub(d.Mean, s[0]);
  // With smallest 10, mean 12 and sd 1, a is about 9.5 and above is about 2.5, so f2 = 5 / 1.5 ≈
  // 3.33. When the mean sits less than one sd above a, the quotient is negative and the floor
  // lifts it to 2.
  double f2 = Div(Mul(2.0, above), Sub(above, s[1]));
  if (f2 < 2.0) f2 = 2.0;
  s[3] = f2;
}

// --- Guards (true: the point is invalid) -------------------------------------------------

bool Never(const double*) { return false; }
// Guards index the point in search order, so x[1] is the second searched parameter of whichever
// distribution uses the guard.
bool SecondNegative(const double* x) { return x[1] < 0.0; }
bool EitherNegative(const double* x) { return x[0] < 0.0 || x[1] < 0.0; }
// Equal bounds count as invalid too, so the uniform width stays positive.
bool UniformInvalid(const double* x) { return x[0] >= x[1]; }
// Besides the sign checks, caps the degrees of freedom f at 50.
bool ChiSquaredInvalid(const double* x) { return x[1] < 0.0 || x[2] < 0.0 || x[2] > 50.0; }
// The third test is implied by the first two but kept alongside them; together they require Xmin <
// Xmode < Xmax strictly.
bool TriangularInvalid(const double* x) { return x[1] <= x[0] || x[1] >= x[2] || x[0] >= x[2]; }
bool ScaleOrShapeNegative(const double* x) { return x[1] < 0.0 || x[2] < 0.0; }
bool Burr12Invalid(const double* x) { return x[1] < 0.0 || x[2] < 0.0 || x[3] < 0.0; }
// Caps both degrees of freedom at 100, besides the sign checks.
bool FisherInvalid(const double* x) {
  return x[1] < 0.0 || x[2] < 0.0 || x[3] < 0.0 || x[2] > 100.0 || x[3] > 100.0;
}

// --- Captions --------------------------------------------------------------------------

constexpr ParameterCaption kNone{"", false};
// Greek captions are shown as letters; kNone fills the unused caption slots.
constexpr ParameterCaption kA{"a ", true};
constexpr ParameterCaption kB{"b ", true};
constexpr ParameterCaption kD{"d ", true};
constexpr ParameterCaption kD1{"d1 ", true};
constexpr ParameterCaption kD2{"d2 ", true};
constexpr ParameterCaption kM{"m ", true};
constexpr ParameterCaption kS{"s ", true};
constexpr ParameterCaption kL{"l ", true};
constexpr ParameterCaption kF{"f ", false};
constexpr ParameterCaption kF1{"f1 ", false};
constexpr ParameterCaption kF2{"f2 ", false};
constexpr ParameterCaption kK{"k ", false};
constexpr ParameterCaption kQ{"q ", false};
constexpr ParameterCaption kXmin{"Xmin", false};
constexpr ParameterCaption kXmode{"Xmode", false};
constexpr ParameterCaption kXmax{"Xmax", false};

// Short names that keep the rows of the settings table on few lines.
constexpr FittedStep kBoxes = FittedStep::ParameterBoxes;
constexpr FittedStep kMoments = FittedStep::Moments;
constexpr FittedStep kQuantiles = FittedStep::Quantiles;
constexpr FittedStep kLower = FittedStep::LowerBound;
constexpr FittedStep kUpper = FittedStep::UpperBound;

// Short names for the three refusal kinds used in the table.
constexpr FitRefusal kNever = FitRefusal::Never;
constexpr FitRefusal kAD = FitRefusal::AndersonDarling;
constexpr FitRefusal kMean = FitRefusal::NegativeMean;

// One row per distribution, in menu order. Columns: id, history name, search count and
// parameters, captions, k, refusal and its text, start values, guard, gamma clamp,
// overflow abort, penalty tolerance, iteration limit, order of the fitted column.
constexpr std::array<FitSettings, kDistributionCount> kSettings = {{
    {Id::AsymmetricLaplace, "asymmetric Laplace", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kNever, "", MeanStdDevOne, ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kMoments, kLower, kUpper}},
    {Id::Beta1, "beta-I", 2, {P::Delta1, P::Delta2, P::Delta1, P::Delta1}, {kD1, kD2, kNone, kNone},
     4, kAD, "Anderson-Darling penalty function cannot\nbe used with beta-I distribution.", Beta1Start, Never, false,
     false, 0.01, kIterationLimit, {kLower, kUpper, kBoxes, kMoments, kQuantiles}},
    {Id::Burr12, "Burr-XII", 4, {P::Alpha, P::Beta, P::Delta1, P::Delta2}, {kA, kB, kD1, kD2},
     4, kAD, "Anderson-Darling penalty function cannot\nbe used with Burr-XII distribution.", Burr12Start,
     Burr12Invalid, false, false, kPenaltyTolerance, 1000, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::ChiSquared, "chi-squared", 3, {P::Alpha, P::Beta, P::Eff, P::Alpha}, {kA, kB, kF, kNone},
     3, kAD, "Anderson-Darling penalty function cannot\nbe used with chi-squared distribution.", ChiSquaredStart,
     ChiSquaredInvalid, false, true, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kMoments, kLower, kUpper}},
    {Id::Exponential, "exponential", 2, {P::Alpha, P::Beta, P::Alpha, P::Alpha}, {kA, kB, kNone, kNone},
     2, kAD, "Anderson-Darling penalty function cannot\nbe used with exponential distribution.", LowerAndStdDev,
     SecondNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kMoments, kQuantiles, kLower, kUpper}},
    {Id::Fisher, "Fisher", 4, {P::Alpha, P::Beta, P::F1, P::F2}, {kA, kB, kF1, kF2},
     4, kAD, "Anderson-Darling penalty function cannot\nbe used with Fisher distribution.", FisherStart,
     FisherInvalid, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kMoments, kLower, kUpper}},
    {Id::Frechet, "Fr\xC3\xA9" "chet", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kAD, "Anderson-Darling penalty function cannot\nbe used with Fr\xC3\xA9" "chet distribution.", LowerStdDevTwo,
     ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kMoments, kLower, kUpper}},
    {Id::Logistic, "logistic", 2, {P::Mu, P::Beta, P::Mu, P::Mu}, {kM, kB, kNone, kNone},
     2, kNever, "", MeanAndStdDev, SecondNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kMoments, kQuantiles, kLower, kUpper}},
    {Id::Gamma, "gamma", 2, {P::Beta, P::Kay, P::Beta, P::Beta}, {kB, kK, kNone, kNone},
     2, kMean, "Calculated mean is negative.\nCannot fit gamma distribution", GammaStart, EitherNegative, true, false,
     1e-10, kIterationLimit, {kMoments, kBoxes, kQuantiles, kLower, kUpper}},
    {Id::GEV, "generalised extreme value", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kAD, "Anderson-Darling penalty function cannot be\nused with generalised extreme value distribution.",
     MeanStdDevOne, SecondNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::GeneralisedPareto, "generalised Pareto", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kAD, "Anderson-Darling penalty function cannot be\nused with generalised Pareto distribution.",
     GeneralisedParetoStart, ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::Hosking, "Hosking", 4, {P::Alpha, P::Beta, P::Delta1, P::Delta2}, {kA, kB, kD1, kD2},
     4, kAD, "Anderson-Darling penalty function cannot\nbe used with Hosking distribution.", HoskingStart,
     SecondNegative, false, false, kPenaltyTolerance, 1000, {kLower, kUpper, kBoxes, kQuantiles, kMoments}},
    {Id::Lognormal, "lognormal", 2, {P::Alpha, P::Beta, P::Alpha, P::Alpha}, {kA, kB, kNone, kNone},
     2, kMean, "Calculated mean is negative.\nCannot fit lognormal distribution", LognormalStart, SecondNegative,
     false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kMoments, kQuantiles, kLower, kUpper}},
    {Id::Normal, "normal", 2, {P::Mu, P::Sigma, P::Mu, P::Mu}, {kM, kS, kNone, kNone},
     2, kNever, "", MeanAndStdDev, SecondNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kMoments, kQuantiles, kLower, kUpper}},
    {Id::Paralogistic, "paralogistic", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kNever, "", LowerStdDevTwo, ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::Pareto3, "Pareto-III", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kNever, "", LowerStdDevTwo, ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::Qexponential, "q-exponential", 2, {P::Q, P::Lambda, P::Q, P::Q}, {kQ, kL, kNone, kNone},
     2, kAD, "Anderson-Darling penalty function cannot be\nused with q-exponential distribution.", QexponentialStart,
     EitherNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kMoments, kUpper}},
    {Id::Triangular, "triangular", 3, {P::Xmin, P::Xmode, P::Xmax, P::Xmin}, {kXmin, kXmode, kXmax, kNone},
     3, kAD, "Anderson-Darling penalty function cannot be\nused with triangular distribution.", TriangularStart,
     TriangularInvalid, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
    {Id::Uniform, "uniform", 2, {P::Xmin, P::Xmax, P::Xmin, P::Xmin}, {kXmin, kXmax, kNone, kNone},
     2, kAD, "Anderson-Darling penalty function cannot be\nused with uniform distribution.", UniformStart,
     UniformInvalid, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kMoments, kQuantiles, kLower, kUpper}},
    {Id::Weibull3, "Weibull-III", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, {kA, kB, kD, kNone},
     3, kAD, "Anderson-Darling penalty function cannot be\nused with Weibull-III distribution.", LowerStdDevTwo,
     ScaleOrShapeNegative, false, false, kPenaltyTolerance, kIterationLimit, {kBoxes, kQuantiles, kLower, kUpper, kMoments}},
}};

// Settings() indexes kSettings by DistributionId, so each row must sit at its own id. This check
// fails the build otherwise.
constexpr bool InMenuOrder() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (static_cast<std::size_t>(kSettings[i].Id) != i) return false;
  }
  return true;
}
static_assert(InMenuOrder(), "fit settings must follow DistributionId");

// Fails the build if any distribution's fitted column would skip or repeat a step.
constexpr bool OrdersValid() {
  for (const FitSettings& settings : kSettings) {
    if (!IsValidFittedOrder(settings.Order)) return false;
  }
  return true;
}
static_assert(OrdersValid(), "every fitted column must form each of its steps exactly once");

}  // namespace

// A direct index, kept correct by the InMenuOrder check.
const FitSettings& Settings(DistributionId id) { return kSettings[static_cast<std::size_t>(id)]; }

// Raises Beta first and lowers it second, so the upper bound wins when the band inverts. With a
// negative Kay the band inverts: for mean 4 and Kay -4, low is -0.9 and high is -1.1, so Beta ends
// at -1.1. EitherNegative then rejects that point. For mean 4 and Kay 4, a Beta of 2 becomes 1.1.
void GammaClamp(double* point, double mean) {
  double& beta = point[0];
  const double kay = point[1];
  const double low = Div(Mul(0.9, mean), kay);
  if (beta < low) beta = low;
  const double high = Div(Mul(1.1, mean), kay);
  if (beta > high) beta = high;
}

}  // namespace kalvemir
