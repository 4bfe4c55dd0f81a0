// Kalvemir tests - the catalogue table, and one battery per distribution through it:
// reference values, QF inverting the CDF, monotone CDF, density integrating to 1 and
// matching the CDF's slope.
#include "distributions/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "distributions/distribution_functions.h"
#include "distributions/distribution_test_support.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

using D = DistributionId;
using P = Parameter;

struct ExpectedRow {
  D id;
  const char* stem;
  const char* menu_item;
  const char* menu_caption;
  const char* explorer_caption;
  std::vector<P> parameters;
};

TEST(Catalogue, RowsFollowTheDistributionMenu) {
  const ExpectedRow expected[] = {
      {D::AsymmetricLaplace, "AsymmetricLaplace", "AsymmetricLaplaceDistribution", "asymmetric Laplace",
       "asymmetric Laplace", {P::Alpha, P::Beta, P::Delta}},
      {D::Beta1, "Beta1", "Beta1distribution", "beta-I", "beta-1", {P::Xmin, P::Xmax, P::Delta1, P::Delta2}},
      {D::Burr12, "Burr12", "Burr12distribution", "Burr-XII", "Burr-XII", {P::Alpha, P::Beta, P::Delta1, P::Delta2}},
      {D::ChiSquared, "ChiSquared", "ChiSquaredDistribution", "chi-squared", "chi-squared", {P::Alpha, P::Beta, P::Eff}},
      {D::Exponential, "Exponential", "ExponentialDistribution", "exponential", "exponential", {P::Alpha, P::Beta}},
      {D::Fisher, "Fisher", "FisherDistribution", "Fisher", "Fisher", {P::Alpha, P::Beta, P::F1, P::F2}},
      {D::Frechet, "Frechet", "FrechetDistribution", "Fr\xC3\xA9" "chet", "Fr\xC3\xA9" "chet", {P::Alpha, P::Beta, P::Delta}},
      {D::Logistic, "Logistic", "LogisticDistribution", "logistic", "logistic", {P::Mu, P::Beta}},
      {D::Gamma, "Gamma", "GammaDistribution", "gamma", "gamma", {P::Beta, P::Kay}},
      {D::GEV, "GEV", "GEVdistribution", "generalised extreme value", "generalised extreme value",
       {P::Alpha, P::Beta, P::Delta}},
      {D::GeneralisedPareto, "GeneralisedPareto", "GeneralisedParetoDistribution", "generalised Pareto",
       "generalised Pareto", {P::Alpha, P::Beta, P::Delta}},
      {D::Hosking, "Hosking", "HoskingDistribution", "Hosking", "Hosking", {P::Alpha, P::Beta, P::Delta1, P::Delta2}},
      {D::Lognormal, "Lognormal", "LognormalDistribution", "lognormal", "lognormal", {P::Alpha, P::Beta}},
      {D::Normal, "Normal", "NormalDistribution", "normal", "normal", {P::Mu, P::Sigma}},
      {D::Paralogistic, "Paralogistic", "ParalogisticDistribution", "paralogistic", "paralogistic",
       {P::Alpha, P::Beta, P::Delta}},
      {D::Pareto3, "Pareto3", "Pareto3distribution", "Pareto-III", "Pareto-III", {P::Alpha, P::Beta, P::Delta}},
      {D::Qexponential, "Qexponential", "QexponentialDistribution", "q-exponential", "q-exponential", {P::Q, P::Lambda}},
      {D::Triangular, "Triangular", "TriangularDistribution", "triangular", "triangular", {P::Xmin, P::Xmode, P::Xmax}},
      {D::Uniform, "Uniform", "UniformDistribution", "uniform", "uniform", {P::Xmin, P::Xmax}},
      {D::Weibull3, "Weibull3", "Weibull3distribution", "Weibull-III", "Weibull-III", {P::Alpha, P::Beta, P::Delta}},
  };
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(kDistributionCount));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ExpectedRow& row = expected[i];
    const DistributionInfo& info = Catalogue()[i];
    SCOPED_TRACE(row.stem);
    EXPECT_EQ(info.Id, row.id);
    EXPECT_EQ(&Info(row.id), &info);
    EXPECT_EQ(info.Stem, row.stem);
    EXPECT_EQ(info.MenuItem, row.menu_item);
    EXPECT_EQ(info.MenuCaption, row.menu_caption);
    EXPECT_EQ(info.ExplorerCaption, row.explorer_caption);
    EXPECT_EQ(info.ExplorerOption, std::string("opt") + row.stem);
    ASSERT_EQ(info.ParameterCount, static_cast<int>(row.parameters.size()));
    for (int k = 0; k < info.ParameterCount; ++k) EXPECT_EQ(info.Parameters[k], row.parameters[k]);
    EXPECT_NE(info.Cdf, nullptr);
    EXPECT_NE(info.Qf, nullptr);
    EXPECT_NE(info.Pdf, nullptr);
  }
}

