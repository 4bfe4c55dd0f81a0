// Kalvemir - the fit command: a Distribution menu item fits its distribution.
#include "app/fit_command.h"

#include "app/workbench.h"

namespace kalvemir {

// Placeholder until the fitting engine lands: a fit needs statistics and does nothing yet.
void FitCommand(Workbench& wb, DistributionId id) {
  (void)id;
  if (!wb.stats.Available) return;
}

}  // namespace kalvemir
