// Kalvemir - the Bootstrap and EVA buttons open and close their pop-up frames.
#pragma once

namespace kalvemir {

struct Workbench;

// Shows the bootstrap frame (hiding the EVA frame) when it is hidden, hides it otherwise.
void ToggleBootstrapFrame(Workbench& wb);

// Shows the EVA frame (hiding the bootstrap frame) when it is hidden, hides it otherwise.
void ToggleEvaFrame(Workbench& wb);

}  // namespace kalvemir