TEST(Catalogue, FindByStemIgnoresCase) {
  EXPECT_EQ(FindByStem("gev"), &Info(D::GEV));
  EXPECT_EQ(FindByStem("WEIBULL3"), &Info(D::Weibull3));
  EXPECT_EQ(FindByStem("generalisedpareto"), &Info(D::GeneralisedPareto));
  EXPECT_EQ(FindByStem("Normal"), &Info(D::Normal));
  for (const DistributionInfo& info : Catalogue()) EXPECT_EQ(FindByStem(info.Stem), &info);
  EXPECT_EQ(FindByStem("weibull"), nullptr);
  EXPECT_EQ(FindByStem(""), nullptr);
  EXPECT_EQ(FindByStem("normal "), nullptr);
}

TEST(Catalogue, FindByNameTakesTheStemOrTheMenuCaptionInAnyCase) {
  for (const DistributionInfo& info : Catalogue()) {
    EXPECT_EQ(FindByName(info.Stem), &info);
    EXPECT_EQ(FindByName(info.MenuCaption), &info);
  }
  EXPECT_EQ(FindByName("chi-squared"), &Info(D::ChiSquared));
  EXPECT_EQ(FindByName("weibull-iii"), &Info(D::Weibull3));
  EXPECT_EQ(FindByName("Generalised Extreme Value"), &Info(D::GEV));
  EXPECT_EQ(FindByName("GEV"), &Info(D::GEV));
  EXPECT_EQ(FindByName("BETA-I"), &Info(D::Beta1));
  // The accented letter in either case (UTF-8), and the stem without it.
  EXPECT_EQ(FindByName("fr\xC3\xA9" "chet"), &Info(D::Frechet));
  EXPECT_EQ(FindByName("FR\xC3\x89" "CHET"), &Info(D::Frechet));
  EXPECT_EQ(FindByName("FRECHET"), &Info(D::Frechet));
  // Near misses: the explorer's caption, other spacing, a different accented letter, a
  // lone lead byte.
  EXPECT_EQ(FindByName("beta-1"), nullptr);
  EXPECT_EQ(FindByName("chi squared"), nullptr);
  EXPECT_EQ(FindByName("weibull-iii "), nullptr);
  EXPECT_EQ(FindByName("fr\xC3\xA8" "chet"), nullptr);
  EXPECT_EQ(FindByName("fr\xC3" "chet"), nullptr);
  EXPECT_EQ(FindByName(""), nullptr);
}

TEST(Catalogue, ParameterNamesAreTheVariableNames) {
  const char* names[] = {"Mu", "Sigma", "Alpha", "Beta", "Delta", "Delta1", "Delta2", "Kay",
                         "Xmin", "Xmode", "Xmax", "Q", "Lambda", "F1", "F2", "Eff"};
  ASSERT_EQ(std::size(names), static_cast<std::size_t>(kParameterCount));
  for (int i = 0; i < kParameterCount; ++i) EXPECT_EQ(ParameterName(static_cast<Parameter>(i)), names[i]);
}

