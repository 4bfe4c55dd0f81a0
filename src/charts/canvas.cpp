// Kalvemir - the abstract drawing surface every chart draws on, in twips.
#include "charts/canvas.h"

#include <algorithm>
#include <cmath>

namespace kalvemir {
namespace {

// Coordinates beyond this many twips are brought back to it before clipping, so that the
// clipping arithmetic never meets an infinity.
constexpr double kFar = 1e9;

// False for a NaN; an infinity or a huge value becomes +-kFar.
bool Tame(double& v) {
  if (std::isnan(v)) return false;
  v = std::clamp(v, -kFar, kFar);
  return true;
}

}  // namespace

Canvas::Canvas(double width, double height) : width_(width), height_(height) {}

bool ClipSegment(CanvasPoint& from, CanvasPoint& to, double left, double top, double right, double bottom) {
  if (!Tame(from.X) || !Tame(from.Y) || !Tame(to.X) || !Tame(to.Y)) return false;
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {from.X - left, right - from.X, from.Y - top, bottom - from.Y};
  double t0 = 0.0;
  double t1 = 1.0;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const CanvasPoint start = from;
  // Ends inside the rectangle are kept exactly as given.
  if (t0 > 0.0) from = {start.X + t0 * dx, start.Y + t0 * dy};
  if (t1 < 1.0) to = {start.X + t1 * dx, start.Y + t1 * dy};
  return true;
}

bool Canvas::ShapeCanShow(CanvasPoint centre, double radius) const {
  if (!std::isfinite(centre.X) || !std::isfinite(centre.Y) || !std::isfinite(radius)) return false;
  const double reach = radius + kMargin;
  return centre.X >= -reach && centre.X <= width_ + reach && centre.Y >= -reach && centre.Y <= height_ + reach;
}

void Canvas::Draw(LineShape line) {
  if (!ClipSegment(line.From, line.To, -kMargin, -kMargin, width_ + kMargin, height_ + kMargin)) return;
  PaintLine(line);
}

void Canvas::Draw(const CircleShape& circle) {
  if (!ShapeCanShow(circle.Centre, circle.Radius)) return;
  PaintCircle(circle);
}

void Canvas::Draw(const DiscShape& disc) {
  if (!ShapeCanShow(disc.Centre, disc.Radius)) return;
  PaintDisc(disc);
}

void Canvas::Erase() {
  style_ = LineStyle::Solid;
  PaintErase();
}

}  // namespace kalvemir
