// Kalvemir - kalvemir-cli's side of the chart export module.
#pragma once

#include <string>

#include "charts/recording_canvas.h"

namespace kalvemir::cli {

// Writes `canvas` to `path` through the chart export module, loaded (once) from the
// directory of the running program or from ../lib/kalvemir beside it; never from a path
// the input or the environment could choose. False with `why` set when the module cannot
// be loaded or the file cannot be written.
bool SaveChartFile(const RecordingCanvas& canvas, const std::string& path, std::string& why);

}  // namespace kalvemir::cli
