// Kalvemir - the Bootstrap button opens and closes its pop-up frame.
#include "app/frame_commands.h"

#include "app/workbench.h"

namespace kalvemir {

void ToggleBootstrapFrame(Workbench& wb) {
  if (wb.frames.BootstrapVisible) {
    wb.frames.BootstrapVisible = false;
    return;
  }
  // The two frames share the space above the buttons: only one is open at a time.
  wb.frames.EvaVisible = false;
  wb.frames.BootstrapVisible = true;
}

}  // namespace kalvemir
