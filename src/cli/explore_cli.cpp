// Kalvemir - kalvemir-cli explore: the explorer's key values of one distribution.
#include "cli/explore_cli.h"

#include <ostream>

#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/number_argument.h"
#include "cli/workbench_json.h"
#include "distributions/catalogue.h"
#include "explorer/explorer_key_values.h"
#include "explorer/explorer_setup.h"

namespace kalvemir::cli {
namespace {

// Reports every problem under the command name "explore" and returns the shared usage-error
// status.
int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "explore", problem); }

// "a b d", "Xmin Xmode Xmax": the row captions without their trailing blanks.
std::string RowNames(const ExplorerSetup& setup) {
  std::string names;
  for (int i = 0; i < setup.RowCount; ++i) {
    // The caption is viewed, not copied, so trimming only shrinks the view; a caption of nothing
    // but blanks ends up empty yet still gets its separating blank.
    std::string_view caption = setup.Rows[static_cast<std::size_t>(i)].Caption;
    while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
    if (i > 0) names += ' ';
    names += caption;
  }
  return names;
}

}  // namespace

int RunExploreCli(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  // Options are checked over all arguments before DIST is looked up, so "-x" anywhere is reported
  // even when DIST is missing. "-" alone passes on as a name or value, and "-2.5" passes because
  // it parses as a number.
  for (const std::string& arg : args) {
    // A negative number is a parameter, anything else with a dash an option.
    double ignored = 0.0;
    if (arg.size() > 1 && arg[0] == '-' && !ParseNumberArgument(arg, ignored)) {
      return UsageError(err, "unknown option " + arg);
    }
  }
  if (args.empty()) return UsageError(err, "missing DIST");
  // args[0] is always the distribution; FindByName gives null for a name it does not know.
  const DistributionInfo* info = FindByName(args[0]);
  if (info == nullptr) return UsageError(err, "unknown distribution " + args[0]);
  const ExplorerSetup& setup = SetupOf(info->Id);
  // args is non-empty here, so the subtraction cannot wrap; given counts the arguments after DIST.
  const std::size_t given = args.size() - 1;
  // Example: for a setup with three rows, the call "X 1 2" reports "X takes 3 parameters (a b d),
  // 2 given".
  if (given != static_cast<std::size_t>(setup.RowCount)) {
    return UsageError(err, std::string(info->Stem) + " takes " + std::to_string(setup.RowCount) + " parameters (" +
                               RowNames(setup) + "), " + std::to_string(given) + " given");
  }
  // shown is value-initialised, so any box past the given count stays zero; k runs only up to
  // RowCount because given equals it here.
  ShownParameters shown{};
  for (std::size_t k = 0; k < given; ++k) {
    if (!ParseNumberArgument(args[k + 1], shown[k])) return UsageError(err, "not a number: " + args[k + 1]);
  }

  // The host gets empty input text; it only collects the messages the computation shows, which
  // reach it through ctx.Messages.
  CliHost host("");
  DistributionContext ctx;
  ctx.Messages = &host;
  const ExplorerKeyValues keys = ComputeExplorerKeyValues(ctx, info->Id, shown);

  JsonWriter json;
  json.BeginObject();
  json.Key("distribution").String(info->Stem);
  json.Key("mean").String(keys.Mean);
  json.Key("std_devn").String(keys.StdDev);
  json.Key("skewness").String(keys.Skewness);
  json.Key("kurtosis").String(keys.Kurtosis);
  // The four texts are written even after a failure; "failure" is added only when keys.Failed is
  // set.
  if (keys.Failed) json.Key("failure").String("numerical failure");
  WriteMessages(json, host.Messages());
  json.EndObject();
  out << json.Text() << "\n";
  // A numerical failure still returns 0; only argument problems return the usage-error status.
  return 0;
}

}  // namespace kalvemir::cli
