// Kalvemir - the EVA options of kalvemir-cli: the clicks they stand for and the JSON of
// what the clicks found.
#include "cli/eva_clicks.h"

#include "app/eva_commands.h"
#include "eva/threshold.h"
#include "stats/numerical_failure.h"

namespace kalvemir::cli {
namespace {

// The two methods that use the limit box and the direction; the period methods use neither.
bool ExceedanceMethod(EvaMethod method) { return method == EvaMethod::Exceedances || method == EvaMethod::Intervals; }

// "--name VALUE" or "--name=VALUE": the value, advancing i past it.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
               std::string& problem) {
  const std::string& arg = args[i];
  // "--limit=5" gives "5" without consuming another argument, and "--limit=" gives an empty value;
  // otherwise the next argument is the value whatever it looks like, so "--limit -3" takes "-3".
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  // When the option is the last argument, i stays where it is and `problem` reports the missing
  // value.
  if (i + 1 >= args.size()) {
    problem = name + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

// The exact name, or the name followed by '=': "--limits" does not match "--limit".
bool Matches(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

void SetMethod(EvaOptions& options, EvaMethod method, std::string& problem) {
  // Repeating the same method is no problem; a different one sets `problem`, and the later method
  // is stored anyway.
  if (options.Method != EvaMethod::None && options.Method != method) problem = "more than one EVA method given";
  options.Method = method;
}

}  // namespace

bool TakeEvaOption(const std::vector<std::string>& args, std::size_t& i, EvaOptions& options, std::string& problem) {
  const std::string& arg = args[i];
  if (arg == "--exceedances") {
    SetMethod(options, EvaMethod::Exceedances, problem);
  } else if (arg == "--intervals") {
    SetMethod(options, EvaMethod::Intervals, problem);
  } else if (arg == "--less-than") {
    options.LessThan = true;
  } else if (Matches(arg, "--limit")) {
    std::string value;
    // A later --limit overwrites an earlier one.
    if (TakeValue(args, i, "--limit", value, problem)) options.Limit = value;
  } else if (Matches(arg, "--period-maxima") || Matches(arg, "--period-minima")) {
    const bool maxima = Matches(arg, "--period-maxima");
    // The period is stored as typed, and the method is set only once a value was found.
    if (TakeValue(args, i, maxima ? "--period-maxima" : "--period-minima", options.Period, problem)) {
      SetMethod(options, maxima ? EvaMethod::PeriodMaxima : EvaMethod::PeriodMinima, problem);
    }
  } else {
    // False tells the caller that the argument is not an EVA option, so it may treat it as its own
    // option or as FILE.
    return false;
  }
  return true;
}

std::string CheckEvaOptions(const EvaOptions& options) {
  // With an exceedance method both extras are allowed; for any other method, None included, either
  // one is a problem.
  if (ExceedanceMethod(options.Method)) return "";
  if (options.LessThan) return "--less-than needs --exceedances or --intervals";
  if (options.Limit) return "--limit needs --exceedances or --intervals";
  return "";
}

EvaOutcome RunEvaClicks(Workbench& wb, const EvaOptions& options) {
  EvaOutcome outcome;
  // The outcome stays empty, with Opened false, when no method was given, when the EVA command is
  // disabled, or when the button left the frame hidden.
  if (options.Method == EvaMethod::None || !wb.commands.IsEnabled(Command::EVA)) return outcome;
  EvaButton(wb);
  if (!wb.frames.EvaVisible) return outcome;
  outcome.Opened = true;

  // Direction, limit and use are all set before Highlight runs, since Highlight reads them.
  if (ExceedanceMethod(options.Method)) {
    if (options.LessThan) ChooseDirection(wb, Direction::LessThan);
    if (options.Limit) EditLimit(wb, *options.Limit);
    const bool intervals = options.Method == EvaMethod::Intervals;
    ChooseExceedanceUse(wb, intervals ? ExceedanceUse::Intervals : ExceedanceUse::Exceedances);
    // A Highlight that fails leaves Events unset, so "events" is written as null.
    if (!HighlightExceedances(wb)) return outcome;
    outcome.Events = wb.eva.EventCount;
    if (intervals) {
      // The Highlight read the same limit, so it reads back without failing here.
      const std::span<const double> data(wb.dataset.Data.data(), static_cast<std::size_t>(wb.dataset.SampleSize));
      try {
        // The intervals are worked out again from the first SampleSize data values with the limit
        // and direction the Highlight used; should that throw, the extremes are left empty and the
        // command still completes.
        outcome.Extremes = FindEventIntervals(data, ReadLimit(wb.eva.Limit), wb.eva.LimitDirection).Intervals;
      } catch (const NumericalFailure&) {
        outcome.Extremes.clear();
      }
    } else {
      outcome.Extremes = wb.eva.Exceedances;
    }
    // Replace is clicked only when the Highlight enabled it.
    if (wb.commands.IsEnabled(Command::UseExceedanceData)) ReplaceByExceedanceData(wb);
  } else {
    // Only minima need a click; for maxima no period kind is chosen.
    if (options.Method == EvaMethod::PeriodMinima) ChoosePeriodKind(wb, PeriodKind::Minima);
    EditPeriod(wb, options.Period);
    if (!HighlightPeriodExtremes(wb)) return outcome;
    outcome.Events = static_cast<int>(wb.eva.PeriodExtremes.size());
    outcome.Extremes = wb.eva.PeriodExtremes;
    if (wb.commands.IsEnabled(Command::UsePeriodData)) ReplaceByPeriodData(wb);
  }
  // Replaced is read from the EVA caption: the data count as replaced when it is "Restore".
  outcome.Replaced = wb.commands.EvaCaption == "Restore";
  return outcome;
}

void WriteEvaOutcome(JsonWriter& json, const Workbench& wb, const EvaOutcome& outcome) {
  // Without an open frame the limit is written as "" rather than the box's text.
  json.Key("limit").String(outcome.Opened ? wb.eva.Limit : std::string());
  json.Key("events");
  if (outcome.Events) {
    json.Integer(*outcome.Events);
  } else {
    json.Null();
  }
  json.Key("extremes").BeginArray();
  for (double value : outcome.Extremes) json.Number(value);
  json.EndArray();
  json.Key("replaced").Bool(outcome.Replaced);
}

}  // namespace kalvemir::cli
