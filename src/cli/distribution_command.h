// Kalvemir - kalvemir-cli cdf|qf|pdf: one distribution function at one point.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli cdf|qf|pdf DIST X P1 [P2 P3 P4] [--mean M]
// `verb` is "cdf", "qf" or "pdf"; `args` are the arguments after it. DIST is a catalogue
// stem or menu caption matched without regard to case; the parameters follow the catalogue's order and
// their count must match; --mean sets the data mean that starts the inverted QFs (0 when
// absent). Writes one JSON object to `out`: "value" (or "failure" when the calculation
// failed), "parameters_after", the two flags and the "messages" the gamma function
// showed. Returns 0 when the function ran, 2 on a usage error (message on `err`).
int RunDistributionCommand(const std::string& verb, const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

}  // namespace kalvemir::cli
