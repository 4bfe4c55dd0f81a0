// Kalvemir - where the pointer readout boxes go around a canvas.
#include "charts/pointer_readout.h"

namespace kalvemir {

namespace {
constexpr double kGap = 30.0;  // twips between a box and the canvas
}  // namespace

ReadoutPlacement PlaceReadout(CanvasPoint pointer, double canvas_width, double canvas_height, double x_box_width,
                              double y_box_width, double y_box_height) {
  ReadoutPlacement placed;
  placed.XBox = {pointer.X * (1.0 - x_box_width / canvas_width), canvas_height + kGap};
  placed.YBox = {-y_box_width - kGap, pointer.Y * (1.0 - y_box_height / canvas_height)};
  return placed;
}

}  // namespace kalvemir
