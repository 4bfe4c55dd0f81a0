// Kalvemir - kalvemir-cli rank: paste the input and rank every fit the choices allow.
#include "cli/rank_cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/fit_menus.h"
#include "app/rank_command.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/fit_cli.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// Same as fit's arguments but with no distribution and no EVA options, so every plain argument is
// FILE.
struct RankArguments {
  std::optional<FitFunction> Function;
  std::optional<PenaltyKind> Penalty;
  std::optional<std::string> File;
};

int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "rank", problem); }

// Same order as fit: --function/--penalty first, with TakeFitChoice moving i past its value; then
// other dash arguments are unknown; the first plain argument is FILE and a second is an error. The
// QF/penalty conflict is checked only after all arguments.
int Parse(const std::vector<std::string>& args, RankArguments& parsed, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string problem;
    if (TakeFitChoice(args, i, parsed.Function, parsed.Penalty, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError(err, "unknown option " + arg);
    } else if (!parsed.File) {
      parsed.File = arg;
    } else {
      return UsageError(err, "more than one FILE");
    }
  }
  if (const std::string problem = FitChoiceProblem(parsed.Function, parsed.Penalty); !problem.empty()) {
    return UsageError(err, problem);
  }
  return 0;
}

// Names come from the entry's Id. Refused and failed entries carry only their reason, while fitted
// ones add the rank, the full penalty value, the box texts and the parameters. Messages are
// written for every status.
void WriteEntry(JsonWriter& json, const RankingEntry& entry) {
  const DistributionInfo& info = Info(entry.Id);
  json.BeginObject();
  json.Key("distribution").String(Settings(entry.Id).HistoryName);
  json.Key("stem").String(info.Stem);
  switch (entry.Status) {
    case RankingStatus::Refused: json.Key("refused").String(entry.Reason); break;
    case RankingStatus::Failed: json.Key("failure").String(entry.Reason); break;
    case RankingStatus::Fitted:
      json.Key("rank").Integer(entry.Rank);
      json.Key("penalty_value").Number(entry.PenaltyValue);
      json.Key("penalty").String(entry.PenaltyBox.Text);
      json.Key("reliability").String(entry.ReliabilityBox.Text);
      json.Key("iterations").String(entry.IterationsBox.Text);
      json.Key("parameters").BeginArray();
      // Each parameter is written as fit writes it: label, shown text and full value.
      for (const RankedParameter& parameter : entry.Parameters) {
        json.BeginObject();
        json.Key("label").String(parameter.Label);
        json.Key("text").String(parameter.Text);
        json.Key("value").Number(parameter.Value);
        json.EndObject();
      }
      json.EndArray();
      json.Key("parameter_count").Integer(entry.ParameterCount);
      json.Key("amber_count").Integer(entry.AmberCount);
      break;
  }
  json.Key("messages").BeginArray();
  for (const std::string& message : entry.Messages) json.String(message);
  json.EndArray();
  json.EndObject();
}

}  // namespace

// Starts like fit but with no EVA clicks and no single fit: the choices are clicked, then the
// ranking runs if the menus allow it.
int RunRankCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  RankArguments parsed;
  if (const int status = Parse(args, parsed, err); status != 0) return status;
  std::string text;
  if (!ReadInputText(parsed.File, in, text, err)) return 2;

  CliHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  ChooseAsTheWindowDoes(wb, parsed.Function, parsed.Penalty);
  // "Fit all and rank..." sits in the Distribution menu.
  if (wb.commands.IsEnabled(Command::Distribution) && wb.commands.IsEnabled(Command::FitAllAndRank)) {
    RankCommand(wb);
  }

  JsonWriter json;
  json.BeginObject();
  // Reading the checked items back shows the choice really in effect, which may differ from the
  // arguments when an item was disabled.
  json.Key("function").String(FunctionCaption(CheckedFunction(wb)));
  json.Key("penalty").String(PenaltyCaption(CheckedPenalty(wb)));
  json.Key("sample_size").Integer(wb.dataset.SampleSize);
  WriteMessages(json, host.Messages());
  // "complete" and the entries are written from whatever wb.ranking holds, even when RankCommand
  // did not run.
  json.Key("complete").Bool(wb.ranking.Complete);
  json.Key("ranking").BeginArray();
  for (const RankingEntry& entry : wb.ranking.Entries) WriteEntry(json, entry);
  json.EndArray();
  json.EndObject();
  out << json.Text() << "\n";
  // Returns 0 whether or not the ranking ran.
  return 0;
}

}  // namespace kalvemir::cli
