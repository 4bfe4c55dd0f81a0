// Kalvemir - clearing the fitted and confidence columns.
#pragma once

namespace kalvemir {

struct Workbench;

// Empties the twelve fitted boxes, the parameter boxes and labels (hidden), the
// iterations, penalty and reliability boxes, all white.
void ClearFit(Workbench& wb);

// Removes the check mark from every distribution and disables the PDF, CDF, P-P and
// Q-Q chart items.
void ClearCheckedDistributions(Workbench& wb);

// Empties the confidence column.
void ClearBootstrap(Workbench& wb);

}  // namespace kalvemir
