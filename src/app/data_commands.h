// Kalvemir - Paste and Clear: the dataset enters and leaves the program.
#pragma once

namespace kalvemir {

struct Workbench;

// Reads the clipboard into the dataset, fills the grid, runs the statistics and enables
// the commands (see data_commands.cpp for the steps and messages).
void Paste(Workbench& wb);

// Asks, then empties the grid, the results panel, the charts and the history, and
// returns every command to the Empty state.
void Clear(Workbench& wb);

}  // namespace kalvemir
