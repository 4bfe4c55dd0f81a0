// The fitted column: key values and their conditions, single-precision thresholds, fixed
// texts, bounds, the limit warnings and the order of writing when a failure interrupts.
// Expected numbers are the formulas evaluated by hand, rounded to three figures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stats/numerical_failure.h"
#include "fit/fitted_values.h"
#include "stats/number_reading.h"

namespace kalvemir {
namespace {

using P = Parameter;
using F = FittedField;
using Id = DistributionId;

struct Written {
  FittedColumn column;
  ParameterValues parameters{};
  bool failed = false;

  const std::string& operator[](FittedField f) const { return column.Field(f); }
  double Number(FittedField f) const { return ReadLeadingNumber(column.Field(f)).Value; }
};

Written Write(Id id, std::vector<std::pair<Parameter, double>> values, double mean = 0.0, double sd = 1.0) {
  Written w;
  for (const auto& [name, value] : values) Value(w.parameters, name) = value;
  DistributionContext ctx;
  ctx.Mean = mean;
  FitData data;
  data.Mean = mean;
  data.StdDev = sd;
  try {
    WriteFittedColumn(Settings(id), w.parameters, ctx, data, w.column);
  } catch (const NumericalFailure&) {
    w.failed = true;
  }
  return w;
}

TEST(FittedValuesTest, NormalShowsItsMomentsQuantilesAndTheFixedTexts) {
  const Written w = Write(Id::Normal, {{P::Mu, 10.0}, {P::Sigma, 2.0}}, 10.0);
  ASSERT_FALSE(w.failed);
  EXPECT_EQ(w.column.Parameters[0], "10");
  EXPECT_EQ(w.column.Parameters[1], "2");
  EXPECT_EQ(w[F::Mean], "10");
  EXPECT_EQ(w[F::StdDev], "2");
  EXPECT_EQ(w[F::Variance], "4");
  EXPECT_EQ(w[F::Skewness], "0");
  EXPECT_EQ(w[F::Kurtosis], "3");  // the full kurtosis, not the excess
  // 10 + 2 z with z = 0, -0.674, 0.674, -2.326, 2.326.
  EXPECT_EQ(w[F::Median], "10");
  EXPECT_EQ(w[F::Quartile1], "8.65");
  EXPECT_EQ(w[F::Quartile3], "11.3");
  EXPECT_EQ(w[F::Centile1], "5.35");
  EXPECT_EQ(w[F::Centile99], "14.7");
  EXPECT_EQ(w[F::Xmin], "");
  EXPECT_EQ(w[F::Xmax], "");
}

TEST(FittedValuesTest, FixedTextsAndConstantKurtoses) {
  const Written logistic = Write(Id::Logistic, {{P::Mu, 0.0}, {P::Beta, 1.0}});
  EXPECT_EQ(logistic[F::StdDev], "1.81");  // pi / sqrt(3)
  EXPECT_EQ(logistic[F::Variance], "3.29");
  EXPECT_EQ(logistic[F::Kurtosis], "4.2");
  const Written exponential = Write(Id::Exponential, {{P::Alpha, 1.0}, {P::Beta, 2.0}});
  EXPECT_EQ(exponential[F::Mean], "3");
  EXPECT_EQ(exponential[F::Skewness], "2");
  EXPECT_EQ(exponential[F::Kurtosis], "9");
  EXPECT_EQ(exponential[F::Xmin], "1");
  const Written uniform = Write(Id::Uniform, {{P::Xmin, 2.0}, {P::Xmax, 8.0}});
  EXPECT_EQ(uniform[F::Mean], "5");
  EXPECT_EQ(uniform[F::StdDev], "1.73");
  EXPECT_EQ(uniform[F::Kurtosis], "1.8");
  EXPECT_EQ(uniform[F::Xmin], "2");
  EXPECT_EQ(uniform[F::Xmax], "8");
  // Triangular: kurtosis 2.4 whatever the shape; D = 0 + 9 + 100 - 0 - 0 - 30 = 79.
  for (double mode : {3.0, 9.0}) {
    const Written t = Write(Id::Triangular, {{P::Xmin, 0.0}, {P::Xmode, mode}, {P::Xmax, 10.0}});
    EXPECT_EQ(t[F::Kurtosis], "2.4");
    EXPECT_EQ(t[F::Xmin], "0");
    EXPECT_EQ(t[F::Xmax], "10");
  }
  const Written t = Write(Id::Triangular, {{P::Xmin, 0.0}, {P::Xmode, 3.0}, {P::Xmax, 10.0}});
  EXPECT_EQ(t[F::Mean], "4.33");
  EXPECT_EQ(t[F::Variance], "4.39");
  EXPECT_EQ(t[F::StdDev], "2.09");
  const Written lognormal = Write(Id::Lognormal, {{P::Alpha, 0.0}, {P::Beta, 0.5}}, 1.0);
  EXPECT_EQ(lognormal[F::Mean], "1.13");  // e^0.125
  EXPECT_EQ(lognormal[F::Xmin], "0");
  EXPECT_EQ(lognormal[F::Xmax], "");
}

TEST(FittedValuesTest, QexponentialMomentsDependOnTheShapeInSinglePrecision) {
  // Q = 1.1, Lambda = 2: mean 1/2/0.8, variance (-0.9)/4/0.64/(-0.7), skewness
  // 2/0.6 * sqrt(0.7/0.9), kurtosis 3 (15.972 - 66.55 + 96.8 - 48) / (-0.9) / (-0.6) / (-0.5).
  const Written q11 = Write(Id::Qexponential, {{P::Q, 1.1}, {P::Lambda, 2.0}});
  EXPECT_EQ(q11[F::Xmin], "0");
  EXPECT_EQ(q11[F::Mean], "0.625");
  EXPECT_EQ(q11[F::Variance], "0.502");
  EXPECT_EQ(q11[F::StdDev], "0.709");
  EXPECT_EQ(q11[F::Skewness], "2.94");
  EXPECT_EQ(q11[F::Kurtosis], "19.8");
  EXPECT_EQ(q11[F::Xmax], "");  // Q above 1: unbounded

  const Written q13 = Write(Id::Qexponential, {{P::Q, 1.3}, {P::Lambda, 2.0}});
  EXPECT_NE(q13[F::Mean], "");
  EXPECT_NE(q13[F::Variance], "");
  EXPECT_NE(q13[F::StdDev], "");
  EXPECT_EQ(q13[F::Skewness], "");
  EXPECT_EQ(q13[F::Kurtosis], "");

  const Written q14 = Write(Id::Qexponential, {{P::Q, 1.4}, {P::Lambda, 2.0}});
  EXPECT_NE(q14[F::Mean], "");
  EXPECT_EQ(q14[F::Variance], "");
  EXPECT_EQ(q14[F::StdDev], "");

  const Written q15 = Write(Id::Qexponential, {{P::Q, 1.5}, {P::Lambda, 2.0}});
  EXPECT_EQ(q15[F::Mean], "");
  EXPECT_EQ(q15[F::Xmin], "0");

  const Written q05 = Write(Id::Qexponential, {{P::Q, 0.5}, {P::Lambda, 2.0}});
  EXPECT_EQ(q05[F::Xmax], "1");  // 1 / 2 / (1 - 0.5)

  // 1.3333333 is below 4/3 in double but rounds to the same single as 4/3: no variance.
  const Written at_threshold = Write(Id::Qexponential, {{P::Q, 1.33333333}, {P::Lambda, 2.0}});
  EXPECT_NE(at_threshold[F::Mean], "");
  EXPECT_EQ(at_threshold[F::Variance], "");
}

TEST(FittedValuesTest, GeneralisedParetoAtDeltaPointThree) {
  // Alpha 0, Beta 1: mean 1/0.7, variance 1/0.49/0.4, skewness 2 (1.3) sqrt(0.4) / 0.1.
  const Written w = Write(Id::GeneralisedPareto, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.3}});
  EXPECT_EQ(w[F::Xmin], "0");
  EXPECT_EQ(w[F::Mean], "1.43");
  EXPECT_EQ(w[F::Variance], "5.1");
  EXPECT_EQ(w[F::StdDev], "2.26");
  EXPECT_EQ(w[F::Skewness], "16.4");
  EXPECT_EQ(w[F::Kurtosis], "");
}

