// Kalvemir - storing a completed fit in the results history.
#pragma once

#include <string_view>

namespace kalvemir {

struct Workbench;

// Enables the PDF, CDF, P-P and Q-Q chart items, then stores the fit in the first free
// history row: the name, the checked function ("CDF", "QF") and penalty ("C-vM", "A-D",
// "K-S"), and the texts and colours of the iterations, penalty, reliability and twelve
// fitted boxes. A row with the same name, function and penalty already stored: nothing
// is stored, silently. The 17th row shows "History now full"; with all 17 rows taken,
// "History full" / "Case not saved" and nothing is stored.
void UpdateHistory(Workbench& wb, std::string_view name);

}  // namespace kalvemir
