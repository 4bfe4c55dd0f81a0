// Kalvemir - kalvemir-cli bootstrap: confidence half-widths of the input's statistics.
#include "cli/bootstrap_cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/bootstrap_clicks.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// The shared usage error is given the subcommand's name, and its return value becomes this
// command's exit status.
int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "bootstrap", problem); }

}  // namespace

int RunBootstrapCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  BootstrapOptions options;
  std::optional<std::string> file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    // Bootstrap options are taken first, so an option's value such as "500" in "--trials 500" is
    // consumed and never read as FILE. A lone "-" is one character long, so it falls through to
    // the FILE branch.
    if (TakeBootstrapOption(args, i, options, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return UsageError(err, "unknown option " + args[i]);
    } else if (!file) {
      file = args[i];
    } else {
      return UsageError(err, "more than one FILE");
    }
  }

  std::string text;
  // An unreadable input ends the command with status 2 before any click is made.
  if (!ReadInputText(file, in, text, err)) return 2;
  CliHost host(std::move(text));
  Workbench wb(host);
  // The program starts up and then pastes, in the same order as the window, so Paste works on an
  // initialised workbench.
  StartUp(wb);
  Paste(wb);
  // The seed stays empty when any bootstrap click is refused. The JSON then shows null for "seed".
  const std::optional<std::uint64_t> seed = RunBootstrapClicks(wb, options);

  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  json.Key("sample_size").Integer(wb.dataset.SampleSize);
  WriteBootstrapOutcome(json, wb, seed);
  json.EndObject();
  out << json.Text() << "\n";
  // A refused click still exits with 0. Its reason reaches the output only through the host's
  // messages.
  return 0;
}

}  // namespace kalvemir::cli