TEST(Catalogue, AdaptersWriteInOutParametersBack) {
  DistributionContext ctx;
  ctx.Mean = 300.0;
  double gamma[4] = {2.0, 150.2, 0, 0};
  Info(D::Gamma).Cdf(ctx, 300.0, gamma);
  EXPECT_EQ(gamma[1], 150.0);
  EXPECT_EQ(gamma[0], 150.2 * 2.0 / 150.0);

  double gamma_qf[4] = {2.0, 150.2, 0, 0};
  Info(D::Gamma).Qf(ctx, 0.5, gamma_qf);
  EXPECT_EQ(gamma_qf[1], 150.0);

  double pareto[4] = {0.0, -1.0, -0.2, 0};
  Info(D::GeneralisedPareto).Cdf(ctx, 1.0, pareto);
  EXPECT_EQ(pareto[1], 0.0001);
  EXPECT_EQ(pareto[2], 0.0001);

  double pareto_pdf[4] = {0.0, 1.0, -0.3, 0};
  const double density = Info(D::GeneralisedPareto).Pdf(ctx, 1.0, pareto_pdf);
  EXPECT_EQ(pareto_pdf[2], 0.0001);
  double beta = 1.0, delta = 0.0001;
  EXPECT_EQ(density, GeneralisedParetoPDF(ctx, 1.0, 0.0, beta, delta));

  // Other functions leave the array alone.
  double normal[4] = {1.0, 2.0, 7.0, 9.0};
  Info(D::Normal).Cdf(ctx, 0.5, normal);
  Info(D::Normal).Pdf(ctx, 0.5, normal);
  EXPECT_EQ(normal[0], 1.0);
  EXPECT_EQ(normal[1], 2.0);
  EXPECT_EQ(normal[2], 7.0);
}

TEST(Catalogue, EveryCdfClearsTheOverflowFlagAndNoClosedQfOrDensityTouchesIt) {
  for (const test::TypicalCase& c : test::TypicalCases()) {
    DistributionContext ctx;
    ctx.Mean = c.mean;
    const double mid = 0.5 * (c.low + c.high);
    ctx.OverflowFlag = true;
    test::CallCdf(ctx, c.id, mid, c.parameters);
    EXPECT_FALSE(ctx.OverflowFlag) << c.name;
    ctx.OverflowFlag = true;
    test::CallPdf(ctx, c.id, mid, c.parameters);
    EXPECT_TRUE(ctx.OverflowFlag) << c.name;
  }
  DistributionContext ctx;
  ctx.OverflowFlag = true;
  Weibull3QF(ctx, 0.5, 0.0, 1.0, 2.0);
  EXPECT_TRUE(ctx.OverflowFlag);
}

// --- reference values ---------------------------------------------------------------

struct Tolerance {
  double absolute;
  double relative;
};

// What each family of functions can promise: closed forms are accurate to rounding;
// erf is good to 1.5e-7 (so its CDFs to 7.5e-8); the incomplete beta fraction to about
// ten digits; the series to 1e-11 of the sum plus the gamma function's 2e-10.
Tolerance CdfTolerance(D id) {
  switch (id) {
    case D::Normal:
    case D::Lognormal:
      return {7.5e-8, 0.0};
    case D::Beta1:
    case D::Fisher:
      return {1e-9, 0.0};
    case D::Gamma:
    case D::ChiSquared:
      return {0.0, 1e-9};
    default:
      return {1e-15, 1e-12};
  }
}

Tolerance PdfTolerance(D id) {
  switch (id) {
    case D::Beta1:
    case D::Fisher:
    case D::Gamma:
    case D::ChiSquared:
      return {0.0, 2e-10};
    default:
      return {1e-15, 1e-12};
  }
}

