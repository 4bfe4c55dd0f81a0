// Kalvemir - the EVA options of kalvemir-cli (eva, and fit on the extremes): the clicks
// they stand for and the JSON of what the clicks found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/workbench.h"
#include "cli/json_writer.h"

namespace kalvemir::cli {

enum class EvaMethod { None, Exceedances, Intervals, PeriodMaxima, PeriodMinima };

struct EvaOptions {
  EvaMethod Method = EvaMethod::None;
  bool LessThan = false;
  std::optional<std::string> Limit;  // typed into the limit box as given
  std::string Period;                // typed into the period box as given
};

inline constexpr const char* kEvaOptionsUsage =
    "--exceedances|--intervals [--less-than] [--limit L] | --period-maxima P|--period-minima P";

// When args[i] is an EVA option, takes it (and its value, advancing i) into `options` and
// returns true; `problem` is set when it is misused (a missing value, a second method).
// Returns false for any other argument.
bool TakeEvaOption(const std::vector<std::string>& args, std::size_t& i, EvaOptions& options, std::string& problem);

// The combination problem of complete options ("" when they fit together): --less-than
// and --limit belong to the exceedance methods.
std::string CheckEvaOptions(const EvaOptions& options);

// What the clicks found.
struct EvaOutcome {
  bool Opened = false;           // the frame opened
  std::optional<int> Events;     // events (or periods) of a Highlight that ran
  std::vector<double> Extremes;  // exceedances, intervals or period extremes
  bool Replaced = false;         // the extremes became the working data
};

// After a paste: the EVA button (when enabled), then in the frame the direction, the
// limit, the use of the exceedances or the period kind and the period, the Highlight, and
// the Replace when the Highlight enabled it. The intervals are the ones Replace would
// use, also when Replace stays disabled. Nothing is clicked for EvaMethod::None.
EvaOutcome RunEvaClicks(Workbench& wb, const EvaOptions& options);

// "limit" (the limit box's text), "events" (null without a Highlight), "extremes" and
// "replaced".
void WriteEvaOutcome(JsonWriter& json, const Workbench& wb, const EvaOutcome& outcome);

}  // namespace kalvemir::cli
