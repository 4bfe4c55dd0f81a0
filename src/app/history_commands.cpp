// Kalvemir - storing a completed fit in the results history.
#include "app/history_commands.h"

#include <string>

#include "app/fit_menus.h"
#include "app/host.h"
#include "app/workbench.h"

namespace kalvemir {
void UpdateHistory(Workbench& wb, std::string_view name) {
  // The state change comes first, so the chart items are enabled even when the row is a duplicate
  // or the history is full.
  EnterState(wb.commands, WindowState::Fitted);

  const std::string function = FunctionCaption(CheckedFunction(wb));
  const std::string penalty = PenaltyCaption(CheckedPenalty(wb));
  std::vector<HistoryRow>& rows = wb.history.Rows;
  for (const HistoryRow& row : rows) {
    // A duplicate keeps the earlier row unchanged.
    if (row.Distribution == name && row.Function == function && row.PenaltyKind == penalty) return;
  }
  if (rows.size() >= static_cast<std::size_t>(kHistoryRows)) {
    wb.host.ShowInformation("History full\nCase not saved");
    return;
  }

  HistoryRow row;
  row.Distribution = std::string(name);
  row.Function = function;
  row.PenaltyKind = penalty;
  // Copies text and amber from the panel, so it must run after the reliability and marks are
  // shown.
  row.Iterations = wb.panel.Iterations;
  row.Penalty = wb.panel.Penalty;
  row.Reliability = wb.panel.Reliability;
  for (int r = 0; r < kStatisticRowCount; ++r) {
    row.Fitted[static_cast<std::size_t>(r)] = wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r));
  }
  row.DeleteTicked = false;
  rows.push_back(std::move(row));
  // Shown only when this push fills the last free row.
  if (rows.size() == static_cast<std::size_t>(kHistoryRows)) wb.host.ShowInformation("History now full");
}

}  // namespace kalvemir
