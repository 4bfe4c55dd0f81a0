// Kalvemir - kalvemir-cli bootstrap: confidence half-widths of the input's statistics.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli bootstrap [--trials T] [--confidence C] [--seed S] [FILE] (args without
// "bootstrap"): Paste, the Bootstrap button, the boxes, Start. Writes "messages",
// "sample_size", "confidence", "trials" and "seed"; 0 when the command ran (a refused box
// prints the window's message), 2 on a usage error.
int RunBootstrapCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
