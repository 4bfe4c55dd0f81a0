// Kalvemir - how the charts turn data values into canvas twips.
#include "charts/chart_geometry.h"

#include <cmath>

namespace kalvemir {
namespace {

// An infinity from arithmetic beyond the double range becomes a finite value far outside
// every canvas, on the same side; a comparison with the canvas edges stays right.
double Far(double v) {
  if (std::isnan(v)) return 1e300;
  if (v > 1e300) return 1e300;
  if (v < -1e300) return -1e300;
  return v;
}

}  // namespace

bool UsableRange(double low, double high) {
  return std::isfinite(low) && std::isfinite(high) && high > low && std::isfinite(high - low);
}

bool UsableBins(const Statistics& stats) {
  return stats.Available && stats.BinCount > 0 && UsableRange(stats.BinStart, stats.BinEnd);
}

double ToCanvasX(double x, double low, double high, double width) { return Far(width * (x - low) / (high - low)); }

double ToCanvasY(double y, double low, double high, double height) {
  return Far(height * (1.0 - (y - low) / (high - low)));
}

double ToCanvasYFromZero(double y, double top, double height) { return Far(height * (1.0 - y / top)); }

}  // namespace kalvemir
