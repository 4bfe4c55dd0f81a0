// Kalvemir - the catalogue table: one record per distribution, in menu order.
#include "distributions/catalogue.h"

#include <cstddef>

#include "distributions/distribution_functions.h"

namespace kalvemir {
namespace {

using P = Parameter;
using Ctx = DistributionContext;

// Thin adapters from the table's uniform signature to the named functions. Each is a
// captureless lambda converted to a plain function pointer; in/out parameters are bound
// straight to p[] so the adjusted values land in the caller's array.
#define KALVEMIR_ADAPT2(fn) [](Ctx& c, double x, double* p) { return fn(c, x, p[0], p[1]); }
// Like the two-parameter adapter, but passes p[0..2]; the unused fourth slot of a three-parameter
// row is not read here.
#define KALVEMIR_ADAPT3(fn) [](Ctx& c, double x, double* p) { return fn(c, x, p[0], p[1], p[2]); }
// Passes all four slots p[0..3], for rows whose ParameterCount is 4.
#define KALVEMIR_ADAPT4(fn) [](Ctx& c, double x, double* p) { return fn(c, x, p[0], p[1], p[2], p[3]); }

// Columns: id, stem, menu item, menu caption, explorer caption and option, parameter count
// and names, whether the CDF and the QF rewrite their parameters, whether the QF is
// inverted numerically, then CDF, QF and density, for the two that rewrite when they leave
// the parameters alone, and the CDF and QF of many points where there are.
constexpr std::array<DistributionInfo, kDistributionCount> kCatalogue = {{
    {DistributionId::AsymmetricLaplace, "AsymmetricLaplace", "AsymmetricLaplaceDistribution",
     "asymmetric Laplace", "asymmetric Laplace", "optAsymmetricLaplace", 3,
     {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(AsymmetricLaplaceCDF), KALVEMIR_ADAPT3(AsymmetricLaplaceQF),
     KALVEMIR_ADAPT3(AsymmetricLaplacePDF)},
    {DistributionId::Beta1, "Beta1", "Beta1distribution", "beta-I", "beta-1", "optBeta1", 4,
     {P::Xmin, P::Xmax, P::Delta1, P::Delta2}, false, false, true,
     KALVEMIR_ADAPT4(Beta1CDF), KALVEMIR_ADAPT4(Beta1QF), KALVEMIR_ADAPT4(Beta1PDF)},
    {DistributionId::Burr12, "Burr12", "Burr12distribution", "Burr-XII", "Burr-XII", "optBurr12", 4,
     {P::Alpha, P::Beta, P::Delta1, P::Delta2}, false, false, false,
     KALVEMIR_ADAPT4(Burr12CDF), KALVEMIR_ADAPT4(Burr12QF), KALVEMIR_ADAPT4(Burr12PDF)},
    {DistributionId::ChiSquared, "ChiSquared", "ChiSquaredDistribution", "chi-squared", "chi-squared",
     "optChiSquared", 3, {P::Alpha, P::Beta, P::Eff, P::Alpha}, false, false, true,
     KALVEMIR_ADAPT3(ChiSquaredCDF), KALVEMIR_ADAPT3(ChiSquaredQF), KALVEMIR_ADAPT3(ChiSquaredPDF)},
    {DistributionId::Exponential, "Exponential", "ExponentialDistribution", "exponential", "exponential",
     "optExponential", 2, {P::Alpha, P::Beta, P::Alpha, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT2(ExponentialCDF), KALVEMIR_ADAPT2(ExponentialQF), KALVEMIR_ADAPT2(ExponentialPDF)},
    {DistributionId::Fisher, "Fisher", "FisherDistribution", "Fisher", "Fisher", "optFisher", 4,
     {P::Alpha, P::Beta, P::F1, P::F2}, false, false, true,
     KALVEMIR_ADAPT4(FisherCDF), KALVEMIR_ADAPT4(FisherQF), KALVEMIR_ADAPT4(FisherPDF), nullptr, nullptr,
     [](Ctx& c, const double* F, int count, double* p, double* out) {
       // Fields are initialised by position: the two nullptrs before this lambda fill
       // KeepsParameters and Cdfs, so the lambda lands in Qfs. Its four parameters are read from
       // p[0..3].
       FisherQFs(c, F, count, p[0], p[1], p[2], p[3], out);
     }},
    {DistributionId::Frechet, "Frechet", "FrechetDistribution", "Fr\xC3\xA9" "chet", "Fr\xC3\xA9" "chet",
     "optFrechet", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(FrechetCDF), KALVEMIR_ADAPT3(FrechetQF), KALVEMIR_ADAPT3(FrechetPDF)},
    {DistributionId::Logistic, "Logistic", "LogisticDistribution", "logistic", "logistic", "optLogistic", 2,
     {P::Mu, P::Beta, P::Mu, P::Mu}, false, false, false,
     KALVEMIR_ADAPT2(LogisticCDF), KALVEMIR_ADAPT2(LogisticQF), KALVEMIR_ADAPT2(LogisticPDF)},
    {DistributionId::Gamma, "Gamma", "GammaDistribution", "gamma", "gamma", "optGamma", 2,
     {P::Beta, P::Kay, P::Beta, P::Beta}, true, true, true,
     KALVEMIR_ADAPT2(GammaCDF), KALVEMIR_ADAPT2(GammaQF), KALVEMIR_ADAPT2(GammaPDF),
     [](const double* p) { return !GammaRoundsShape(p[1]); },
     [](Ctx& c, const double* x, int count, double* p, double* out) { GammaCDFs(c, x, count, p[0], p[1], out); },
     [](Ctx& c, const double* F, int count, double* p, double* out) { GammaQFs(c, F, count, p[0], p[1], out); }},
    {DistributionId::GEV, "GEV", "GEVdistribution", "generalised extreme value", "generalised extreme value",
     "optGEV", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(GEVCDF), KALVEMIR_ADAPT3(GEVQF), KALVEMIR_ADAPT3(GEVPDF)},
    {DistributionId::GeneralisedPareto, "GeneralisedPareto", "GeneralisedParetoDistribution",
     "generalised Pareto", "generalised Pareto", "optGeneralisedPareto", 3,
     {P::Alpha, P::Beta, P::Delta, P::Alpha}, true, false, false,
     KALVEMIR_ADAPT3(GeneralisedParetoCDF), KALVEMIR_ADAPT3(GeneralisedParetoQF),
     KALVEMIR_ADAPT3(GeneralisedParetoPDF), [](const double* p) { return !GeneralisedParetoRepairs(p[1], p[2]); }},
    {DistributionId::Hosking, "Hosking", "HoskingDistribution", "Hosking", "Hosking", "optHosking", 4,
     {P::Alpha, P::Beta, P::Delta1, P::Delta2}, false, false, false,
     KALVEMIR_ADAPT4(HoskingCDF), KALVEMIR_ADAPT4(HoskingQF), KALVEMIR_ADAPT4(HoskingPDF)},
    {DistributionId::Lognormal, "Lognormal", "LognormalDistribution", "lognormal", "lognormal",
     "optLognormal", 2, {P::Alpha, P::Beta, P::Alpha, P::Alpha}, false, false, true,
     KALVEMIR_ADAPT2(LognormalCDF), KALVEMIR_ADAPT2(LognormalQF), KALVEMIR_ADAPT2(LognormalPDF)},
    {DistributionId::Normal, "Normal", "NormalDistribution", "normal", "normal", "optNormal", 2,
     {P::Mu, P::Sigma, P::Mu, P::Mu}, false, false, true,
     KALVEMIR_ADAPT2(NormalCDF), KALVEMIR_ADAPT2(NormalQF), KALVEMIR_ADAPT2(NormalPDF), nullptr,
     [](Ctx& c, const double* x, int count, double* p, double* out) { NormalCDFs(c, x, count, p[0], p[1], out); }},
    {DistributionId::Paralogistic, "Paralogistic", "ParalogisticDistribution", "paralogistic",
     "paralogistic", "optParalogistic", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(ParalogisticCDF), KALVEMIR_ADAPT3(ParalogisticQF), KALVEMIR_ADAPT3(ParalogisticPDF)},
    {DistributionId::Pareto3, "Pareto3", "Pareto3distribution", "Pareto-III", "Pareto-III", "optPareto3", 3,
     {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(Pareto3CDF), KALVEMIR_ADAPT3(Pareto3QF), KALVEMIR_ADAPT3(Pareto3PDF)},
    {DistributionId::Qexponential, "Qexponential", "QexponentialDistribution", "q-exponential",
     "q-exponential", "optQexponential", 2, {P::Q, P::Lambda, P::Q, P::Q}, false, false, false,
     KALVEMIR_ADAPT2(QexponentialCDF), KALVEMIR_ADAPT2(QexponentialQF), KALVEMIR_ADAPT2(QexponentialPDF)},
    {DistributionId::Triangular, "Triangular", "TriangularDistribution", "triangular", "triangular",
     "optTriangular", 3, {P::Xmin, P::Xmode, P::Xmax, P::Xmin}, false, false, false,
     KALVEMIR_ADAPT3(TriangularCDF), KALVEMIR_ADAPT3(TriangularQF), KALVEMIR_ADAPT3(TriangularPDF)},
    {DistributionId::Uniform, "Uniform", "UniformDistribution", "uniform", "uniform", "optUniform", 2,
     {P::Xmin, P::Xmax, P::Xmin, P::Xmin}, false, false, false,
     KALVEMIR_ADAPT2(UniformCDF), KALVEMIR_ADAPT2(UniformQF), KALVEMIR_ADAPT2(UniformPDF)},
    {DistributionId::Weibull3, "Weibull3", "Weibull3distribution", "Weibull-III", "Weibull-III",
     "optWeibull3", 3, {P::Alpha, P::Beta, P::Delta, P::Alpha}, false, false, false,
     KALVEMIR_ADAPT3(Weibull3CDF), KALVEMIR_ADAPT3(Weibull3QF), KALVEMIR_ADAPT3(Weibull3PDF)},
}};

#undef KALVEMIR_ADAPT2
#undef KALVEMIR_ADAPT3
#undef KALVEMIR_ADAPT4

// The table is indexed by DistributionId: catch a reordering at compile time.
constexpr bool InMenuOrder() {
  // Compares each record's Id with its position in the table. Because the static_assert below
  // evaluates this at compile time, a row inserted or moved out of DistributionId order fails the
  // build instead of making Info return the wrong record.
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kCatalogue[i].Id) != i) return false;
  }
  return true;
}
// Info indexes kCatalogue directly by the enum value, which is correct only while this check
// holds.
static_assert(InMenuOrder(), "catalogue rows must follow DistributionId");

// Lowers ASCII A..Z only; every other byte passes unchanged, including UTF-8 lead and continuation
// bytes. For example, 'G' becomes 'g' and 0xC3 stays 0xC3.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal after lowering ASCII letters and the UTF-8 capitals of the Latin-1 letters
// (U+00C0..U+00DE but the multiplication sign: lead byte C3, second byte 80..9E, lowered
// by adding 20), enough for the menu captions ("Fréchet").
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Lengths are compared in bytes. A Latin-1 capital and its lowercase form both take two bytes in
  // UTF-8, so "FRÉCHET" and "Fréchet" are both 8 bytes long.
  if (a.size() != b.size()) return false;
  // True only for the byte right after a 0xC3 that both strings share, since any earlier mismatch
  // has already returned.
  bool after_c3 = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (after_c3) {
      // For example, É is C3 89 and é is C3 A9: 0x89 + 0x20 = 0xA9, so the two compare equal. 0x97
      // is skipped because C3 97 (×) and C3 B7 (÷) are not a case pair.
      if (x >= 0x80 && x <= 0x9E && x != 0x97) x = static_cast<unsigned char>(x + 0x20);
      if (y >= 0x80 && y <= 0x9E && y != 0x97) y = static_cast<unsigned char>(y + 0x20);
    } else {
      // Outside a C3 pair only ASCII letters change, so a lead byte other than 0xC3, and its
      // continuation bytes, must match exactly.
      x = static_cast<unsigned char>(Lower(static_cast<char>(x)));
      y = static_cast<unsigned char>(Lower(static_cast<char>(y)));
    }
    // Both bytes are compared after lowering, so a difference in case matches, but any other
    // difference ends the comparison with false.
    if (x != y) return false;
    // The !after_c3 term stops a byte that directly follows a C3 from starting another pair, so
    // two 0xC3 bytes in a row count as one lead and its follower.
    after_c3 = x == 0xC3 && !after_c3;
  }
  // Every byte matched; two empty strings also compare equal.
  return true;
}

}  // namespace

