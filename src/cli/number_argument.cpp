// Kalvemir - a number given on kalvemir-cli's command line.
#include "cli/number_argument.h"

#include <cmath>
#include <cstdlib>

namespace kalvemir::cli {

bool ParseNumberArgument(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace kalvemir::cli
