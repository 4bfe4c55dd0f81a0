// Kalvemir - kalvemir-cli: the same core as the window, without a window.
#include "cli/cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/chart_cli.h"
#include "cli/cli_host.h"
#include "cli/distribution_command.h"
#include "cli/eva_cli.h"
#include "cli/fit_cli.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/timeseries_cli.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

constexpr const char* kUsage =
    "usage: kalvemir-cli stats [FILE]\n"
    "       kalvemir-cli fit DIST [--function cdf|qf] [--penalty cvm|ad|ks] [EVA OPTIONS] [FILE]\n"
    "       kalvemir-cli eva --exceedances|--intervals [--less-than] [--limit L] [FILE]\n"
    "       kalvemir-cli eva --period-maxima P|--period-minima P [FILE]\n"
    "       kalvemir-cli cdf|qf|pdf DIST X P1 [P2 P3 P4] [--mean M]\n"
    "       kalvemir-cli chart KIND[,KIND...] [--fit DIST [--function cdf|qf] [--penalty cvm|ad|ks]]\n"
    "                          [--output OUT.png|OUT.svg] [FILE]\n"
    "       kalvemir-cli timeseries [FILE]\n";

int RunStats(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') {
      err << "kalvemir-cli: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  if (args.size() > 1) {
    err << "kalvemir-cli: more than one FILE\n" << kUsage;
    return 2;
  }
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

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& verb = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (verb == "stats") return RunStats(rest, in, out, err);
  if (verb == "fit") return RunFitCli(rest, in, out, err);
  if (verb == "chart") return RunChartCli(rest, in, out, err);
  if (verb == "timeseries") return RunTimeSeriesCli(rest, in, out, err);
  if (verb == "eva") return RunEvaCli(rest, in, out, err);
  if (verb == "cdf" || verb == "qf" || verb == "pdf") return RunDistributionCommand(verb, rest, out, err);
  err << "kalvemir-cli: unknown command " << verb << "\n" << kUsage;
  return 2;
}

}  // namespace kalvemir::cli
