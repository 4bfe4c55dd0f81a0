// Kalvemir - a number given on kalvemir-cli's command line.
#pragma once

#include <string>

namespace kalvemir::cli {

// The whole argument must be one finite number ("inf", "nan" and "1e999" are not; an
// underflowing "1e-999" reads as 0). False, with `value` unspecified, otherwise.
bool ParseNumberArgument(const std::string& text, double& value);

}  // namespace kalvemir::cli
