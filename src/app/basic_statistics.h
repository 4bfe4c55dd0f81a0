// Kalvemir - the descriptive statistics of the working data, shown.
#pragma once

#include "app/statistics.h"

namespace kalvemir {

struct Workbench;

// Computes the statistics of Data (ComputeDescriptiveStatistics) into wb.stats, then
// shows them: the sample size, the calculated column and history row 0 (as far as the
// computation got), the histogram, density kernel and EDF items, and the messages about
// identical, discrete or small-range data. Requires SampleSize >= 4. Statistics are
// available afterwards only for Complete; AllIdentical empties the calculated column;
// Failed leaves the column as far as it was written.
StatisticsOutcome BasicStatistics(Workbench& wb);

// The same with the statistics of Data already computed (ComputeDescriptiveStatistics):
// they become wb.stats and are shown as above. Paste computes them before it changes
// anything, so that statistics that fail load nothing.
StatisticsOutcome BasicStatistics(Workbench& wb, Statistics&& computed);

}  // namespace kalvemir
