// The explorer's set-up table: the rows, fonts, slider positions and values shown, and
// the canvas ranges of every distribution; the slider mapping.
#include "explorer/explorer_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/number_text.h"

namespace kalvemir {
namespace {

using Id = DistributionId;

// Captions are compared as exact strings, trailing spaces included; x_min, x_max and y_max are the
// canvas ranges the setup must report.
struct SetupCase {
  Id id;
  std::vector<std::string> captions;
  std::vector<std::string> shown;  // the values the boxes show at set-up
  double x_min;
  double x_max;
  double y_max;
};

// The values shown are the mapping evaluated by hand: Frechet d = 8 (75 - 10) / 90 =
// 5.777... rounded to 5.78; Fisher f1 = 2 + 48 (10 - 4) / 96 = 5; Burr-XII d2 = 1.5 +
// 8 x 0.75 = 7.5; q-exponential l = 0.5 + 9.5 (10 - 5) / 95 = 1.
const std::vector<SetupCase> kSetups = {
    {Id::AsymmetricLaplace, {"a ", "b ", "d "}, {"0", "2", "1"}, -8, 8, 0.5},
    {Id::Beta1, {"d1 ", "d2 "}, {"2", "2"}, 0, 1, 3},
    {Id::Burr12, {"a ", "b ", "d1 ", "d2 "}, {"2.5", "3", "2", "7.5"}, 0, 15, 1.5},
    {Id::ChiSquared, {"a ", "b ", "f "}, {"0", "0.5", "2"}, 0, 20, 1},
    {Id::Exponential, {"a ", "b "}, {"0", "1"}, 0, 5, 1},
    {Id::Fisher, {"a ", "b ", "f1 ", "f2 "}, {"0", "1", "5", "5"}, 0, 3, 1.5},
    {Id::Frechet, {"a ", "b ", "d "}, {"0", "1", "5.78"}, 0, 10, 3},
    {Id::Gamma, {"b ", "k "}, {"0.5", "1"}, 0, 5, 2},
    {Id::GEV, {"a ", "b ", "d "}, {"0", "2", "0.5"}, -5, 5, 1},
    {Id::GeneralisedPareto, {"a ", "b ", "d "}, {"0", "1", "0.5"}, 0, 3, 1},
    {Id::Hosking, {"a ", "b ", "d1 ", "d2 "}, {"0", "0.75", "0", "0"}, -4, 4, 1.2},
    {Id::Logistic, {"m ", "b "}, {"0", "1.5"}, -5, 5, 0.5},
    {Id::Lognormal, {"a ", "b "}, {"1.5", "0.7"}, 0, 10, 0.4},
    {Id::Normal, {"m ", "s "}, {"0", "2"}, -5, 5, 0.4},
    {Id::Paralogistic, {"a ", "b ", "d "}, {"0", "0.5", "4"}, 0, 3, 4},
    {Id::Pareto3, {"a ", "b ", "d "}, {"0", "1.25", "8"}, 0, 3, 4},
    {Id::Qexponential, {"q ", "l "}, {"1", "1"}, 0, 3, 1},
    {Id::Triangular, {"Xmin", "Xmode", "Xmax"}, {"0.2", "0.5", "0.8"}, 0, 1, 5},
    {Id::Uniform, {"Xmin", "Xmax"}, {"0.25", "0.75"}, 0, 1, 5},
    {Id::Weibull3, {"a ", "b ", "d "}, {"0", "0.5", "5"}, 0, 2, 8},
};

// Exact match against this list decides the expected font: these captions expect kRomanFont and
// every other caption kGreekFont, so "f" without its space would not count.
bool Roman(const std::string& caption) {
  for (const char* roman : {"f ", "f1 ", "f2 ", "k ", "q ", "Xmin", "Xmode", "Xmax"}) {
    if (caption == roman) return true;
  }
  return false;
}

// The size assertion ties the table to kDistributionCount, and each entry is looked up by its own
// Id through SetupOf, so the table's order does not matter.
TEST(ExplorerSetupTest, EveryDistributionStartsWithItsRowsValuesAndRanges) {
  ASSERT_EQ(kSetups.size(), static_cast<std::size_t>(kDistributionCount));
  for (const SetupCase& c : kSetups) {
    const ExplorerSetup& setup = SetupOf(c.id);
    const std::string name(Info(c.id).Stem);
    EXPECT_EQ(setup.Id, c.id);
    // Asserted rather than expected so that the loop never indexes c.captions or c.shown past
    // their ends.
    ASSERT_EQ(setup.RowCount, static_cast<int>(c.captions.size())) << name;
    for (int i = 0; i < setup.RowCount; ++i) {
      const ExplorerRowSetup& row = setup.Rows[static_cast<std::size_t>(i)];
      const std::size_t k = static_cast<std::size_t>(i);
      EXPECT_EQ(row.Caption, c.captions[k]) << name << " row " << i;
      EXPECT_EQ(row.Font, Roman(c.captions[k]) ? kRomanFont : kGreekFont) << name << " row " << i;
      // The shown text passes through both SliderParameter and NumberText, so a mismatch can come
      // from either the mapping or the formatting.
      EXPECT_EQ(NumberText(SliderParameter(row, row.SliderValue)), c.shown[k]) << name << " row " << i;
      EXPECT_GE(row.SliderValue, row.SliderMin);
      EXPECT_LE(row.SliderValue, kSliderMax);
      // The slider's ends give the row's low and high values.
      EXPECT_DOUBLE_EQ(SliderParameter(row, row.SliderMin), row.Low) << name;
      EXPECT_DOUBLE_EQ(SliderParameter(row, kSliderMax), row.High) << name;
    }
    EXPECT_EQ(setup.XaxisMin, c.x_min) << name;
    EXPECT_EQ(setup.XaxisMax, c.x_max) << name;
    EXPECT_EQ(setup.YaxisMax, c.y_max) << name;
  }
}

// The cases fit a linear map from the slider range [min, kSliderMax] onto [low, high], with
// kSliderMax at 100, rounded to three significant figures. For example, 0.301 + 0.398 x 37 / 100 =
// 0.44826 becomes 0.448. The GEV row gives -1 + 3 x 33 / 100, which rounds to -0.01. The next row
// keeps -0.0198, so the rounding counts significant figures rather than decimal places.
TEST(ExplorerSetupTest, SliderMappingRoundsToThreeFigures) {
  struct Case {
    double low, high;
    int min, value;
    double expected;
  };
  const Case cases[] = {
      {0.5, 10, 5, 5, 0.5},      // Weibull-III d at its leftmost position
      {0.5, 10, 5, 100, 10},     // and at its rightmost
      {0, 8, 10, 75, 5.78},      // 5.777...
      {0, 8, 10, 10, 0},         // Frechet d can reach 0
      {-1, 2, 0, 33, -0.01},     // GEV d next to 0: -1 + 0.99
      {-0.99, 0.99, 0, 49, -0.0198},
      {0.301, 0.699, 0, 37, 0.448},  // 0.44826 rounded
  };
  // This overload takes the bounds directly, while the first test's overload reads them from the
  // row.
  for (const Case& c : cases) {
    EXPECT_EQ(SliderParameter(c.low, c.high, c.min, kSliderMax, c.value), c.expected) << c.low << " " << c.value;
  }
}

// The expected captions run alphabetically without regard to case, so Burr-XII follows beta-1. The
// Fréchet literal is split after its escapes so that the "c" of "chet" is not read as another hex
// digit.
TEST(ExplorerSetupTest, OptionsRunAlphabeticallyDownTheWindow) {
  const std::vector<std::string> captions = {
      "asymmetric Laplace", "beta-1", "Burr-XII", "chi-squared", "exponential", "Fisher", "Fr\xC3\xA9" "chet",
      "gamma", "generalised extreme value", "generalised Pareto", "Hosking", "logistic", "lognormal", "normal",
      "paralogistic", "Pareto-III", "q-exponential", "triangular", "uniform", "Weibull-III"};
  const auto& order = ExplorerOptionOrder();
  ASSERT_EQ(order.size(), captions.size());
  // Comparing each position checks the order and the captions together.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(Info(order[i]).ExplorerCaption, captions[i]);
}

}  // namespace
}  // namespace kalvemir
