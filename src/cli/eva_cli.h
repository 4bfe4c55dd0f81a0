// Kalvemir - kalvemir-cli eva: the extreme value analysis of the input, as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli eva --exceedances|--intervals [--less-than] [--limit L] [FILE]
// kalvemir-cli eva --period-maxima P|--period-minima P [FILE]
// (args without "eva"). The clicks of the window: Paste of the input, the EVA button,
// the frame's choices, the Highlight and the Replace when the Highlight enabled it.
// Prints "messages", "limit", "events", "extremes", "replaced" and, when the extremes
// replaced the data, "sample_size", "calculated" and "bins" of the replaced data.
// Returns 0 when the command ran, 2 on a usage error.
int RunEvaCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
