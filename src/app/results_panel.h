// Kalvemir - the results panel: text and warning colour of every result box.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kalvemir {

// The twelve statistic rows of the panel, top to bottom.
enum class StatisticRow {
  Mean, StdDev, Variance, Skewness, Kurtosis, Median, Quartile1, Quartile3, Centile1, Centile99, Xmin, Xmax
};
inline constexpr int kStatisticRowCount = 12;

enum class ResultColumn { Calculated, Confidence, Fitted };

struct ResultCell {
  std::string Text;
  bool Amber = false;  // warning background; white otherwise
};

struct ParameterCell {
  std::string Label;   // the symbol caption, e.g. "m " (shown as a Greek letter)
  std::string Text;
  bool Visible = false;
  // The caption names a Greek letter ("a " is alpha, "d1 " delta-one); false for the
  // captions shown as written in italic serif ("f ", "k ", "q ", "Xmin", ...).
  bool Greek = false;
  // Amber background: a degrees-of-freedom parameter that ended at its guard limit.
  bool Amber = false;
};

// What the panel shows. The window renders it; commands write it; where a value is read
// back from a box, it is read back from the cell's text.
struct ResultsPanel {
  std::array<std::array<ResultCell, kStatisticRowCount>, 3> Cells;  // [column][row]
  ResultCell SampleSize;
  ResultCell Iterations;
  ResultCell Penalty;
  ResultCell Reliability;  // txtProbabilityCorrect
  std::array<ParameterCell, 4> Parameters;

  ResultCell& Cell(ResultColumn column, StatisticRow row) {
    return Cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  const ResultCell& Cell(ResultColumn column, StatisticRow row) const {
    return Cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  void ClearColumn(ResultColumn column) {
    for (ResultCell& cell : Cells[static_cast<std::size_t>(column)]) cell = ResultCell{};
  }
};

// Control names of the boxes, e.g. ("txtMean", "txtMeanConfidence", "txtMeanFitted").
std::string_view ResultBoxName(ResultColumn column, StatisticRow row);
// Row labels: "mean", "std devn", ...
std::string_view StatisticRowLabel(StatisticRow row);

}  // namespace kalvemir