TEST(FittedValuesTest, AShapeOnASinglePrecisionThresholdIsNotBelowIt) {
  // 0.33333333 is below 1/3 in double, but both round to the single 0.3333333432674408.
  const Written on = Write(Id::GeneralisedPareto, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.33333333}});
  EXPECT_NE(on[F::Variance], "");
  EXPECT_EQ(on[F::Skewness], "");
  const Written below = Write(Id::GeneralisedPareto, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.3333333}});
  EXPECT_NE(below[F::Skewness], "");
  const Written gev_on = Write(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.33333333}});
  EXPECT_NE(gev_on[F::Variance], "");
  EXPECT_EQ(gev_on[F::Skewness], "");
  // The mean's threshold 1 is compared in double.
  const Written gp_mean = Write(Id::GeneralisedPareto, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.99999999}});
  EXPECT_NE(gp_mean[F::Mean], "");
}

TEST(FittedValuesTest, ShapeBeyondTheSinglePrecisionRangeFails) {
  // A shape beyond the range fails the key values: q-exponential with Q = 1e39.
  EXPECT_TRUE(Write(Id::Qexponential, {{P::Q, -1e39}, {P::Lambda, 2.0}}).failed);
}

TEST(FittedValuesTest, GevAtDeltaPointThreeAndWithANegativeShape) {
  // g1 = Gamma(0.7) = 1.29806, g2 = Gamma(0.4) = 2.21816: mean 0.29806 / 0.3,
  // variance (2.21816 - 1.68496) / 0.09; lower bound -1 / 0.3.
  const Written w = Write(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.3}});
  EXPECT_EQ(w[F::Xmin], "-3.33");
  EXPECT_EQ(w[F::Xmax], "");
  EXPECT_EQ(w[F::Mean], "0.994");
  EXPECT_EQ(w[F::Variance], "5.92");
  EXPECT_EQ(w[F::StdDev], "2.43");
  EXPECT_NE(w[F::Skewness], "");
  EXPECT_EQ(w[F::Kurtosis], "");

  const Written negative = Write(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, -0.2}});
  EXPECT_EQ(negative[F::Xmin], "");
  EXPECT_EQ(negative[F::Xmax], "5");  // 0 - 1 / (-0.2)
  for (F f : {F::Mean, F::Variance, F::StdDev, F::Skewness, F::Kurtosis}) EXPECT_NE(negative[f], "");
  // g1 = Gamma(1.2), g2 = Gamma(1.4), g3 = Gamma(1.6): (g3 - 3 g1 g2 + 2 g1^3) / (g2 - g1^2)^1.5
  // = -0.2537, times the sign of Delta.
  EXPECT_EQ(negative[F::Skewness], "0.254");

  const Written heavy = Write(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 1.2}});
  for (F f : {F::Mean, F::Variance, F::StdDev, F::Skewness, F::Kurtosis}) EXPECT_EQ(heavy[f], "");
}

