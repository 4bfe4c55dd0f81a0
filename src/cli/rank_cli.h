// Kalvemir - kalvemir-cli rank: paste the input and rank every fit the choices allow.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli rank [--function cdf|qf] [--penalty cvm|ad|ks] [FILE] (args without
// "rank"). The clicks of the window: Paste of the input, "CDF" or "QF", the penalty item,
// then "Fit all and rank...". Prints "function", "penalty", "sample_size", "messages",
// "complete" and "ranking": one entry per distribution in ranking order with
// "distribution" (the history name), "stem", and either "rank", "penalty_value" (full
// precision), the texts "penalty", "reliability" and "iterations", "parameters" (as fit prints them),
// "amber_count" and "messages", or "refused" or "failure" with the reason.
// 0 when the command ran, 2 on a usage error.
int RunRankCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
