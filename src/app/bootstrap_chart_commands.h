// Kalvemir - the Chart > bootstrap menu: the scatter charts of the last bootstrap run.
#pragma once

namespace kalvemir {

struct Workbench;

// Variance against mean, and 1st against 99th centile: the trial points of the last
// completed run, their confidence ellipse at the level the confidence box holds now, the
// green marker at the calculated values and, when a fit exists and both fitted boxes
// hold values, the red marker at the fitted ones; ranges from all of these with a margin.
// Values are read from the boxes' texts, so with the rounding shown. Nothing is drawn
// without statistics or before a run completed; no message is ever shown.
void VarMeanChart(Workbench& wb);
void CentilesChart(Workbench& wb);

// Kurtosis against skewness, drawn the same way on whole twips, and with the fitted marker
// the feasible region of the checked distribution, its shape read from its parameter box.
void KurtSkewChart(Workbench& wb);

}  // namespace kalvemir
