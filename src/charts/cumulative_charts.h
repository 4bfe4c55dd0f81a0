// Kalvemir - what the cumulative canvas shows: EDF points, cumulative kernel, fitted CDF.
#pragma once

#include "app/statistics.h"
#include "charts/canvas.h"
#include "charts/chart_curve.h"
#include "charts/kernel.h"

namespace kalvemir {

// The n points (W (SortedData(i) - BinStart) / (BinEnd - BinStart), H (1 - i / n)),
// blue circles of radius 30 twips, one pixel wide; the largest value on the top edge.
void DrawEdf(Canvas& canvas, const Statistics& stats);

// Moves the kernel segments to the cumulative curve y_i = H (1 - curve_i), x_i = i W / 100,
// and shows them.
void PlaceCumulativeKernelCurve(Canvas& canvas, const CurveValues& curve);

// The fitted CDF at the 101 cumulative abscissae, red, two pixels wide; a point that
// would lie below the previous one is raised to it, so the curve never comes down.
// A failed evaluation ends the curve with NumericalFailure.
void DrawCdfCurve(Canvas& canvas, const Statistics& stats, const ChartFunction& cdf);

}  // namespace kalvemir
