// Kalvemir - what the density canvas shows: histogram, kernel density, fitted PDF.
#pragma once

#include "app/statistics.h"
#include "charts/canvas.h"
#include "charts/chart_curve.h"
#include "charts/kernel.h"

namespace kalvemir {

// The histogram of the bins as a staircase of bar tops and risers, one pixel wide, with
// a hollow ring (circle of radius 30 twips, its inner disc of radius 15 twips in the
// background colour) at the centre of each bar top. No baseline and no outer edges.
// Draws nothing when the bins or the axis span nothing.
void DrawHistogram(Canvas& canvas, const Statistics& stats);

// Moves the kernel segments to the curve y_i = H (1 - density_i / DensityAxisTop),
// x_i = i W / 100, and shows them; segment i (1..100) joins points i - 1 and i.
// Leaves them as they are when the axis spans nothing.
void PlaceKernelCurve(Canvas& canvas, const CurveValues& densities, const Statistics& stats);

// The density curve of a fitted distribution at the 101 density abscissae, red, two
// pixels wide. A failed evaluation ends the curve with NumericalFailure.
void DrawDensityCurve(Canvas& canvas, const Statistics& stats, const ChartFunction& density);

}  // namespace kalvemir
