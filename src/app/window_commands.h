// Kalvemir - the main window's own commands: start-up, enable/disable, Refresh, Quit,
// the grid scroll bar and the pointer-leave handlers.
#pragma once

namespace kalvemir {

struct Workbench;

// The window's Load: constants and the Empty state.
void StartUp(Workbench& wb);

// Enable or disable the Chart, Function, Penalty and Distribution menus, the two
// bandwidth frames, the Bootstrap, EVA, Refresh and Clear buttons, and the bootstrap
// and EVA frames. Nothing else changes.
void EnableAll(Workbench& wb);
void DisableAll(Workbench& wb);

// Clear all charts: erase and hide the seven canvases and their companions.
void Refresh(Workbench& wb);

// Quit: asks for confirmation when a dataset is loaded. Returns true when the program
// is to end; a running computation then stops at its next event point.
bool Quit(Workbench& wb);

// Scroll the grid so that value number `position` is in the top box.
void ScrollGrid(Workbench& wb, int position);

// The pointer moved over the window background (all cross-hairs hidden) or over the
// results panel or a pop-up frame (the density, cumulative, P-P and Q-Q cross-hairs).
void PointerOverBackground(Workbench& wb);
void PointerOverPanelOrFrame(Workbench& wb);

}  // namespace kalvemir
