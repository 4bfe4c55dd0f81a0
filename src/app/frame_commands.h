// Kalvemir - the Bootstrap button opens and closes its pop-up frame (the EVA button's
// command is in eva_commands).
#pragma once

namespace kalvemir {

struct Workbench;

// Shows the bootstrap frame (hiding the EVA frame) when it is hidden, hides it otherwise.
void ToggleBootstrapFrame(Workbench& wb);

}  // namespace kalvemir