TEST(FittedValuesTest, WeibullMomentsExistUnlessTheGammaArgumentIsTooLarge) {
  // Delta 2: mean Gamma(1.5), variance 1 - Gamma(1.5)^2, skewness 0.631, kurtosis 3.245.
  const Written w = Write(Id::Weibull3, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 2.0}});
  EXPECT_EQ(w[F::Mean], "0.886");
  EXPECT_EQ(w[F::Variance], "0.215");
  EXPECT_EQ(w[F::StdDev], "0.463");
  EXPECT_EQ(w[F::Skewness], "0.631");
  EXPECT_EQ(w[F::Kurtosis], "3.25");
  EXPECT_EQ(w[F::Xmin], "0");
  // Delta 0.005: k / Delta = 200 and more, beyond 141 for every k.
  const Written tiny = Write(Id::Weibull3, {{P::Alpha, 1.0}, {P::Beta, 1.0}, {P::Delta, 0.005}});
  ASSERT_FALSE(tiny.failed);
  for (F f : {F::Mean, F::Variance, F::StdDev, F::Skewness, F::Kurtosis}) EXPECT_EQ(tiny[f], "");
  EXPECT_EQ(tiny[F::Xmin], "1");
}

TEST(FittedValuesTest, RawMomentsExistOnlyForShapesAboveTheirOrder) {
  // Frechet, Delta 2.5: m1 = Gamma(0.6) = 1.48919, m2 = Gamma(0.2) = 4.59084.
  const Written frechet = Write(Id::Frechet, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 2.5}});
  EXPECT_EQ(frechet[F::Mean], "1.49");
  EXPECT_EQ(frechet[F::Variance], "2.37");
  EXPECT_EQ(frechet[F::StdDev], "1.54");
  EXPECT_EQ(frechet[F::Skewness], "");
  EXPECT_EQ(frechet[F::Kurtosis], "");
  EXPECT_EQ(frechet[F::Xmin], "");  // left empty, as the chi-squared and Fisher fits do

  // Pareto-III, Delta 3.5: m_k = (pi k / 3.5) / sin(pi k / 3.5): m1 1.14807, m2 1.84136.
  const Written pareto = Write(Id::Pareto3, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 3.5}});
  EXPECT_EQ(pareto[F::Mean], "1.15");
  EXPECT_EQ(pareto[F::Variance], "0.523");
  EXPECT_NE(pareto[F::Skewness], "");
  EXPECT_EQ(pareto[F::Kurtosis], "");
  EXPECT_EQ(pareto[F::Xmin], "0");

  // Paralogistic, Delta 1.5: sqrt(2) < 1.5 < sqrt(3).
  const Written para = Write(Id::Paralogistic, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 1.5}});
  EXPECT_NE(para[F::Mean], "");
  EXPECT_NE(para[F::Variance], "");
  EXPECT_NE(para[F::StdDev], "");
  EXPECT_EQ(para[F::Skewness], "");
  EXPECT_EQ(para[F::Kurtosis], "");

  // Burr-XII at its start values: k < Delta1 Delta2 fails already for k = 1.
  const Written burr = Write(Id::Burr12, {{P::Alpha, 2.0}, {P::Beta, 1.0}, {P::Delta1, 1.0}, {P::Delta2, 1.0}});
  ASSERT_FALSE(burr.failed);
  for (F f : {F::Mean, F::Variance, F::StdDev, F::Skewness, F::Kurtosis}) EXPECT_EQ(burr[f], "");
  EXPECT_EQ(burr[F::Xmin], "2");

  // Fisher, F1 10, F2 5: mean F2 / (F2 - 2), variance 2 F2^2 (F1 + F2 - 2) / (F1 (F2 - 2)^2 (F2 - 4)).
  const Written fisher =
      Write(Id::Fisher, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::F1, 10.0}, {P::F2, 5.0}}, 1.7);
  EXPECT_EQ(fisher[F::Mean], "1.67");
  EXPECT_EQ(fisher[F::Variance], "7.22");
  EXPECT_EQ(fisher[F::StdDev], "2.69");
  EXPECT_EQ(fisher[F::Skewness], "");
  EXPECT_EQ(fisher[F::Kurtosis], "");
  EXPECT_EQ(fisher[F::Xmin], "");
}

