// Kalvemir - the descriptive statistics of the working data.
#pragma once

namespace kalvemir {

struct Workbench;

// Sorts Data, computes the moments, centiles, histogram bins, empirical levels,
// resolution and kernel width factor, writes the calculated column and history row 0,
// and warns about identical, discrete or small-range data. Requires SampleSize >= 4.
// Statistics are available afterwards only for Complete.
enum class StatisticsOutcome {
  Complete,
  AllIdentical,  // "All values identical!": the calculated column is emptied
  Failed,        // a numerical failure part-way: the column keeps what was written
};
StatisticsOutcome BasicStatistics(Workbench& wb);

}  // namespace kalvemir
