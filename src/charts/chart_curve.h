// Kalvemir - a function of one value that a chart plots (a fitted PDF, CDF or QF).
#pragma once

#include <functional>

namespace kalvemir {

// May throw NumericalFailure where the function cannot be evaluated.
using ChartFunction = std::function<double(double)>;

}  // namespace kalvemir
