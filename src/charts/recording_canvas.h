// Kalvemir - a canvas that keeps what was painted on it as a list of shapes.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "charts/canvas.h"

namespace kalvemir {

using Shape = std::variant<LineShape, CircleShape, DiscShape>;

// The model's canvas: what was painted since the last erase, in painting order, with
// the overlay items and captions. A window shows it by playing the shapes onto its
// image; an exported chart plays them onto a PNG or SVG painter; tests read them.
class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(double width, double height) : Canvas(width, height) {}

  const std::vector<Shape>& Shapes() const { return shapes_; }
  // Bumped by every erase, so that a view of the canvas knows to start afresh.
  int EraseCount() const { return erase_count_; }

  // The shapes of one kind, in painting order.
  std::vector<LineShape> Lines() const { return Of<LineShape>(); }
  std::vector<CircleShape> Circles() const { return Of<CircleShape>(); }
  std::vector<DiscShape> Discs() const { return Of<DiscShape>(); }

 protected:
  void PaintLine(const LineShape& line) override { shapes_.emplace_back(line); }
  void PaintCircle(const CircleShape& circle) override { shapes_.emplace_back(circle); }
  void PaintDisc(const DiscShape& disc) override { shapes_.emplace_back(disc); }
  void PaintErase() override {
    shapes_.clear();
    ++erase_count_;
  }

 private:
  template <typename T>
  std::vector<T> Of() const {
    std::vector<T> found;
    for (const Shape& s : shapes_) {
      if (const T* t = std::get_if<T>(&s)) found.push_back(*t);
    }
    return found;
  }

  std::vector<Shape> shapes_;
  int erase_count_ = 0;
};

// Paints shapes [first, end) of a recording onto another canvas, each with its own pen.
void PlayShapes(const RecordingCanvas& recording, std::size_t first, Canvas& target);

}  // namespace kalvemir