TEST(Catalogue, CdfAndDensityMatchReferenceValues) {
  for (const test::DistributionReference& row : test::kDistributionReferences) {
    DistributionContext ctx;
    const std::string where = std::string(Info(row.id).Stem) + " at " + std::to_string(row.x);
    const Tolerance cdf = CdfTolerance(row.id);
    EXPECT_NEAR(test::CallCdf(ctx, row.id, row.x, row.parameters), row.cdf,
                cdf.absolute + cdf.relative * std::fabs(row.cdf))
        << where;
    const Tolerance pdf = PdfTolerance(row.id);
    EXPECT_NEAR(test::CallPdf(ctx, row.id, row.x, row.parameters), row.density,
                pdf.absolute + pdf.relative * std::fabs(row.density))
        << where;
  }
}

TEST(Catalogue, GammaDensityUsesTheWholeShapeWhereItMust) {
  for (const test::GammaReference& row : test::kGammaPdfReferences) {
    DistributionContext ctx;
    EXPECT_NEAR(GammaPDF(ctx, row.x, row.beta, row.kay), row.value, 2e-10 * row.value)
        << "x = " << row.x << ", Beta = " << row.beta << ", Kay = " << row.kay;
  }
}

// --- one battery per distribution ---------------------------------------------------

bool IsInvertedQf(D id) { return Info(id).QfInverted; }

// Adaptive Simpson: enough for densities with kinks (triangular, asymmetric Laplace) and
// long tails.
double Integrate(const std::function<double(double)>& f, double a, double b, double fa, double fm, double fb,
                 double whole, double tolerance, int depth) {
  const double m = 0.5 * (a + b);
  const double lm = 0.5 * (a + m), rm = 0.5 * (m + b);
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6.0 * (fa + 4.0 * flm + fm);
  const double right = (b - m) / 6.0 * (fm + 4.0 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) <= 15.0 * tolerance) {
    return left + right + (left + right - whole) / 15.0;
  }
  return Integrate(f, a, m, fa, flm, fm, left, tolerance / 2.0, depth - 1) +
         Integrate(f, m, b, fm, frm, fb, right, tolerance / 2.0, depth - 1);
}

// Pieces that shrink towards the low end, where the densities keep their mass, so that
// the adaptive rule sees the peak of a long-tailed density.
double Integrate(const std::function<double(double)>& f, double low, double high) {
  constexpr int kPieces = 400;
  double total = 0.0;
  double a = low;
  for (int i = 1; i <= kPieces; ++i) {
    const double u = static_cast<double>(i) / kPieces;
    const double b = low + (high - low) * u * u * u;
    const double fa = f(a), fb = f(b), fm = f(0.5 * (a + b));
    total += Integrate(f, a, b, fa, fm, fb, (b - a) / 6.0 * (fa + 4.0 * fm + fb), 1e-13, 40);
    a = b;
  }
  return total;
}

class DistributionBattery : public ::testing::TestWithParam<test::TypicalCase> {
 protected:
  DistributionBattery() { ctx_.Mean = GetParam().mean; }
  double Cdf(double x) { return test::CallCdf(ctx_, GetParam().id, x, GetParam().parameters); }
  double Qf(double f) { return test::CallQf(ctx_, GetParam().id, f, GetParam().parameters); }
  double Pdf(double x) { return test::CallPdf(ctx_, GetParam().id, x, GetParam().parameters); }
  DistributionContext ctx_;
};

TEST_P(DistributionBattery, QfInvertsCdf) {
  const bool inverted = IsInvertedQf(GetParam().id);
  // Closed forms to rounding over the whole range. The inversion meets its residual
  // tolerance (1e-6, or 0.00001 * Mean when smaller; every mean here is at least 0.1) in
  // the body of the distribution; far in a convex lower tail its secant steps can leave
  // the support and stop on the flat residual there (see the inverted QF tests).
  const double tolerance = inverted ? 1e-6 : 1e-12;
  const std::vector<double> closed = {0.001, 0.01, 0.1, 0.25, 0.4, 0.6, 0.75, 0.9, 0.99, 0.999};
  const std::vector<double> body = {0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.95};
  for (double F : inverted ? body : closed) {
    const double x = Qf(F);
    EXPECT_NEAR(Cdf(x), F, tolerance) << "F = " << F << ", x = " << x;
  }
}

