// Kalvemir - the fit command: a Distribution menu item fits its distribution.
#pragma once

#include "app/fit_checks.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"

namespace kalvemir {

struct Workbench;

// Refusals, clearing the previous fit, the parameter labels, the simplex fit, the
// expected bin counts, the chi-squared reliability and amber warnings, and the history
// row. Does nothing without statistics. While the search runs the host processes
// events once per iteration; a Quit confirmed meanwhile ends the fit cleanly.
void FitCommand(Workbench& wb, DistributionId id);

// The checks after a fit: ChiSquared over the bins with a positive expected count and
// the reliability from the chi-squared CDF ("n/a" below 0.01 %; "n/a" without the sum or
// the CDF when a bin holds values the fit gives no expected count, and without the CDF
// when the degrees of freedom are below 1 or above 282; "n/a" when `expected_counts_valid`
// is false or the calculation fails; amber below 5 %), then the amber marks of a fitted 1st or
// 99th centile more than 5 % of the data range from the calculated one and of fitted
// bounds that exclude the smallest or largest value. Reads wb.fit.BinExpected and
// wb.fit.DegreesOfFreedom and the texts of the panel.
void HighlightProblems(Workbench& wb, bool expected_counts_valid = true);

// The statistics a fit of the current data searches on and is checked against; the
// spans and texts point into the Workbench.
FitData SearchData(const Workbench& wb);
FitCheckSample CheckSample(const Workbench& wb);

}  // namespace kalvemir
