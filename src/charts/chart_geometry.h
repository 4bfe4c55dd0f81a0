// Kalvemir - how the charts turn data values into canvas twips.
#pragma once

#include "app/statistics.h"

namespace kalvemir {

// True when the range is a usable axis: finite ends and a positive finite span. A chart
// on an axis that spans nothing draws nothing.
bool UsableRange(double low, double high);
// The histogram's horizontal axis BinStart..BinEnd is usable.
bool UsableBins(const Statistics& stats);

// W (x - low) / (high - low): the canvas abscissa of x on an axis from low (left edge)
// to high (right edge). Beyond the double range the result is +-1e300 (far outside).
double ToCanvasX(double x, double low, double high, double width);
// H (1 - (y - low) / (high - low)): the canvas ordinate of y on an axis from low
// (bottom edge) to high (top edge). Beyond the double range: +-1e300.
double ToCanvasY(double y, double low, double high, double height);
// H (1 - y / top): the ordinate on an axis from 0 to top, as the density and cumulative
// charts write it.
double ToCanvasYFromZero(double y, double top, double height);

}  // namespace kalvemir
