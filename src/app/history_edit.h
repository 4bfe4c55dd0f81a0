// Kalvemir - what the user does in the history window: show, close, tick, delete.
#pragma once

namespace kalvemir {

struct History;
struct Workbench;

// The History menu item: shows the window (it exists once statistics were computed).
void ShowHistory(Workbench& wb);
// Close (and the window manager's close): hides the window; its rows stay.
void CloseHistory(Workbench& wb);
// Ticks or unticks the delete box of row `row` (1..17, occupied rows only).
void TickHistoryRow(Workbench& wb, int row, bool ticked);
// Delete is enabled while at least one row is ticked.
bool HistoryDeleteEnabled(const Workbench& wb);
bool HistoryDeleteEnabled(const History& history);
// Deletes the ticked rows; the others keep their order, amber marks included.
void DeleteTickedHistoryRows(Workbench& wb);

}  // namespace kalvemir
