// Kalvemir - the current fit as functions of one value: its CDF, QF and density.
#pragma once

#include <optional>

#include "distributions/catalogue.h"

namespace kalvemir {

struct Workbench;

// The distribution whose Distribution menu item carries the check mark, if any.
std::optional<DistributionId> CheckedDistribution(const Workbench& wb);

// f(x) (a CDF, QF or density of the catalogue record) with the fit's parameter
// variables, which receive whatever the function adjusts (the gamma shape rounding, the
// generalised Pareto repair), also when it fails with NumericalFailure.
double EvaluateFitted(Workbench& wb, const DistributionInfo& info, DistributionFunction f, double x);

}  // namespace kalvemir
