// Kalvemir - kalvemir-cli eva: the extreme value analysis of the input, as JSON.
#include "cli/eva_cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/eva_clicks.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// Every usage error of this file is reported under the command name "eva".
int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "eva", problem); }

}  // namespace

int RunEvaCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  EvaOptions options;
  std::optional<std::string> file;
  // EVA options are tried first; any other argument starting with '-' and longer than one
  // character is refused, and the first remaining one becomes FILE.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    if (TakeEvaOption(args, i, options, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return UsageError(err, "unknown option " + args[i]);
    } else if (!file) {
      file = args[i];
    } else {
      return UsageError(err, "more than one FILE");
    }
  }
  // The options are checked before the input is read, so a usage error never waits on standard
  // input.
  if (options.Method == EvaMethod::None) return UsageError(err, "no method given");
  if (const std::string problem = CheckEvaOptions(options); !problem.empty()) return UsageError(err, problem);

  std::string text;
  // A failed read returns 2, like a usage error, and writes no JSON.
  if (!ReadInputText(file, in, text, err)) return 2;
  CliHost host(std::move(text));
  Workbench wb(host);
  // StartUp comes before Paste, which takes the input text from the host's clipboard.
  StartUp(wb);
  Paste(wb);
  const EvaOutcome outcome = RunEvaClicks(wb, options);

  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  WriteEvaOutcome(json, wb, outcome);
  // These statistics describe the data after Replace, so they are written only when the extremes
  // replaced the data.
  if (outcome.Replaced) WriteStatistics(json, wb);
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

}  // namespace kalvemir::cli
