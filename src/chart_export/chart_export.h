// Kalvemir - writing a chart to a file from kalvemir-cli through a module loaded on demand.
//
// Painting needs the GUI toolkit, whose libraries take longer to load than most commands
// take to run. kalvemir-cli therefore links none of it: the painting lives in a small
// module that is loaded only when a chart is written to a file.
#pragma once

#include "charts/recording_canvas.h"

namespace kalvemir::chart_export {

// The module's file name and its one entry point.
inline constexpr char kModuleFile[] = "libkalvemir_chart_export.so";
inline constexpr char kEntryPoint[] = "kalvemir_save_chart";

// Writes `canvas` to `path` (PNG or SVG by its ending), making a GUI application on the
// offscreen platform for as long as it paints when none exists. True when the file was
// written.
using SaveChartFunction = bool (*)(const RecordingCanvas& canvas, const char* path);

}  // namespace kalvemir::chart_export
