// Kalvemir - kalvemir-cli chart: the window's chart commands, drawn to a PNG or SVG file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli chart KIND[,KIND...] [--fit DIST [--function cdf|qf] [--penalty cvm|ad|ks]]
//                    [--output OUT.png|OUT.svg] [FILE]   (args without "chart")
// Paste of the input, the fit's clicks when --fit is given, then the Chart menu item of
// each KIND in order (an item that is not enabled does nothing, as in the menu), all on
// one canvas, painted as "Save chart as..." paints it. Prints one JSON object with
// "messages", "sample_size", "canvas", "output" and, for qq-data, "points_above",
// "points_below" and "points_drawn"; for the kernels "bandwidth" (the box's text).
// 0 when the command ran, 2 on a usage error or a file that cannot be read or written.
int RunChartCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