TEST(FittedValuesTest, MomentsCancelledByTheirTermsStayEmpty) {
  // The precip sample's Weibull-III fit (C-vM on the CDF) runs far from the origin: the raw
  // moments about Alpha are about 2e9 and 4e18, and m2 - m1^2 cancels some seventeen
  // digits. The mean keeps its figures; the spread, skewness and kurtosis were noise.
  const Written far = Write(Id::Weibull3, {{P::Alpha, -1946232914.5467172},
                                           {P::Beta, 1946232954.8422706},
                                           {P::Delta, 182687375.80263564}},
                            34.9, 13.7);
  ASSERT_FALSE(far.failed);
  EXPECT_EQ(far[F::Mean], "34.1");
  EXPECT_EQ(far[F::StdDev], "");
  EXPECT_EQ(far[F::Variance], "");
  EXPECT_EQ(far[F::Skewness], "");
  EXPECT_EQ(far[F::Kurtosis], "");
  EXPECT_EQ(far[F::Median], "36.4");  // the quantiles do not come from the moments

  // A Hosking fit of data far from 0 against their spread (mean 1e6, spread 1): its moments
  // are those of X itself, so every central moment cancels; the mean stays.
  const Written hosking = Write(
      Id::Hosking, {{P::Alpha, 1e6}, {P::Beta, 1.0}, {P::Delta1, 0.1}, {P::Delta2, 0.1}}, 1e6, 1.0);
  ASSERT_FALSE(hosking.failed);
  EXPECT_NEAR(hosking.Number(F::Mean), 1e6, 1e4);
  EXPECT_EQ(hosking[F::StdDev], "");
  EXPECT_EQ(hosking[F::Variance], "");
  EXPECT_EQ(hosking[F::Skewness], "");
  EXPECT_EQ(hosking[F::Kurtosis], "");

  // Near the origin the same shapes keep all four.
  const Written near = Write(
      Id::Hosking, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta1, 0.1}, {P::Delta2, 0.1}}, 0.0, 1.0);
  ASSERT_FALSE(near.failed);
  EXPECT_NE(near[F::StdDev], "");
  EXPECT_NE(near[F::Kurtosis], "");
}

