// Kalvemir - the current fit as functions of one value: its CDF, QF and density.
#include "app/fitted_distribution.h"
#include "fit/fit_settings.h"

#include <array>
#include <cstddef>

#include "app/workbench.h"
#include "stats/numerical_failure.h"

namespace kalvemir {

std::optional<DistributionId> CheckedDistribution(const Workbench& wb) {
  for (std::size_t d = 0; d < wb.commands.DistributionChecked.size(); ++d) {
    if (wb.commands.DistributionChecked[d]) return static_cast<DistributionId>(d);
  }
  return std::nullopt;
}

double EvaluateFitted(Workbench& wb, const DistributionInfo& info, DistributionFunction f, double x) {
  std::array<double, 4> p{};
  for (int k = 0; k < info.ParameterCount; ++k) {
    p[static_cast<std::size_t>(k)] = Value(wb.fit.Parameters, info.Parameters[static_cast<std::size_t>(k)]);
  }
  const auto write_back = [&] {
    for (int k = 0; k < info.ParameterCount; ++k) {
      Value(wb.fit.Parameters, info.Parameters[static_cast<std::size_t>(k)]) = p[static_cast<std::size_t>(k)];
    }
  };
  try {
    const double value = f(wb.context, x, p.data());
    write_back();
    return value;
  } catch (const NumericalFailure&) {
    write_back();
    throw;
  }
}

}  // namespace kalvemir