TEST_P(DistributionBattery, CdfIsNonDecreasingFromZeroToOne) {
  const test::TypicalCase& c = GetParam();
  // The fixed incomplete-beta fraction and its mirror meet with a step of its accuracy;
  // the series CDFs stop at a term of 1e-11 of the sum, so the number of terms (and the
  // truncation) changes from one point to the next.
  double slack = 0.0;
  if (c.id == D::Beta1 || c.id == D::Fisher) slack = 1e-9;
  if (c.id == D::Gamma || c.id == D::ChiSquared) slack = 1e-11;
  double previous = Cdf(c.low);
  EXPECT_GE(previous, 0.0);
  EXPECT_LT(previous, 1e-4);
  constexpr int kSteps = 4000;
  for (int i = 1; i <= kSteps; ++i) {
    // Dense near the low end where most distributions keep their mass.
    const double u = static_cast<double>(i) / kSteps;
    const double x = c.low + (c.high - c.low) * u * u * u;
    const double p = Cdf(x);
    ASSERT_GE(p, previous - slack) << "x = " << x << ", drop " << previous - p;
    ASSERT_LE(p, 1.0) << "x = " << x;
    previous = p;
  }
  EXPECT_GT(previous, 1.0 - 1e-4);
}

TEST_P(DistributionBattery, DensityIntegratesToOneOverTheSupport) {
  const test::TypicalCase& c = GetParam();
  const double mass = Integrate([&](double x) { return Pdf(x); }, c.low, c.high);
  EXPECT_NEAR(mass, 1.0, 1e-4);
  // And the integral is the CDF's increase, to the CDF's own accuracy.
  const Tolerance cdf = CdfTolerance(c.id);
  EXPECT_NEAR(mass, Cdf(c.high) - Cdf(c.low), 2.0 * cdf.absolute + 1e-7);
}

TEST_P(DistributionBattery, DensityIsTheSlopeOfTheCdf) {
  const double spread = Qf(0.75) - Qf(0.25);
  ASSERT_GT(spread, 0.0);
  for (double F : {0.05, 0.2, 0.35, 0.65, 0.8, 0.95}) {
    const double x = Qf(F);
    const double h = 1e-4 * spread;
    const double slope = (Cdf(x + h) - Cdf(x - h)) / (2.0 * h);
    EXPECT_NEAR(Pdf(x), slope, 1e-5 * std::fabs(slope) + 1e-9) << "x = " << x;
  }
}

TEST_P(DistributionBattery, DensityIsZeroBelowTheSupport) {
  const test::TypicalCase& c = GetParam();
  const bool unbounded_below =
      c.id == D::Normal || c.id == D::Logistic || c.id == D::AsymmetricLaplace ||
      (c.id == D::GEV && c.parameters[2] <= 0.0);
  if (unbounded_below) GTEST_SKIP() << "support unbounded below";
  EXPECT_EQ(Pdf(c.low - 1.0), 0.0);
  EXPECT_EQ(Cdf(c.low - 1.0), 0.0);
}

TEST(Catalogue, FunctionsNotMarkedAsRewritingLeaveTheirParametersAlone) {
  // The parameters that make the gamma and generalised Pareto functions adjust theirs, and
  // the typical ones of every distribution.
  std::vector<std::pair<D, std::array<double, 4>>> cases = {
      {D::Gamma, {2.0, 150.2, 0, 0}}, {D::GeneralisedPareto, {0.0, -1.0, -0.2, 0}}};
  for (const test::TypicalCase& c : test::TypicalCases()) cases.push_back({c.id, c.parameters});
  for (const auto& [id, parameters] : cases) {
    const DistributionInfo& info = Info(id);
    DistributionContext ctx;
    ctx.Mean = 300.0;
    std::array<double, 4> cdf = parameters;
    std::array<double, 4> qf = parameters;
    try {
      info.Cdf(ctx, 1.0, cdf.data());
      info.Qf(ctx, 0.5, qf.data());
    } catch (const NumericalFailure&) {
    }
    if (!info.CdfRewritesParameters) {
      EXPECT_EQ(cdf, parameters) << info.Stem;
    }
    if (!info.QfRewritesParameters) {
      EXPECT_EQ(qf, parameters) << info.Stem;
    }
  }
  // And those marked do rewrite.
  for (const auto& [id, parameters] : {cases[0], cases[1]}) {
    DistributionContext ctx;
    ctx.Mean = 300.0;
    std::array<double, 4> p = parameters;
    Info(id).Cdf(ctx, 1.0, p.data());
    EXPECT_TRUE(Info(id).CdfRewritesParameters);
    EXPECT_NE(p, parameters) << Info(id).Stem;
  }
}

