// Kalvemir - the results history: the calculated row and up to 17 stored fits.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/results_panel.h"

namespace kalvemir {

inline constexpr int kHistoryRows = 17;

struct HistoryRow {
  std::string Distribution;  // history name, e.g. "normal"
  std::string Function;      // "CDF" or "QF"
  std::string PenaltyKind;   // "C-vM", "A-D" or "K-S"
  ResultCell Iterations;
  ResultCell Penalty;
  ResultCell Reliability;
  std::array<ResultCell, kStatisticRowCount> Fitted;
  bool DeleteTicked = false;
};

// The history window's content. It exists from the first statistics run until Clear,
// an EVA replacement or Quit discards it (Exists false); Close only hides it.
struct History {
  bool Exists = false;
  bool Visible = false;
  bool Row0LabelVisible = false;
  std::array<std::string, kStatisticRowCount> Row0;  // calculated values, as shown
  std::vector<HistoryRow> Rows;                      // occupied rows 1..m, m <= 17
};

}  // namespace kalvemir
