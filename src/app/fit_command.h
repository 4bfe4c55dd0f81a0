// Kalvemir - the fit command: a Distribution menu item fits its distribution.
#pragma once

#include "distributions/catalogue.h"

namespace kalvemir {

struct Workbench;

// Refusals, clearing the previous fit, the parameter labels, the simplex fit, the
// expected bin counts, the chi-squared reliability and amber warnings, and the history
// row. Does nothing without statistics. While the search runs the host processes
// events once per iteration; a Quit confirmed meanwhile ends the fit cleanly.
void FitCommand(Workbench& wb, DistributionId id);

}  // namespace kalvemir
