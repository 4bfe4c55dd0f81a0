// Kalvemir - kalvemir-cli stats: paste the input and print the calculated column.
#include "cli/stats_cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {

// The option check comes before the count, so "a b -x" reports the option. With no argument,
// standard input is read. After start-up and paste, only the messages and statistics are written.
int RunStatsCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') return UsageError(err, "stats", "unknown option " + arg);
  }
  // More than one plain argument is refused.
  if (args.size() > 1) return UsageError(err, "stats", "more than one FILE");
  std::string text;
  const std::optional<std::string> file = args.empty() ? std::nullopt : std::optional<std::string>(args[0]);
  if (!ReadInputText(file, in, text, err)) return 2;
  CliHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  WriteStatistics(json, wb);
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

}  // namespace kalvemir::cli
