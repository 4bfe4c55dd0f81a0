// The key values as plain numbers: values against mpmath (30 digits, the formulas below),
// absent values with their reasons, a numerical failure part-way, the order of the groups,
// and the compile-time check of the fitted column's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fit/fit_settings.h"
#include "fit/fitted_values.h"
#include "fit/key_values.h"

namespace kalvemir {
namespace {

using P = Parameter;
using V = KeyValueName;
using Id = DistributionId;
using G = KeyValueGroup;

constexpr KeyValueOrder kNatural{G::Moments, G::Quantiles, G::LowerBound, G::UpperBound};

struct Computed {
  KeyValues values;
  ParameterValues parameters{};
};

Computed Compute(Id id, const std::vector<std::pair<Parameter, double>>& given, const KeyValueOrder& order = kNatural,
            IntegrationRange range = {0.0, 1.0}) {
  Computed run;
  for (const auto& [name, value] : given) Value(run.parameters, name) = value;
  DistributionContext ctx;
  ctx.Mean = range.Centre;
  run.values = ComputeKeyValues(id, run.parameters, ctx, range, order);
  return run;
}

// --- The order of the fitted column is checked when the table compiles --------------------

using S = FittedStep;
static_assert(IsValidFittedOrder({S::ParameterBoxes, S::Quantiles, S::LowerBound, S::UpperBound, S::Moments}));
static_assert(IsValidFittedOrder({S::Moments, S::ParameterBoxes, S::Quantiles, S::LowerBound, S::UpperBound}));
static_assert(!IsValidFittedOrder({S::ParameterBoxes, S::ParameterBoxes, S::Quantiles, S::LowerBound, S::Moments}));
static_assert(!IsValidFittedOrder({S::ParameterBoxes, S::Moments, S::Quantiles, S::LowerBound, S::LowerBound}));
static_assert(IsValidKeyValueOrder(kNatural));
static_assert(!IsValidKeyValueOrder({G::Moments, G::Moments, G::LowerBound, G::UpperBound}));
// The key-value groups keep their places around the parameter boxes.
static_assert(KeyValueOrderOf({S::LowerBound, S::ParameterBoxes, S::Quantiles, S::Moments, S::UpperBound}) ==
              KeyValueOrder{G::LowerBound, G::Quantiles, G::Moments, G::UpperBound});
static_assert(IsValidKeyValueOrder(KeyValueOrderOf({S::Moments, S::ParameterBoxes, S::Quantiles, S::LowerBound,
                                                    S::UpperBound})));

TEST(KeyValuesTest, EveryFitFormsEveryGroupOnce) {
  for (int i = 0; i < kDistributionCount; ++i) {
    EXPECT_TRUE(IsValidKeyValueOrder(KeyValueOrderOf(Settings(static_cast<Id>(i)).Order))) << i;
  }
}

TEST(KeyValuesTest, TheBoxesOfARewritingQuantileFunctionComeBeforeTheQuantiles) {
  // The fitted column shows the parameters as they were when it began: true only while no
  // quantile function has rounded them before the boxes.
  for (int i = 0; i < kDistributionCount; ++i) {
    const Id id = static_cast<Id>(i);
    if (!Info(id).QfRewritesParameters) continue;
    const FittedOrder& order = Settings(id).Order;
    const auto at = [&](FittedStep step) { return std::find(order.begin(), order.end(), step) - order.begin(); };
    EXPECT_LT(at(FittedStep::ParameterBoxes), at(FittedStep::Quantiles)) << Info(id).Stem;
  }
}

// --- Values ---------------------------------------------------------------------------------

struct Expected {
  V value;
  double number;
  double tolerance;  // relative
};

struct ValueCase {
  const char* name;
  Id id;
  std::vector<std::pair<Parameter, double>> parameters;
  std::vector<Expected> expected;
};

class KeyValueNumbers : public testing::TestWithParam<ValueCase> {};

TEST_P(KeyValueNumbers, MatchHighPrecisionValues) {
  const ValueCase& c = GetParam();
  const Computed run = Compute(c.id, c.parameters);
  ASSERT_FALSE(run.values.Failed) << run.values.Failure;
  for (const Expected& e : c.expected) {
    const KeyValue& v = run.values[e.value];
    ASSERT_TRUE(v.Present) << static_cast<int>(e.value);
    EXPECT_NEAR(v.Value, e.number, e.tolerance * std::fabs(e.number) + 1e-300) << static_cast<int>(e.value);
  }
}

// mpmath, 30 digits:
// Weibull-III, Delta 2: m_k = Gamma(1 + k/2); variance m2 - m1^2, skewness and kurtosis
//   from the central moments.
// GEV, Delta 0.3: mean (Gamma(0.7) - 1) / 0.3, variance (Gamma(0.4) - Gamma(0.7)^2) / 0.09,
//   skewness (g3 - 3 g1 g2 + 2 g1^3) / (g2 - g1^2)^1.5, lower bound -1 / 0.3.
// Lognormal, Alpha 0, Beta 0.5, w = e^0.25: mean e^0.125, variance (w - 1) w, skewness
//   (w + 2) sqrt(w - 1), kurtosis w^4 + 2 w^3 + 3 w^2 - 3.
// Logistic, Mu 0, Beta 1: QF ln(F / (1 - F)); sd pi / sqrt 3, variance pi^2 / 3.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, KeyValueNumbers,
    testing::Values(
        ValueCase{"weibull3",
                  Id::Weibull3,
                  {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 2.0}},
                  {{V::Mean, 0.886226925452758013649, 1e-12},
                   {V::Variance, 0.214601836602551690384, 1e-11},
                   {V::StdDev, 0.463251375176104242921, 1e-11},
                   {V::Skewness, 0.631110657818937138192, 1e-9},
                   {V::Kurtosis, 3.24508930068763806285, 1e-9},
                   {V::Xmin, 0.0, 0.0}}},
        ValueCase{"gev",
                  Id::GEV,
                  {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.3}},
                  {{V::Mean, 0.993517775491859285604, 1e-12},
                   {V::Variance, 5.92457663492140361863, 1e-12},
                   {V::Skewness, 13.4835524032211533072, 1e-10},
                   {V::Xmin, -3.33333333333333333333, 1e-15}}},
        ValueCase{"lognormal",
                  Id::Lognormal,
                  {{P::Alpha, 0.0}, {P::Beta, 0.5}},
                  {{V::Mean, 1.13314845306682631683, 1e-15},
                   {V::Variance, 0.364695854012386662775, 1e-14},
                   {V::StdDev, 0.603900533210881229451, 1e-14},
                   {V::Skewness, 1.75018965506971818265, 1e-14},
                   {V::Kurtosis, 8.89844567378477901300, 1e-14}}},
        ValueCase{"logistic",
                  Id::Logistic,
                  {{P::Mu, 0.0}, {P::Beta, 1.0}},
                  {{V::StdDev, 1.81379936423421785059, 1e-13},
                   {V::Variance, 3.28986813369645287294, 1e-13},
                   {V::Median, 0.0, 0.0},
                   {V::Quartile1, -1.09861228866810969140, 1e-14},
                   {V::Quartile3, 1.09861228866810969140, 1e-14},
                   {V::Centile1, -4.59511985013458992685, 1e-14},
                   {V::Centile99, 4.59511985013458992685, 1e-14}}}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(KeyValuesTest, TheFamilysConstantsAreExactAndComputedValuesAreNot) {
  const Computed normal = Compute(Id::Normal, {{P::Mu, 10.0}, {P::Sigma, 2.0}});
  EXPECT_FALSE(normal.values[V::Mean].Exact);
  EXPECT_EQ(normal.values[V::Mean].Value, 10.0);
  EXPECT_TRUE(normal.values[V::Skewness].Exact);
  EXPECT_EQ(normal.values[V::Skewness].Value, 0.0);
  EXPECT_TRUE(normal.values[V::Kurtosis].Exact);
  EXPECT_EQ(normal.values[V::Kurtosis].Value, 3.0);
  const Computed logistic = Compute(Id::Logistic, {{P::Mu, 0.0}, {P::Beta, 1.0}});
  EXPECT_TRUE(logistic.values[V::Kurtosis].Exact);
  EXPECT_EQ(logistic.values[V::Kurtosis].Value, 4.2);
  const Computed gamma = Compute(Id::Gamma, {{P::Beta, 2.0}, {P::Kay, 3.0}});
  EXPECT_TRUE(gamma.values[V::Xmin].Exact);
  EXPECT_EQ(gamma.values[V::Xmin].Value, 0.0);
  EXPECT_FALSE(gamma.values[V::Skewness].Exact);
}

// --- Absent values and their reasons ---------------------------------------------------------

struct AbsenceCase {
  const char* name;
  Id id;
  std::vector<std::pair<Parameter, double>> parameters;
  std::vector<std::pair<V, Absence>> absent;
  std::vector<V> present;
  IntegrationRange range = {0.0, 1.0};
};

class KeyValueAbsences : public testing::TestWithParam<AbsenceCase> {};

TEST_P(KeyValueAbsences, CarryTheirReason) {
  const AbsenceCase& c = GetParam();
  const Computed run = Compute(c.id, c.parameters, kNatural, c.range);
  ASSERT_FALSE(run.values.Failed) << run.values.Failure;
  for (const auto& [value, reason] : c.absent) {
    EXPECT_FALSE(run.values[value].Present) << static_cast<int>(value);
    EXPECT_EQ(run.values[value].Reason, reason) << static_cast<int>(value);
  }
  for (V value : c.present) EXPECT_TRUE(run.values[value].Present) << static_cast<int>(value);
}

constexpr Absence kUndefined = Absence::Undefined;
constexpr Absence kUnbounded = Absence::Unbounded;

INSTANTIATE_TEST_SUITE_P(
    Fixtures, KeyValueAbsences,
    testing::Values(
        // Delta 1.2: no moment exists (mean needs Delta < 1); bounded below at -1 / 1.2.
        AbsenceCase{"gev_heavy_tail",
                    Id::GEV,
                    {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 1.2}},
                    {{V::Mean, kUndefined}, {V::StdDev, kUndefined}, {V::Variance, kUndefined},
                     {V::Skewness, kUndefined}, {V::Kurtosis, kUndefined}, {V::Xmax, kUnbounded}},
                    {V::Median, V::Xmin}},
        // Q 1.4: the mean exists (Q < 3/2), the variance not (Q >= 4/3); unbounded above for Q > 1.
        AbsenceCase{"qexponential",
                    Id::Qexponential,
                    {{P::Q, 1.4}, {P::Lambda, 2.0}},
                    {{V::Variance, kUndefined}, {V::StdDev, kUndefined}, {V::Skewness, kUndefined},
                     {V::Kurtosis, kUndefined}, {V::Xmax, kUnbounded}},
                    {V::Mean, V::Xmin}},
        // Delta1 = Delta2 = 1: k < Delta1 Delta2 fails for every k, so every raw moment is 0.
        AbsenceCase{"burr12_without_moments",
                    Id::Burr12,
                    {{P::Alpha, 2.0}, {P::Beta, 1.0}, {P::Delta1, 1.0}, {P::Delta2, 1.0}},
                    {{V::Mean, kUndefined}, {V::Variance, kUndefined}, {V::StdDev, kUndefined},
                     {V::Skewness, kUndefined}, {V::Kurtosis, kUndefined}, {V::Xmax, kUnbounded}},
                    {V::Xmin, V::Median}},
        // Fréchet, Delta 2.5: m3 and m4 need Delta above 3 and 4.
        AbsenceCase{"frechet",
                    Id::Frechet,
                    {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 2.5}},
                    {{V::Skewness, kUndefined}, {V::Kurtosis, kUndefined}, {V::Xmin, Absence::NotShown},
                     {V::Xmax, kUnbounded}},
                    {V::Mean, V::Variance, V::StdDev}},
        // The chi-squared support starts at Alpha, but no bound is shown.
        AbsenceCase{"chisquared",
                    Id::ChiSquared,
                    {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Eff, 4.0}},
                    {{V::Xmin, Absence::NotShown}, {V::Xmax, kUnbounded}},
                    {V::Mean, V::Kurtosis}},
        AbsenceCase{"normal_unbounded",
                    Id::Normal,
                    {{P::Mu, 0.0}, {P::Sigma, 1.0}},
                    {{V::Xmin, kUnbounded}, {V::Xmax, kUnbounded}},
                    {V::Mean, V::Kurtosis, V::Centile99}},
        // Raw moments about 2e9 and 4e18 whose m2 - m1^2 cancels some seventeen digits: the
        // mean stays, the spread and the shape are cancelled.
        AbsenceCase{"weibull3_far_from_origin",
                    Id::Weibull3,
                    {{P::Alpha, -1946232914.5467172}, {P::Beta, 1946232954.8422706}, {P::Delta, 182687375.80263564}},
                    {{V::Variance, Absence::Cancelled}, {V::StdDev, Absence::Cancelled},
                     {V::Skewness, Absence::Cancelled}, {V::Kurtosis, Absence::Cancelled}},
                    {V::Mean},
                    {34.9, 13.7}},
        // Hosking with Delta1 < 0, Delta2 > 0: bounded below only.
        AbsenceCase{"hosking_bounded_below",
                    Id::Hosking,
                    {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta1, -0.1}, {P::Delta2, 0.1}},
                    {{V::Xmax, kUnbounded}},
                    {V::Xmin, V::Mean}}),
    [](const testing::TestParamInfo<AbsenceCase>& info) { return std::string(info.param.name); });

