// Kalvemir - the main window's state, without a window: what every command works on.
#include "app/workbench.h"

#include "app/host.h"

namespace kalvemir {

Workbench::Workbench(Host& h) : host(h), commands(CommandStates::AtStartUp()) { context.Messages = &host; }

}  // namespace kalvemir
