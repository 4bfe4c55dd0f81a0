// Kalvemir - kalvemir-cli fit: paste the input, choose the function and penalty, fit.
#include "cli/fit_cli.h"

#include <iostream>
#include <optional>
#include <sstream>

#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/eva_clicks.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"
#include "fit/fit_settings.h"

namespace kalvemir::cli {
namespace {

// Function, Penalty and File stay empty when not given, and an empty choice is simply not clicked,
// so the window's current item stays checked.
struct FitArguments {
  const DistributionInfo* Distribution = nullptr;
  std::optional<FitFunction> Function;
  std::optional<PenaltyKind> Penalty;
  std::optional<std::string> File;
  EvaOptions Eva;
};

int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "fit", problem); }

// Parses the arguments; returns 0 when they are complete, else the usage error's status.
int Parse(const std::vector<std::string>& args, FitArguments& parsed, std::ostream& err) {
  // The order of the tests matters. EVA options and --function/--penalty are tried first, and
  // TakeFitChoice moves i past its value, so that value is never taken as DIST or FILE. Any other
  // dash argument is unknown. The first plain argument is DIST, the second FILE, and a third is an
  // error.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string problem;
    if (TakeEvaOption(args, i, parsed.Eva, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
    } else if (TakeFitChoice(args, i, parsed.Function, parsed.Penalty, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError(err, "unknown option " + arg);
    } else if (parsed.Distribution == nullptr) {
      parsed.Distribution = FindByName(arg);
      if (parsed.Distribution == nullptr) return UsageError(err, "unknown distribution " + arg);
    } else if (!parsed.File) {
      parsed.File = arg;
    } else {
      return UsageError(err, "more than one FILE");
    }
  }
  // These checks run only after the loop, so "--penalty ad --function qf" is refused just like the
  // other order.
  if (parsed.Distribution == nullptr) return UsageError(err, "no distribution given");
  if (const std::string problem = CheckEvaOptions(parsed.Eva); !problem.empty()) return UsageError(err, problem);
  if (const std::string problem = FitChoiceProblem(parsed.Function, parsed.Penalty); !problem.empty()) {
    return UsageError(err, problem);
  }
  return 0;
}

// Each result box becomes an object holding its shown text and whether it is amber.
void WriteCell(JsonWriter& json, const char* key, const ResultCell& cell) {
  json.Key(key).BeginObject().Key("text").String(cell.Text).Key("amber").Bool(cell.Amber).EndObject();
}

// The function and penalty are read back from the checked menu items, not from the arguments, so
// the output shows what the window really used when a click did not respond.
void WriteFit(JsonWriter& json, const Workbench& wb, const FitSettings& settings) {
  json.Key("distribution").String(settings.HistoryName);
  json.Key("function").String(FunctionCaption(CheckedFunction(wb)));
  json.Key("penalty").String(PenaltyCaption(CheckedPenalty(wb)));
  json.Key("fitted").BeginObject();
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    WriteCell(json, StatisticKey(row), wb.panel.Cell(ResultColumn::Fitted, row));
  }
  json.EndObject();
  WriteCell(json, "iterations", wb.panel.Iterations);
  WriteCell(json, "penalty_value", wb.panel.Penalty);
  WriteCell(json, "reliability", wb.panel.Reliability);
  json.Key("parameters").BeginArray();
  // There are four parameter boxes; hidden ones are skipped. The full value is taken from the
  // fit's parameters through the settings' Search entry for that box.
  for (int box = 0; box < 4; ++box) {
    const ParameterCell& cell = wb.panel.Parameters[static_cast<std::size_t>(box)];
    if (!cell.Visible) continue;
    json.BeginObject();
    json.Key("label").String(cell.Label);
    json.Key("text").String(cell.Text);
    json.Key("value").Number(Value(wb.fit.Parameters, settings.Search[static_cast<std::size_t>(box)]));
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

// Only QF combined with a penalty other than Cramer-von Mises is refused; a missing function or
// penalty is never a problem here. "--penalty ad" alone passes, and if QF is already checked the
// disabled item just does not respond.
std::string FitChoiceProblem(std::optional<FitFunction> function, std::optional<PenaltyKind> penalty) {
  // In the window the two items are disabled while "QF" is checked.
  if (function == FitFunction::QF && penalty && *penalty != PenaltyKind::CramerVonMises) {
    return "A-D and K-S penalties need --function cdf";
  }
  return {};
}

// Matches are exact and case-sensitive; `function` is left untouched on false.
bool ParseFunction(const std::string& text, FitFunction& function) {
  if (text == "cdf") {
    function = FitFunction::CDF;
  } else if (text == "qf") {
    function = FitFunction::QF;
  } else {
    return false;
  }
  return true;
}

bool TakeFitChoice(const std::vector<std::string>& args, std::size_t& i, std::optional<FitFunction>& function,
                   std::optional<PenaltyKind>& penalty, std::string& problem) {
  const std::string& arg = args[i];
  // For any other argument, false is returned with i unchanged, so the caller can try its
  // remaining cases.
  if (arg != "--function" && arg != "--penalty") return false;
  // A flag in last place has no value; returning true with `problem` set makes the caller report
  // it, not treat the flag as unknown.
  if (i + 1 >= args.size()) {
    problem = arg + " needs a value";
    return true;
  }
  // Pre-increment moves i onto the value, and the caller's loop increment then steps past it.
  const std::string& value = args[++i];
  if (arg == "--function") {
    FitFunction parsed;
    if (!ParseFunction(value, parsed)) {
      problem = "unknown function " + value;
    } else {
      function = parsed;
    }
  } else {
    PenaltyKind parsed;
    if (!ParsePenalty(value, parsed)) {
      problem = "unknown penalty " + value;
    } else {
      penalty = parsed;
    }
  }
  return true;
}

bool ParsePenalty(const std::string& text, PenaltyKind& penalty) {
  if (text == "cvm") {
    penalty = PenaltyKind::CramerVonMises;
  } else if (text == "ad") {
    penalty = PenaltyKind::AndersonDarling;
  } else if (text == "ks") {
    penalty = PenaltyKind::KolmogorovSmirnov;
  } else {
    return false;
  }
  return true;
}

void ChooseAsTheWindowDoes(Workbench& wb, std::optional<FitFunction> function, std::optional<PenaltyKind> penalty) {
  // Menu clicks: an item that is not enabled does not respond.
  if (function && wb.commands.IsEnabled(Command::FunctionType)) ChooseFunction(wb, *function);
  // The Penalty menu must be enabled and then the particular item. The conditional maps the kind
  // to its item, with Cramer-von Mises as the last case.
  if (penalty && wb.commands.IsEnabled(Command::Penalty)) {
    const Command item = *penalty == PenaltyKind::AndersonDarling      ? Command::AndersonDarling
                         : *penalty == PenaltyKind::KolmogorovSmirnov ? Command::KolmogorovSmirnov
                                                                       : Command::CramerVonMises;
    if (wb.commands.IsEnabled(item)) ChoosePenalty(wb, *penalty);
  }
}

void FitAsTheWindowDoes(Workbench& wb, std::optional<FitFunction> function, std::optional<PenaltyKind> penalty,
                        DistributionId id) {
  ChooseAsTheWindowDoes(wb, function, penalty);
  // The fit runs only while the Distribution menu is enabled; otherwise nothing is fitted.
  if (wb.commands.IsEnabled(Command::Distribution)) FitCommand(wb, id);
}

// Runs in this order: parse, read the input, then the window's sequence (start-up, paste, EVA
// clicks, choices, fit), then print one JSON object.
int RunFitCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  FitArguments parsed;
  if (const int status = Parse(args, parsed, err); status != 0) return status;
  std::string text;
  // ReadInputText has already written the message; 2 is the same status as a usage error.
  if (!ReadInputText(parsed.File, in, text, err)) return 2;

  CliHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  // The fit then works on the data the EVA clicks leave: the extremes when they replaced
  // the pasted values.
  const EvaOutcome eva = RunEvaClicks(wb, parsed.Eva);
  const DistributionId id = parsed.Distribution->Id;
  FitAsTheWindowDoes(wb, parsed.Function, parsed.Penalty, id);

  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  WriteStatistics(json, wb);
  // The EVA outcome is written only when an EVA method was asked for.
  if (parsed.Eva.Method != EvaMethod::None) WriteEvaOutcome(json, wb, eva);
  // Without statistics there is no fit to show (the command did nothing).
  if (wb.stats.Available) WriteFit(json, wb, Settings(id));
  json.EndObject();
  out << json.Text() << "\n";
  // Returns 0 even when the fit command did not respond.
  return 0;
}

}  // namespace kalvemir::cli
