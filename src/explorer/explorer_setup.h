// Kalvemir - what the explorer sets up for each distribution: its parameter rows with
// their sliders, and the ranges of its canvas.
#pragma once

#include <array>
#include <string_view>

#include "distributions/catalogue.h"

namespace kalvemir {

// The two faces of the row labels: in the Greek face a Latin letter stands for its Greek
// counterpart ("a " is alpha); the Roman face shows the caption as it is.
inline constexpr std::string_view kGreekFont = "Symbol";
inline constexpr std::string_view kRomanFont = "Times New Roman";

// Every slider runs up to this position; some start above 0.
inline constexpr int kSliderMax = 100;
inline constexpr int kExplorerRows = 4;

// One parameter row: label, slider and value box.
struct ExplorerRowSetup {
  std::string_view Caption;  // "a ", "d1 ", "Xmode": every caption but Xmin, Xmode, Xmax ends with a blank
  std::string_view Font;     // kGreekFont or kRomanFont
  double Low = 0.0;          // the parameter at the slider's Min
  double High = 0.0;         // the parameter at the slider's Max
  int SliderMin = 0;
  int SliderValue = 0;       // the position at set-up
};

struct ExplorerSetup {
  DistributionId Id;
  int RowCount;  // 2, 3 or 4: the rows after it are hidden
  std::array<ExplorerRowSetup, kExplorerRows> Rows;
  double XaxisMin;  // the horizontal range of the canvas
  double XaxisMax;
  double YaxisMax;  // the top of the vertical axis, which starts at 0
};

// The twenty option buttons from the top of the window down (alphabetical by caption,
// not the Distribution menu's order).
const std::array<DistributionId, kDistributionCount>& ExplorerOptionOrder();

// The set-up of one distribution.
const ExplorerSetup& SetupOf(DistributionId id);

// The parameter a slider stands for: low + (high - low) (value - min) / (max - min),
// rounded to three significant figures, as the value box shows it.
double SliderParameter(double low, double high, int min, int max, int value);
double SliderParameter(const ExplorerRowSetup& row, int value);

}  // namespace kalvemir