// Returns the static table itself, so references and pointers into it stay valid for the whole
// run.
const std::array<DistributionInfo, kDistributionCount>& Catalogue() { return kCatalogue; }

// Has no bounds check: id must be one of the twenty enumerators, whose underlying value is the row
// index.
const DistributionInfo& Info(DistributionId id) { return kCatalogue[static_cast<std::size_t>(id)]; }

// Scans the twenty rows in menu order and returns the first whose stem matches without regard to
// case, for example "gev" gives the GEV row.
const DistributionInfo* FindByStem(std::string_view stem) {
  for (const DistributionInfo& info : kCatalogue) {
    if (EqualIgnoringCase(info.Stem, stem)) return &info;
  }
  // Unknown names and the empty string give nullptr, because no stem is empty.
  return nullptr;
}

// Each row is tested by Stem, then by MenuCaption, before the next row. So "weibull-iii" finds
// Weibull3 by caption and "WEIBULL3" by stem. ExplorerCaption is not consulted: "beta-1" finds
// nothing, while "BETA-I" finds Beta1.
const DistributionInfo* FindByName(std::string_view name) {
  for (const DistributionInfo& info : kCatalogue) {
    if (EqualIgnoringCase(info.Stem, name) || EqualIgnoringCase(info.MenuCaption, name)) return &info;
  }
  // No row matched by stem or caption.
  return nullptr;
}

}  // namespace kalvemir
