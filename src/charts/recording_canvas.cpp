// Kalvemir - a canvas that keeps what was painted on it as a list of shapes.
#include "charts/recording_canvas.h"

namespace kalvemir {

void PlayShapes(const RecordingCanvas& recording, std::size_t first, Canvas& target) {
  const std::vector<Shape>& shapes = recording.Shapes();
  for (std::size_t i = first; i < shapes.size(); ++i) {
    std::visit([&target](const auto& shape) { target.Draw(shape); }, shapes[i]);
  }
}

}  // namespace kalvemir
