// Kalvemir - kalvemir-cli fit: paste the input, choose the function and penalty, fit.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli fit DIST [--function cdf|qf] [--penalty cvm|ad|ks] [FILE]
// (args without "fit"). The same clicks as in the window: Paste of the input, then "CDF"
// or "QF", then the penalty item (a click on a disabled item does nothing, as in the
// menu: with QF the penalty stays Cramer-von Mises), then the distribution's menu item.
// Writes one JSON object; 0 when the command ran, 2 on a usage error.
int RunFitCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
