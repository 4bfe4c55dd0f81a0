// Kalvemir - what the user does in the history window: show, close, tick, delete.
#include "app/history_edit.h"

#include <array>

#include "app/workbench.h"

namespace kalvemir {

void ShowHistory(Workbench& wb) {
  if (wb.history.Exists) wb.history.Visible = true;
}

void CloseHistory(Workbench& wb) { wb.history.Visible = false; }

void TickHistoryRow(Workbench& wb, int row, bool ticked) {
  if (row < 1 || row > static_cast<int>(wb.history.Rows.size())) return;
  wb.history.Rows[static_cast<std::size_t>(row - 1)].DeleteTicked = ticked;
}

bool HistoryDeleteEnabled(const Workbench& wb) { return HistoryDeleteEnabled(wb.history); }

bool HistoryDeleteEnabled(const History& history) {
  for (const HistoryRow& row : history.Rows) {
    if (row.DeleteTicked) return true;
  }
  return false;
}

void DeleteTickedHistoryRows(Workbench& wb) {
  std::vector<HistoryRow>& rows = wb.history.Rows;
  const int occupied = static_cast<int>(rows.size());
  int ticked = 0;
  for (const HistoryRow& row : rows) ticked += row.DeleteTicked ? 1 : 0;

  // The window's seventeen rows, unoccupied ones empty. Each pass moves the rows below
  // every ticked row up by one; a ticked last row is dropped by the truncation below.
  std::array<HistoryRow, kHistoryRows> table{};
  for (int i = 0; i < occupied; ++i) table[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i)];
  for (int pass = 0; pass < ticked; ++pass) {
    for (int r = 2; r <= kHistoryRows; ++r) {
      if (!table[static_cast<std::size_t>(r - 2)].DeleteTicked) continue;
      for (int k = r; k <= kHistoryRows; ++k) table[static_cast<std::size_t>(k - 2)] = table[static_cast<std::size_t>(k - 1)];
    }
  }
  rows.assign(table.begin(), table.begin() + (occupied - ticked));
  for (HistoryRow& row : rows) row.DeleteTicked = false;
}

}  // namespace kalvemir
