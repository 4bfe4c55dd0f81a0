// Kalvemir - kalvemir-cli: the batch companion of the desktop program.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kalvemir::cli::Run(args, std::cin, std::cout, std::cerr);
}