TEST(KeyValuesTest, ACompletedCalculationLeavesNothingAbandoned) {
  // Typical parameters of each distribution: every value is present or has a reason.
  const std::vector<std::pair<Id, std::vector<std::pair<Parameter, double>>>> cases = {
      {Id::AsymmetricLaplace, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.8}}},
      {Id::Beta1, {{P::Xmin, 0.0}, {P::Xmax, 4.0}, {P::Delta1, 2.0}, {P::Delta2, 3.0}}},
      {Id::Burr12, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta1, 2.0}, {P::Delta2, 3.0}}},
      {Id::ChiSquared, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Eff, 4.0}}},
      {Id::Exponential, {{P::Alpha, 1.0}, {P::Beta, 2.0}}},
      {Id::Fisher, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::F1, 10.0}, {P::F2, 12.0}}},
      {Id::Frechet, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 5.0}}},
      {Id::Logistic, {{P::Mu, 0.0}, {P::Beta, 1.0}}},
      {Id::Gamma, {{P::Beta, 2.0}, {P::Kay, 3.0}}},
      {Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, -0.1}}},
      {Id::GeneralisedPareto, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.1}}},
      {Id::Hosking, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta1, 0.1}, {P::Delta2, 0.1}}},
      {Id::Lognormal, {{P::Alpha, 0.0}, {P::Beta, 0.5}}},
      {Id::Normal, {{P::Mu, 0.0}, {P::Sigma, 1.0}}},
      {Id::Paralogistic, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 3.0}}},
      {Id::Pareto3, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 5.0}}},
      {Id::Qexponential, {{P::Q, 0.5}, {P::Lambda, 2.0}}},
      {Id::Triangular, {{P::Xmin, 0.0}, {P::Xmode, 3.0}, {P::Xmax, 10.0}}},
      {Id::Uniform, {{P::Xmin, 2.0}, {P::Xmax, 8.0}}},
      {Id::Weibull3, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 2.0}}},
  };
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(kDistributionCount));
  for (const auto& [id, parameters] : cases) {
    const Computed run = Compute(id, parameters, kNatural, {1.0, 1.0});
    ASSERT_FALSE(run.values.Failed) << static_cast<int>(id) << ": " << run.values.Failure;
    for (const KeyValue& v : run.values.Values) {
      if (v.Present) {
        EXPECT_TRUE(std::isfinite(v.Value)) << static_cast<int>(id);
      } else {
        EXPECT_NE(v.Reason, Absence::Abandoned) << static_cast<int>(id);
      }
    }
  }
}

