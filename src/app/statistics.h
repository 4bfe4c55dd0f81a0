// Kalvemir - the descriptive statistics and histogram bins of the working data.
#pragma once

#include "stats/descriptive_statistics.h"

namespace kalvemir {

// The window's statistics variables (SortedData, Mean, ..., BinCounts, EmpiricalCdf):
// the last computation of the working data, and whether it may be used.
struct Statistics : DescriptiveStatistics {
  // False until a complete run of the statistics, and after "All values identical!" or
  // a numerical failure: commands that need statistics then do nothing.
  bool Available = false;
};

}  // namespace kalvemir