TEST(FittedValuesTest, HoskingMomentsAreIntegratedFromTheDensity) {
  // Delta1 = Delta2 = 1 is the uniform distribution on [Alpha, Alpha + Beta]. The density
  // jumps at both ends, so the trapezoid rule over panels of 100 sd / 10000 = 0.003 is
  // good to about one panel width.
  const Written w =
      Write(Id::Hosking, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta1, 1.0}, {P::Delta2, 1.0}}, 0.5, 0.3);
  ASSERT_FALSE(w.failed);
  EXPECT_EQ(w[F::Xmin], "0");
  EXPECT_EQ(w[F::Xmax], "1");
  EXPECT_NEAR(w.Number(F::Mean), 0.5, 0.003);
  EXPECT_NEAR(w.Number(F::Variance), 1.0 / 12, 0.003);
  EXPECT_NEAR(w.Number(F::Skewness), 0.0, 0.05);
  EXPECT_NEAR(w.Number(F::Kurtosis), 1.8, 0.05);
  EXPECT_EQ(w[F::Median], "0.5");
}

TEST(FittedValuesTest, DegreesOfFreedomAtTheirGuardLimitAreAmber) {
  const Written at_limit = Write(Id::ChiSquared, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Eff, 49.99995}}, 50.0);
  EXPECT_TRUE(at_limit.column.ParameterAmber[2]);
  const Written below = Write(Id::ChiSquared, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Eff, 49.9999}}, 50.0);
  EXPECT_FALSE(below.column.ParameterAmber[2]);
  EXPECT_EQ(below.column.Parameters[2], "50");

  const Written fisher =
      Write(Id::Fisher, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::F1, 99.9995}, {P::F2, 99.999}}, 1.0);
  EXPECT_TRUE(fisher.column.ParameterAmber[2]);
  EXPECT_FALSE(fisher.column.ParameterAmber[3]);
  EXPECT_FALSE(fisher.column.ParameterAmber[0]);
}

