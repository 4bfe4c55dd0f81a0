// Kalvemir tests - running kalvemir-cli in-process and reading its output.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace kalvemir::cli {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command with `input` as standard input.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run(args, in, out, err);
  return {status, out.str(), err.str()};
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace kalvemir::cli
