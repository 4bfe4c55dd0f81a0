// Kalvemir - the current fit as functions of one value: its CDF, QF and density.
#include "app/fitted_distribution.h"
#include "fit/fit_settings.h"

#include <array>
#include <cstddef>

#include "app/fit_checks.h"
#include "app/workbench.h"

namespace kalvemir {

std::optional<DistributionId> CheckedDistribution(const Workbench& wb) {
  for (std::size_t d = 0; d < wb.commands.DistributionChecked.size(); ++d) {
    if (wb.commands.DistributionChecked[d]) return static_cast<DistributionId>(d);
  }
  return std::nullopt;
}

double EvaluateFitted(Workbench& wb, const DistributionInfo& info, DistributionFunction f, double x) {
  return EvaluateWith(info, f, wb.fit.Parameters, wb.context, x);
}

}  // namespace kalvemir
