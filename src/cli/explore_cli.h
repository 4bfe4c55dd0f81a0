// Kalvemir - kalvemir-cli explore: the explorer's key values of one distribution.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli explore DIST P1 [P2 P3 P4]
// DIST as for fit; the parameters are the explorer's rows in their order and number (beta1
// takes only its shapes d1 d2), used as given. Prints "mean", "std_devn", "skewness" and
// "kurtosis" (the texts of the four boxes, "" when empty), "messages" (what the gamma
// function showed) and, when a numerical failure ended the computation, "failure".
// Returns 0 when it ran, 2 on a usage error (message on `err`).
int RunExploreCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
