// Kalvemir - the skewness-kurtosis combinations a fitted distribution can take.
#pragma once

#include <optional>
#include <vector>

#include "distributions/catalogue.h"

namespace kalvemir {

class MessageSink;

// A skewness and a kurtosis (the full fourth standardised moment: 3 for the normal).
struct ShapePoint {
  double Skewness = 0.0;
  double Kurtosis = 0.0;
  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};

enum class FeasibleRegionKind {
  None,      // a single point, no restriction, or a shape for which no curve is drawn
  Sweeps,    // one-parameter families: each path starts at the fitted marker
  Contours,  // two-parameter families: each path starts with the pen lifted
  Segment,   // the triangular distribution: one line, drawn without the range test
};

// One path in drawing order. A point whose evaluation failed is left out, just as a point
// out of the chart's range is skipped when it is drawn.
struct FeasiblePath {
  std::vector<ShapePoint> Points;
};

struct FeasibleRegion {
  FeasibleRegionKind Kind = FeasibleRegionKind::None;
  std::vector<FeasiblePath> Paths;
  // After the sweeps, a line from the pen to this point when it is in range: the limit of
  // the family as the shape grows (gamma (0, 3), Pareto-III (0, 4.2)).
  std::optional<ShapePoint> Limit;
};

// A sweep of the shape parameter stops after this many points even when the step has
// not brought it to its end (a step of about 1e-12 would otherwise run for ever).
inline constexpr int kMostSweepPoints = 20000;

// The parameter box (1..3, txtParameter) that holds the shape swept for a one-parameter
// family; 0 for every other distribution.
int SweptParameterBox(DistributionId id);

// The skewness and kurtosis of a one-parameter family at shape `theta`, in the form the
// chart evaluates them (location and scale play no part). Throws NumericalFailure where
// a formula fails (a pole, a root of a negative number, a gamma function beyond its
// limits: the gamma function shows its own message through `messages` first).
ShapePoint OneParameterShape(DistributionId id, double theta, MessageSink* messages);

// Burr-XII (1 - (1 + x^c)^(-k)) from the raw moments Gamma(k - r/c) Gamma(r/c) (r/c) /
// gamma_k, r = 1..4, gamma_k = Gamma(k); Fisher with d1 and d2 degrees of freedom (d2 above 8). Throw
// NumericalFailure like OneParameterShape.
ShapePoint BurrShape(double k, double c, double gamma_k, MessageSink* messages);
ShapePoint FisherShape(double d1, double d2);

// The feasible region of the fitted distribution `id`, whose swept shape parameter shows
// `theta` (read from its box; ignored by the other kinds). Every loop ends: a sweep when
// it passes its end, when a step no longer changes the shape or after kMostSweepPoints
// points; the contours have fixed lengths. A failing point is left out; each distinct
// message of the gamma function reaches `messages` at most once per region. Fréchet
// and Pareto-III draw their curve only for a shape above 4, where their kurtosis exists.
// Never throws.
FeasibleRegion ComputeFeasibleRegion(DistributionId id, double theta, MessageSink* messages);

}  // namespace kalvemir
