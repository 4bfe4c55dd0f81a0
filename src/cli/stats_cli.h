// Kalvemir - kalvemir-cli stats: paste the input and print the calculated column.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli stats [FILE] (args without "stats"): Paste of the input, then the messages,
// the sample size, the calculated column's texts and the histogram bins as one JSON object.
// 0 when the command ran, 2 on a usage error or an unreadable FILE.
int RunStatsCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