// --- A numerical failure part-way ------------------------------------------------------------

TEST(KeyValuesTest, AFailureKeepsTheGroupsBeforeItAndWhatItsOwnGroupFormed) {
  // Gamma with Kay 0: mean 0, variance 0 and sd 0 are formed, then 2 / sqrt(0) fails; the
  // quantiles after the moments are never formed.
  const Computed gamma = Compute(Id::Gamma, {{P::Beta, 2.0}, {P::Kay, 0.0}});
  ASSERT_TRUE(gamma.values.Failed);
  EXPECT_EQ(gamma.values.FailedGroup, G::Moments);
  EXPECT_EQ(gamma.values.Failure, "division by zero");
  for (V v : {V::Mean, V::Variance, V::StdDev}) {
    EXPECT_TRUE(gamma.values[v].Present);
    EXPECT_EQ(gamma.values[v].Value, 0.0);
  }
  for (V v : {V::Skewness, V::Kurtosis, V::Median, V::Centile99, V::Xmin, V::Xmax}) {
    EXPECT_FALSE(gamma.values[v].Present);
    EXPECT_EQ(gamma.values[v].Reason, Absence::Abandoned);
  }

  // GEV with Delta exactly 0, the moments last: the quantiles are -ln(-ln F) and no bound
  // applies; the mean then divides by zero.
  const Computed gev = Compute(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.0}},
                          {G::Quantiles, G::LowerBound, G::UpperBound, G::Moments});
  ASSERT_TRUE(gev.values.Failed);
  EXPECT_EQ(gev.values.FailedGroup, G::Moments);
  EXPECT_NEAR(gev.values[V::Median].Value, 0.366512920581664327, 1e-15);  // -ln(ln 2)
  EXPECT_NEAR(gev.values[V::Centile99].Value, 4.60014922677657999772, 1e-14);  // -ln(-ln 0.99)
  EXPECT_EQ(gev.values[V::Xmin].Reason, Absence::Unbounded);
  EXPECT_EQ(gev.values[V::Xmax].Reason, Absence::Unbounded);
  EXPECT_EQ(gev.values[V::Mean].Reason, Absence::Abandoned);

  // The same failure with the moments first leaves every other group unformed.
  const Computed first = Compute(Id::GEV, {{P::Alpha, 0.0}, {P::Beta, 1.0}, {P::Delta, 0.0}});
  ASSERT_TRUE(first.values.Failed);
  for (const KeyValue& v : first.values.Values) EXPECT_EQ(v.Reason, Absence::Abandoned);

  // q-exponential: a shape beyond the single-precision range fails the moments' first
  // threshold; the lower bound before them stays, the upper bound after them is not formed.
  const Computed qexp = Compute(Id::Qexponential, {{P::Q, -1e39}, {P::Lambda, 1.0}},
                           {G::Quantiles, G::LowerBound, G::Moments, G::UpperBound});
  ASSERT_TRUE(qexp.values.Failed);
  EXPECT_EQ(qexp.values.FailedGroup, G::Moments);
  EXPECT_TRUE(qexp.values[V::Xmin].Present);
  EXPECT_EQ(qexp.values[V::Xmax].Reason, Absence::Abandoned);
}

