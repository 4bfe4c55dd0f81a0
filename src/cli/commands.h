// Kalvemir - the commands of kalvemir-cli: one table that both the dispatch and the help
// read, so a new command is one more row (and its own file).
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvemir::cli {

// Runs a command: `args` are the arguments after the command's name; `in` is standard
// input (for a command without FILE). Writes its JSON to `out`; returns 0 when the command
// ran and 2 on a usage error, with the message on `err` (see UsageError).
using CommandRunner = int (*)(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                              std::ostream& err);

struct CliCommand {
  std::string_view Name;       // what is typed after kalvemir-cli: "fit"
  std::string_view Arguments;  // the usage after the name: "DIST [--function cdf|qf] ... [FILE]";
                               // one line per form, separated by '\n'; a line that starts
                               // with a blank goes on with the form above it
  std::string_view Summary;    // what it does, for --help; lines separated by '\n'
  CommandRunner Run;
};

// Every command, in the order --help lists them.
std::span<const CliCommand> Commands();
// The command called `name`; nullptr when there is none.
const CliCommand* FindCommand(std::string_view name);

// `lead` + "kalvemir-cli NAME FORM" for the first form of ARGUMENTS, the others under it;
// each line ends with a line break.
std::string Usage(const CliCommand& command, std::string_view lead);

// "usage: kalvemir-cli NAME ARGUMENTS" of one command, or every command's line when `name`
// is not one of them; each line ends with a line break.
std::string UsageLines(std::string_view name = {});

// Writes "kalvemir-cli NAME: problem", the command's usage line and a pointer to --help to
// `err`; returns 2, the status of a usage error.
int UsageError(std::ostream& err, std::string_view name, std::string_view problem);

// The text of --help: every command with what it does, FILE, the distribution names and
// their parameters, and the exit statuses.
void WriteHelp(std::ostream& out);

}  // namespace kalvemir::cli