TEST(Catalogue, TheRewritingFunctionsSayWhenTheyLeaveTheirParametersAlone) {
  // Around the gamma shape where the rounding starts (Kay + 1 > 141) and the generalised
  // Pareto repair (a negative scale or shape, a negative zero being none).
  const std::vector<std::pair<D, std::array<double, 4>>> cases = {
      {D::Gamma, {2.0, 3.0, 0, 0}},          {D::Gamma, {0.3, 139.9, 0, 0}},
      {D::Gamma, {0.3, 140.0, 0, 0}},        {D::Gamma, {0.3, 140.000001, 0, 0}},
      {D::Gamma, {0.3, 150.2, 0, 0}},        {D::GeneralisedPareto, {0.0, 1.0, 0.2, 0}},
      {D::GeneralisedPareto, {0.0, -1.0, 0.2, 0}}, {D::GeneralisedPareto, {0.0, 1.0, -0.2, 0}},
      {D::GeneralisedPareto, {0.0, -0.0, 0.2, 0}}, {D::GeneralisedPareto, {0.0, 1.0, -0.0, 0}},
  };
  for (const auto& [id, parameters] : cases) {
    const DistributionInfo& info = Info(id);
    ASSERT_NE(info.KeepsParameters, nullptr);
    bool kept = true;
    for (double x : {0.5, 1.0, 5.0, 42.0}) {
      DistributionContext ctx;
      ctx.Mean = 42.0;
      std::array<double, 4> cdf = parameters;
      std::array<double, 4> qf = parameters;
      try {
        info.Cdf(ctx, x, cdf.data());
      } catch (const NumericalFailure&) {
      }
      try {
        info.Qf(ctx, x / 50.0, qf.data());
      } catch (const NumericalFailure&) {
      }
      // Bit for bit: a repaired negative zero would count as a change.
      kept = kept && std::memcmp(cdf.data(), parameters.data(), sizeof cdf) == 0 &&
             std::memcmp(qf.data(), parameters.data(), sizeof qf) == 0;
    }
    EXPECT_EQ(info.KeepsParameters(parameters.data()), kept) << info.Stem << " " << parameters[1];
  }
  for (const DistributionInfo& info : Catalogue()) {
    const bool rewrites = info.CdfRewritesParameters || info.QfRewritesParameters;
    EXPECT_EQ(info.KeepsParameters != nullptr, rewrites) << info.Stem;
  }
}

TEST(Catalogue, OnlyTheInvertedQuantileFunctionsLeaveFUntested) {
  // A closed-form QF returns 0 at F = 1; an inversion runs to its limit from the mean.
  for (const test::TypicalCase& c : test::TypicalCases()) {
    DistributionContext ctx;
    ctx.Mean = c.mean;
    std::array<double, 4> p = c.parameters;
    double q = 0.0;
    try {
      q = Info(c.id).Qf(ctx, 1.0, p.data());
    } catch (const NumericalFailure&) {
      q = 1.0;  // a failure is not the closed form's 0 either
    }
    EXPECT_EQ(q != 0.0, Info(c.id).QfInverted) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Typical, DistributionBattery, ::testing::ValuesIn(test::TypicalCases()),
                         [](const ::testing::TestParamInfo<test::TypicalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kalvemir