TEST(KeyValuesTest, GroupsAfterTheGammaQuantilesSeeTheRoundedShape) {
  // Kay 200.4 is rounded to 200 and Beta rescaled to keep the mean 100.2: a mean formed
  // after the quantiles is Kay Beta = 100.2 either way, the skewness 2 / sqrt(Kay) tells.
  const Computed before = Compute(Id::Gamma, {{P::Beta, 0.5}, {P::Kay, 200.4}},
                             {G::Moments, G::Quantiles, G::LowerBound, G::UpperBound}, {100.2, 7.0});
  const Computed after = Compute(Id::Gamma, {{P::Beta, 0.5}, {P::Kay, 200.4}},
                            {G::Quantiles, G::Moments, G::LowerBound, G::UpperBound}, {100.2, 7.0});
  ASSERT_FALSE(before.values.Failed);
  ASSERT_FALSE(after.values.Failed);
  EXPECT_DOUBLE_EQ(before.values[V::Skewness].Value, 2.0 / std::sqrt(200.4));
  EXPECT_DOUBLE_EQ(after.values[V::Skewness].Value, 2.0 / std::sqrt(200.0));
  EXPECT_EQ(Value(before.parameters, P::Kay), 200.0);
  EXPECT_EQ(Value(after.parameters, P::Kay), 200.0);
}

}  // namespace
}  // namespace kalvemir
