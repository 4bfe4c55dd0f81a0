// Kalvemir - the P-P plot and the two Q-Q plots.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/statistics.h"
#include "charts/canvas.h"
#include "charts/chart_curve.h"

namespace kalvemir {

// For each sorted value the point (W i / n, H (1 - F(SortedData(i)))), blue circles one
// pixel wide, then the red diagonal from the bottom-left to the top-right corner, two
// pixels wide. A failed CDF ends the plot with NumericalFailure.
void DrawPPplot(Canvas& canvas, const Statistics& stats, const ChartFunction& cdf);

struct QQDataCounts {
  int Above = 0;  // predicted value above the top edge
  int Below = 0;  // below the bottom edge
  int Drawn = 0;
  bool Stopped = false;  // after_point asked to stop
};

// The Q-Q data points for k = 1..n - 1: x from SortedData(k), y from QF(k / n), both on
// the axis BinStart..BinEnd; points above or below the canvas are counted, the others
// drawn as blue circles one pixel wide, each followed by after_point (a repaint), which
// returns false to stop at once. Sets the line style solid. A failed QF ends the plot
// with NumericalFailure.
QQDataCounts DrawQQdataPoints(Canvas& canvas, const Statistics& stats, const ChartFunction& qf,
                              const std::function<bool()>& after_point);

// "12 points below range", "1 point above range".
std::string PointsOutsideCaption(int count, bool above);

// The ends of the interquartile line in data coordinates.
struct DataPoint {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const DataPoint&, const DataPoint&) = default;
};
struct DataSegment {
  DataPoint Left;
  DataPoint Right;
};
// The line through (Q1, Q1f) and (Q3, Q3f), ended where it leaves the square
// low..high: at x = low when y(low) is inside, else at y = low where x(low) is inside
// (or the mixed point (x(low), y(low)) when neither is); likewise at x = high or
// y = high. None when Q3f = Q1f, when Q3 = Q1, or when the arithmetic fails.
std::optional<DataSegment> InterquartileLineEnds(double q1, double q3, double q1f, double q3f, double low, double high);

// QF(0.25) and QF(0.75), then the line above drawn red, two pixels wide.
void DrawInterquartileLine(Canvas& canvas, const Statistics& stats, const ChartFunction& qf);

// The five centile guide lines: probability, line style and the name in the message.
struct GuideLine {
  double Probability;
  LineStyle Style;
  const char* Name;
};
inline constexpr std::array<GuideLine, 5> kGuideLines{{{0.01, LineStyle::Dotted, "first centile"},
                                                      {0.25, LineStyle::Dotted, "first quartile"},
                                                      {0.5, LineStyle::Solid, "median"},
                                                      {0.75, LineStyle::Dotted, "third quartile"},
                                                      {0.99, LineStyle::Dotted, "99th centile"}}};

// The fitted against the observed centiles 1..99 as green circles (points off the
// vertical range skipped), then for each guide line the two green lines from the bottom
// and the left edge to its point when strictly inside, or the message "Predicted NAME
// out of plot range" through show_message, row after row. A failed QF ends the plot
// with NumericalFailure.
void DrawQQcentiles(Canvas& canvas, const Statistics& stats, const ChartFunction& qf,
                    const std::function<void(const std::string&)>& show_message);

}  // namespace kalvemir