TEST(FittedValuesTest, AFailureKeepsWhatWasWrittenBeforeIt) {
  // GEV (P Q B K) with Delta exactly 0: the mean divides by zero after the parameters and
  // the quantiles; no bound applies at Delta 0.
  const Written gev = Write(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.0}});
  EXPECT_TRUE(gev.failed);
  EXPECT_EQ(gev.column.Parameters[2], "0");
  EXPECT_EQ(gev[F::Median], "0.367");  // -ln(ln 2)
  EXPECT_NE(gev[F::Centile99], "");
  EXPECT_EQ(gev[F::Mean], "");

  // Gamma (K P Q B) with Kay 0: mean, variance and sd are 0, the skewness 2 / sqrt(0) fails
  // before any parameter box.
  const Written gamma = Write(Id::Gamma, {{P::Beta, 2.0}, {P::Kay, 0.0}}, 1.0);
  EXPECT_TRUE(gamma.failed);
  EXPECT_EQ(gamma[F::Mean], "0");
  EXPECT_EQ(gamma[F::StdDev], "0");
  EXPECT_EQ(gamma[F::Skewness], "");
  EXPECT_EQ(gamma.column.Parameters[0], "");
  EXPECT_EQ(gamma[F::Xmin], "");

  // Beta-I (B P K Q) with Delta1 0: bounds, parameters, mean, sd and variance, then the
  // skewness divides by sqrt(0).
  const Written beta1 =
      Write(Id::Beta1, {{P::Xmin, 0.0}, {P::Xmax, 4.0}, {P::Delta1, 0.0}, {P::Delta2, 2.0}}, 1.0);
  EXPECT_TRUE(beta1.failed);
  EXPECT_EQ(beta1[F::Xmin], "0");
  EXPECT_EQ(beta1[F::Xmax], "4");
  EXPECT_EQ(beta1.column.Parameters[0], "0");
  EXPECT_EQ(beta1.column.Parameters[1], "2");
  EXPECT_EQ(beta1[F::Mean], "0");
  EXPECT_EQ(beta1[F::Skewness], "");
  EXPECT_EQ(beta1[F::Median], "");

  // Hosking (B P Q K) with Delta1 0: the lower bound Alpha + Beta ln(Delta2) and the
  // parameters, then the quantile function divides by Delta1.
  const Written hosking =
      Write(Id::Hosking, {{P::Alpha, 1.0}, {P::Beta, 1.0}, {P::Delta1, 0.0}, {P::Delta2, 1.0}}, 1.0);
  EXPECT_TRUE(hosking.failed);
  EXPECT_EQ(hosking[F::Xmin], "1");
  EXPECT_EQ(hosking.column.Parameters[3], "1");
  EXPECT_EQ(hosking[F::Median], "");

  // q-exponential (P Q L K U): the lower bound comes before the key values, the upper
  // bound after them, so a failure in the key values leaves the lower bound alone.
  const Written qexp = Write(Id::Qexponential, {{P::Q, -1e39}, {P::Lambda, 1.0}});
  EXPECT_TRUE(qexp.failed);
  EXPECT_NE(qexp[F::Median], "");
  EXPECT_EQ(qexp[F::Xmin], "0");
  EXPECT_EQ(qexp[F::Xmax], "");
}

TEST(FittedValuesTest, TheQuantilesLeaveTheGammaShapeRoundingInTheParameters) {
  Written w = Write(Id::Gamma, {{P::Beta, 0.5}, {P::Kay, 200.4}}, 100.2);
  ASSERT_FALSE(w.failed);
  EXPECT_EQ(Value(w.parameters, P::Kay), 200.0);
  EXPECT_EQ(w.column.Parameters[1], "200");  // written before the quantiles: "200"
}

}  // namespace
}  // namespace kalvemir
