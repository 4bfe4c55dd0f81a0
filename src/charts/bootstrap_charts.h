// Kalvemir - the bootstrap scatter charts: trial points, confidence ellipse, markers.
#pragma once

#include <optional>
#include <span>

#include "bootstrap/ellipse.h"
#include "bootstrap/feasible_region.h"
#include "charts/canvas.h"

namespace kalvemir {

// One axis of a bootstrap chart, as the chart command reads it.
struct ScatterAxisData {
  double Calculated = 0.0;       // the number the calculated box shows
  std::optional<double> Fitted;  // the fitted box's number, when a fit exists and the box is not empty
  std::span<const double> Trials;
};

struct AxisRange {
  double Low = 0.0;
  double High = 0.0;
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// The range of one axis before its margins: from the calculated value, widened to the
// fitted value (when there is one), every trial value and the ellipse's points 1..100
// (`ellipse` empty when there is none).
AxisRange ScatterRange(const ScatterAxisData& axis, std::span<const double> ellipse);

// Room around the points: Low' = Low - (High - Low) / 4, then High' = High + (High -
// Low') / 4 (so 1/4 of the span below and 5/16 above). Throws NumericalFailure beyond the
// double range.
AxisRange WithMargins(AxisRange range);

// Data values to canvas twips on the ranges of a bootstrap chart: exactly (the variance
// and centile charts), or to the nearest whole twip, halves to the even one (the
// kurtosis-skewness chart).
class ScatterMap {
 public:
  ScatterMap(AxisRange x, AxisRange y, double width, double height, bool whole_twips)
      : x_(x), y_(y), width_(width), height_(height), whole_(whole_twips) {}

  // Both ranges have a positive finite span: anything can be drawn.
  bool Usable() const;
  CanvasPoint operator()(double x, double y) const;
  bool InRange(double x, double y) const { return x >= x_.Low && x <= x_.High && y >= y_.Low && y <= y_.High; }

 private:
  AxisRange x_;
  AxisRange y_;
  double width_;
  double height_;
  bool whole_;
};

// The pieces every bootstrap chart draws, with the canvas's current line width.
// Erases the canvas and hides both markers.
void ClearScatterChart(Canvas& canvas);
// Shows marker 0 (calculated, green) or 1 (fitted, red) centred on the point.
void PlaceMarker(Canvas& canvas, int marker, CanvasPoint centre);
// A blue circle of radius 30 twips at every trial point.
void DrawTrialPoints(Canvas& canvas, const ScatterMap& map, std::span<const double> xs, std::span<const double> ys);
// The ellipse as 100 blue segments through its points 0..100.
void DrawEllipse(Canvas& canvas, const ScatterMap& map, const EllipseOutline& ellipse);

// What a variance-vs-mean or centile chart draws, once its ranges are known.
struct ScatterChart {
  ScatterAxisData Horizontal;
  ScatterAxisData Vertical;
  std::optional<EllipseOutline> Ellipse;
  AxisRange X;
  AxisRange Y;
};

enum class ScatterOrder {
  MarkersFirst,  // markers, trial points, ellipse (variance vs mean)
  PointsFirst,   // trial points, ellipse, markers (1st vs 99th centile)
};

// Clears the canvas and hides the markers, then draws in `order`: the calculated marker,
// the fitted marker when both axes have a fitted value, the trial points and the
// ellipse. Ranges without a positive span draw nothing more.
void DrawScatterChart(Canvas& canvas, const ScatterChart& chart, ScatterOrder order);

// The feasible region in red, on whole twips. Sweeps start from `fitted` (the fitted
// marker's position) and draw to each point in range; the pen stays where it is past a
// point out of range, so a curve that leaves the chart and comes back is joined by a
// chord. After the sweeps, a line from the pen to the region's limit when that is in
// range. Contours start with the pen lifted. The triangular segment is drawn without the
// range test (the canvas clips it).
void DrawFeasibleRegion(Canvas& canvas, const ScatterMap& map, const FeasibleRegion& region, CanvasPoint fitted);

// The kurtosis-vs-skewness chart (skewness across, kurtosis up), mapped to whole twips:
// clears the canvas and hides the markers, then the calculated marker; when both fitted
// values exist, the fitted marker and `region` (may be null: nothing more); the trial
// points; the ellipse. Ranges without a positive span draw nothing more.
void DrawKurtSkewChart(Canvas& canvas, const ScatterChart& chart, const FeasibleRegion* region);

}  // namespace kalvemir
