// Kalvemir - kalvemir-cli: the same core as the window, without a window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// Runs one command of the table in cli/commands.h (args without the program name). Writes
// one JSON object to `out`; returns 0 when the command ran (even if it showed a message)
// and 2 on a usage error, with a message on `err`. FILE arguments are read from disk;
// without one, `in` is read. --help or -h (anywhere) and help in place of a command print
// the help to `out`, --version the version; both return 0.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
