// Kalvemir - kalvemir-cli: the same core as the window, without a window.
#include "cli/cli.h"

#include <algorithm>
#include <iostream>

#include "app/version.h"
#include "cli/commands.h"

namespace kalvemir::cli {
namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "kalvemir-cli: no command given\n" << UsageLines() << "Run 'kalvemir-cli --help' for more.\n";
    return 2;
  }
  // --help anywhere (also after a command) and the word help in place of a command.
  if (args[0] == "help" || std::any_of(args.begin(), args.end(), IsHelp)) {
    WriteHelp(out);
    return 0;
  }
  if (args[0] == "--version") {
    if (args.size() > 1) return UsageError(err, args[0], "--version takes no arguments");
    out << "kalvemir-cli " << kVersion << "\n";
    return 0;
  }
  const CliCommand* command = FindCommand(args[0]);
  if (command == nullptr) return UsageError(err, args[0], "unknown command " + args[0]);
  return command->Run(std::vector<std::string>(args.begin() + 1, args.end()), in, out, err);
}

}  // namespace kalvemir::cli
