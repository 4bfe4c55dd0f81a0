// Kalvemir - sorting a sample into ascending order.
#pragma once

#include <vector>

namespace kalvemir {

// Sorts `values` into ascending order, with exactly the result of std::sort by `<`
// (equal values are the same bits, so no order among them can be told apart). Large
// samples go through a radix sort on the bit patterns, several times faster than a
// comparison sort for a pasted column; samples that hold a negative zero (whose order
// against a positive zero std::sort leaves open) or a NaN fall back to std::sort.
void SortValues(std::vector<double>& values);

}  // namespace kalvemir
