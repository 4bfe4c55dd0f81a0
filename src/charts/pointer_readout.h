// Kalvemir - where the pointer readout boxes go around a canvas.
#pragma once

#include "charts/canvas.h"

namespace kalvemir {

// Top-left corners of txtXaxis and txtYaxis relative to the canvas's top-left corner,
// in twips.
struct ReadoutPlacement {
  CanvasPoint XBox;
  CanvasPoint YBox;
};

// The x box slides along below the canvas: left X (1 - box width / W), top H + 30, so it
// starts flush with the canvas's left edge at X = 0 and ends flush with its right edge at
// X = W. The y box sits left of the canvas: its right edge 30 twips from it (left =
// -width - 30), top Y (1 - box height / H), flush with the top edge at Y = 0 and the
// bottom edge at Y = H.
ReadoutPlacement PlaceReadout(CanvasPoint pointer, double canvas_width, double canvas_height, double x_box_width,
                              double y_box_width, double y_box_height);

}  // namespace kalvemir
