// Kalvemir - the P-P plot and the two Q-Q plots.
#include "charts/probability_plots.h"

#include <cmath>
#include <cstddef>

#include "charts/chart_canvases.h"
#include "charts/chart_geometry.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// Both axes of a Q-Q plot use the bin range, so the line y = x runs from the bottom-left corner to
// the top-right.
CanvasPoint QQPoint(const Canvas& canvas, const Statistics& stats, double x, double y) {
  return {ToCanvasX(x, stats.BinStart, stats.BinEnd, canvas.Width()),
          ToCanvasY(y, stats.BinStart, stats.BinEnd, canvas.Height())};
}

bool Inside(double v, double low, double high) { return low <= v && v <= high; }

}  // namespace

// No UsableBins check is needed because x depends only on rank. For example, n 4 on W 5280 puts
// points at x 1320, 2640, 3960 and 5280; y is the fitted CDF at the i-th smallest value. A
// throwing cdf ends the plot before the diagonal.
void DrawPPplot(Canvas& canvas, const Statistics& stats, const ChartFunction& cdf) {
  const double w = canvas.Width();
  const double h = canvas.Height();
  const std::size_t n = stats.SortedData.size();
  if (n == 0) return;
  canvas.SetLineWidth(1);
  for (std::size_t i = 1; i <= n; ++i) {
    const CanvasPoint point{w * static_cast<double>(i) / static_cast<double>(n),
                            ToCanvasYFromZero(cdf(stats.SortedData[i - 1]), 1.0, h)};
    canvas.Circle(point, kPointRadius, kDataColour);
  }
  canvas.SetLineWidth(2);
  canvas.Line({0.0, h}, {w, 0.0}, kFittedColour);
}

// The pen is reset before the range check, so even an unusable range leaves a solid one-pixel
// state. Only k = 1..n - 1 are plotted, so probability k / n stays below 1. A point is counted
// Above when its y is less than 0 and Below when it is more than H; only vertical position is
// tested. after_point runs only after a drawn point, and a false return sets Stopped.
QQDataCounts DrawQQdataPoints(Canvas& canvas, const Statistics& stats, const ChartFunction& qf,
                              const std::function<bool()>& after_point) {
  QQDataCounts counts;
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetLineWidth(1);
  if (!UsableBins(stats)) return counts;
  const double h = canvas.Height();
  const int n = static_cast<int>(stats.SortedData.size());
  for (int k = 1; k <= n - 1; ++k) {
    const double q = qf(static_cast<double>(k) / n);
    const CanvasPoint point = QQPoint(canvas, stats, stats.SortedData[static_cast<std::size_t>(k - 1)], q);
    if (point.Y < 0.0) {
      ++counts.Above;
    } else if (point.Y > h) {
      ++counts.Below;
    } else {
      canvas.Circle(point, kPointRadius, kDataColour);
      ++counts.Drawn;
      if (after_point && !after_point()) {
        counts.Stopped = true;
        return counts;
      }
    }
  }
  return counts;
}

// For example, (1, true) gives "1 point above range" and (3, false) gives "3 points below range".
std::string PointsOutsideCaption(int count, bool above) {
  std::string caption = std::to_string(count) + (count == 1 ? " point " : " points ");
  return caption + (above ? "above range" : "below range");
}

// The line through (q1, q1f) and (q3, q3f) is cut to the square [low, high] on both axes. Each end
// keeps the line's y at that edge when it is inside; otherwise the left end tries the crossing
// with y = low and the right end the crossing with y = high. For example, q1 1, q3 3, q1f 2, q3f 4
// on 0..5 gives slope 1, the left end (0, 1) and the right end (4, 5).
std::optional<DataSegment> InterquartileLineEnds(double q1, double q3, double q1f, double q3f, double low, double high) {
  if (q3f == q1f || q3 == q1) return std::nullopt;
  try {
    const double slope = Div(Sub(q3f, q1f), Sub(q3, q1));
    const auto y_at = [&](double x) { return Add(q1f, Mul(slope, Sub(x, q1))); };
    const auto x_at = [&](double y) { return Add(q1, Div(Sub(y, q1f), slope)); };
    DataSegment line;
    const double y_left = y_at(low);
    if (Inside(y_left, low, high)) {
      line.Left = {low, y_left};
    } else {
      const double x_left = x_at(low);  // where the line meets the bottom of the range
      line.Left = Inside(x_left, low, high) ? DataPoint{x_left, low} : DataPoint{x_left, y_left};
    }
    const double y_right = y_at(high);
    if (Inside(y_right, low, high)) {
      line.Right = {high, y_right};
    } else {
      const double x_right = x_at(high);  // where the line meets the top of the range
      line.Right = Inside(x_right, low, high) ? DataPoint{x_right, high} : DataPoint{x_right, y_right};
    }
    return line;
  } catch (const NumericalFailure&) {
    return std::nullopt;
  }
}

void DrawInterquartileLine(Canvas& canvas, const Statistics& stats, const ChartFunction& qf) {
  // qf is evaluated before the checks, so it can throw even when nothing would be drawn. Centiles
  // are indexed by centile number, which is why index 75 needs at least 76 entries.
  const double q1f = qf(0.25);
  const double q3f = qf(0.75);
  if (q3f == q1f || !UsableBins(stats) || stats.Centiles.size() < 76) return;
  const std::optional<DataSegment> line =
      InterquartileLineEnds(stats.Centiles[25], stats.Centiles[75], q1f, q3f, stats.BinStart, stats.BinEnd);
  if (!line) return;
  canvas.SetLineWidth(2);
  canvas.Line(QQPoint(canvas, stats, line->Left.X, line->Left.Y), QQPoint(canvas, stats, line->Right.X, line->Right.Y),
              kFittedColour);
}

void DrawQQcentiles(Canvas& canvas, const Statistics& stats, const ChartFunction& qf,
                    const std::function<void(const std::string&)>& show_message) {
  canvas.SetLineWidth(1);
  canvas.SetLineStyle(LineStyle::Solid);
  // At least 101 entries are needed for indices 0..100.
  if (!UsableBins(stats) || stats.Centiles.size() < 101) return;
  const double h = canvas.Height();
  for (int c = 1; c <= 99; ++c) {
    const CanvasPoint point = QQPoint(canvas, stats, stats.Centiles[static_cast<std::size_t>(c)], qf(c / 100.0));
    // Centile points are kept when they are vertically inside the canvas, edges included; the
    // guide lines below need to be strictly inside.
    if (0.0 <= point.Y && point.Y <= h) canvas.Circle(point, kPointRadius, kKernelColour);
  }
  for (const GuideLine& guide : kGuideLines) {
    const double q = qf(guide.Probability);
    // The centile index is the probability rounded to a whole percent; for example, 0.9 reads
    // Centiles[90].
    const auto centile = static_cast<std::size_t>(std::floor(100.0 * guide.Probability + 0.5));
    const CanvasPoint point = QQPoint(canvas, stats, stats.Centiles[centile], q);
    if (0.0 < point.Y && point.Y < h) {
      // Each guide sets its own style, which stays on the canvas afterwards; its two lines rise
      // from the bottom edge and run in from the left edge to the point.
      canvas.SetLineStyle(guide.Style);
      canvas.Line({point.X, h}, point, kKernelColour);
      canvas.Line({0.0, point.Y}, point, kKernelColour);
    } else {
      show_message(std::string("Predicted ") + guide.Name + " out of plot range");
    }
  }
}

}  // namespace kalvemir
