// Kalvemir - the descriptive statistics of the working data, shown.
#pragma once

#include "stats/descriptive_statistics.h"

namespace kalvemir {

struct Workbench;

// Computes the statistics of Data (ComputeDescriptiveStatistics) into wb.stats, then
// shows them: the sample size, the calculated column and history row 0 (as far as the
// computation got), the histogram, density kernel and EDF items, and the messages about
// identical, discrete or small-range data. Requires SampleSize >= 4. Statistics are
// available afterwards only for Complete; AllIdentical empties the calculated column;
// Failed leaves the column as far as it was written.
StatisticsOutcome BasicStatistics(Workbench& wb);

}  // namespace kalvemir
