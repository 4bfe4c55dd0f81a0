// Kalvemir - the explorer's set-up table and slider mapping.
#include "explorer/explorer_setup.h"

#include "stats/rounding.h"

namespace kalvemir {
namespace {

using Id = DistributionId;

// Fields in the struct's order: caption, face, parameter at the slider's minimum and maximum,
// slider minimum, starting position.
constexpr ExplorerRowSetup Greek(std::string_view caption, double low, double high, int min, int value) {
  return {caption, kGreekFont, low, high, min, value};
}
constexpr ExplorerRowSetup Roman(std::string_view caption, double low, double high, int min, int value) {
  return {caption, kRomanFont, low, high, min, value};
}
// Empty caption and zero range; it fills only the rows past RowCount, which the window hides.
constexpr ExplorerRowSetup kUnused{};

// In DistributionId (menu) order, so that SetupOf can index it.
constexpr std::array<ExplorerSetup, kDistributionCount> kSetups = {{
    {Id::AsymmetricLaplace, 3,
     {Greek("a ", -2, 2, 0, 50), Greek("b ", 1, 3, 0, 50), Greek("d ", 0.4, 2, 20, 50), kUnused}, -8, 8, 0.5},
    {Id::Beta1, 2, {Greek("d1 ", 0.75, 3.25, 0, 50), Greek("d2 ", 0.75, 3.25, 0, 50), kUnused, kUnused}, 0, 1, 3},
    {Id::Burr12, 4,
     {Greek("a ", 0, 5, 0, 50), Greek("b ", 2, 4, 0, 50), Greek("d1 ", 0, 4, 0, 50), Greek("d2 ", 1.5, 9.5, 0, 75)},
     0, 15, 1.5},
    {Id::ChiSquared, 3, {Greek("a ", 0, 5, 0, 0), Greek("b ", 0.5, 1.5, 0, 0), Roman("f ", 1, 5, 0, 25), kUnused},
     0, 20, 1},
    {Id::Exponential, 2, {Greek("a ", 0, 3, 0, 0), Greek("b ", 1, 3, 0, 0), kUnused, kUnused}, 0, 5, 1},
    {Id::Fisher, 4,
     {Greek("a ", 0, 2, 0, 0), Greek("b ", 0.5, 1.5, 0, 50), Roman("f1 ", 2, 50, 4, 10), Roman("f2 ", 2, 50, 4, 10)},
     0, 3, 1.5},
    {Id::Frechet, 3, {Greek("a ", 0, 5, 0, 0), Greek("b ", 1, 2.5, 0, 0), Greek("d ", 0, 8, 10, 75), kUnused},
     0, 10, 3},
    {Id::Logistic, 2, {Greek("m ", -5, 5, 0, 50), Greek("b ", 0.5, 2.5, 0, 50), kUnused, kUnused}, -5, 5, 0.5},
    {Id::Gamma, 2, {Greek("b ", 0.5, 1, 0, 0), Roman("k ", 1, 5, 0, 0), kUnused, kUnused}, 0, 5, 2},
    {Id::GEV, 3, {Greek("a ", -3, 3, 0, 50), Greek("b ", 1, 3, 0, 50), Greek("d ", -1, 2, 0, 50), kUnused},
     -5, 5, 1},
    {Id::GeneralisedPareto, 3,
     {Greek("a ", 0, 2, 0, 0), Greek("b ", 1, 2.5, 0, 0), Greek("d ", 0, 2, 0, 25), kUnused}, 0, 3, 1},
    {Id::Hosking, 4,
     {Greek("a ", -2, 2, 0, 50), Greek("b ", 0.5, 1, 0, 50), Greek("d1 ", -0.99, 0.99, 0, 50),
      Greek("d2 ", -0.99, 0.99, 0, 50)},
     -4, 4, 1.2},
    {Id::Lognormal, 2, {Greek("a ", 1, 2, 0, 50), Greek("b ", 0.4, 1, 0, 50), kUnused, kUnused}, 0, 10, 0.4},
    {Id::Normal, 2, {Greek("m ", -5, 5, 0, 50), Greek("s ", 1, 3, 0, 50), kUnused, kUnused}, -5, 5, 0.4},
    {Id::Paralogistic, 3,
     {Greek("a ", 0, 2, 0, 0), Greek("b ", 0.5, 2.5, 0, 0), Greek("d ", 0.5, 4, 10, 100), kUnused}, 0, 3, 4},
    {Id::Pareto3, 3,
     {Greek("a ", 0, 1.5, 0, 0), Greek("b ", 0.5, 2, 0, 50), Greek("d ", 0.8, 8, 10, 100), kUnused}, 0, 3, 4},
    {Id::Qexponential, 2, {Roman("q ", 0, 2, 0, 50), Greek("l ", 0.5, 10, 5, 10), kUnused, kUnused}, 0, 3, 1},
    {Id::Triangular, 3,
     {Roman("Xmin", 0.1, 0.3, 0, 50), Roman("Xmode", 0.301, 0.699, 0, 50), Roman("Xmax", 0.7, 0.9, 0, 50), kUnused},
     0, 1, 5},
    {Id::Uniform, 2, {Roman("Xmin", 0.1, 0.4, 0, 50), Roman("Xmax", 0.6, 0.9, 0, 50), kUnused, kUnused}, 0, 1, 5},
    {Id::Weibull3, 3, {Greek("a ", 0, 2, 0, 0), Greek("b ", 0.5, 2.5, 0, 0), Greek("d ", 0.5, 10, 5, 50), kUnused},
     0, 2, 8},
}};

// Checked at compile time: entry i must carry the id whose value is i, so SetupOf can index
// directly.
constexpr bool InMenuOrder() {
  for (std::size_t i = 0; i < kSetups.size(); ++i) {
    if (static_cast<std::size_t>(kSetups[i].Id) != i) return false;
  }
  return true;
}
static_assert(InMenuOrder(), "the set-up table is indexed by DistributionId");

// Differs from kSetups only in where Logistic sits: here after Hosking, there between Frechet and
// Gamma.
constexpr std::array<DistributionId, kDistributionCount> kOptionOrder = {
    Id::AsymmetricLaplace, Id::Beta1,   Id::Burr12,  Id::ChiSquared, Id::Exponential,
    Id::Fisher,            Id::Frechet, Id::Gamma,   Id::GEV,        Id::GeneralisedPareto,
    Id::Hosking,           Id::Logistic, Id::Lognormal, Id::Normal,  Id::Paralogistic,
    Id::Pareto3,           Id::Qexponential, Id::Triangular, Id::Uniform, Id::Weibull3,
};

}  // namespace

const std::array<DistributionId, kDistributionCount>& ExplorerOptionOrder() { return kOptionOrder; }

// Direct index, valid by the static_assert for every listed id; no range check is made.
const ExplorerSetup& SetupOf(DistributionId id) { return kSetups[static_cast<std::size_t>(id)]; }

// Example, the asymmetric Laplace d row: low 0.4, high 2, min 20, max 100, value 50 gives 0.4 +
// 1.6 * 30 / 80 = 1. Every row in kSetups has SliderMin below kSliderMax, so max - min is never 0
// for them.
double SliderParameter(double low, double high, int min, int max, int value) {
  // Evaluated left to right: low + ((high - low) * (value - min)) / (max - min).
  return RoundToThreeFigures(low + (high - low) * (value - min) / (max - min));
}

// Every slider's maximum is kSliderMax, so only the row's own minimum varies.
double SliderParameter(const ExplorerRowSetup& row, int value) {
  return SliderParameter(row.Low, row.High, row.SliderMin, kSliderMax, value);
}

}  // namespace kalvemir
