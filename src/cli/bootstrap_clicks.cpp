// Kalvemir - the bootstrap options of kalvemir-cli: the clicks they stand for and the
// JSON of the run.
#include "cli/bootstrap_clicks.h"

#include <charconv>

#include "app/bootstrap_command.h"
#include "app/frame_commands.h"
#include "bootstrap/uniform_stream.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// An empty string passes, so "--trials ''" types an empty text into the box.
bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool TakeBootstrapOption(const std::vector<std::string>& args, std::size_t& i, BootstrapOptions& options,
                         std::string& problem) {
  const std::string& arg = args[i];
  // Any other argument returns false with i unchanged, so the caller can try its other parsers.
  if (arg != "--trials" && arg != "--confidence" && arg != "--seed") return false;
  if (i + 1 >= args.size()) {
    problem = arg + " needs a value";
    // A missing value still returns true, so the caller reports the problem instead of treating
    // the option as FILE.
    return true;
  }
  // Advancing i consumes the value, so the caller's loop moves on to the argument after it.
  const std::string& value = args[++i];
  if (arg == "--seed") {
    std::uint64_t seed = 0;
    // The parse must consume the whole text and fit in 64 bits. "12x" stops at 'x' and is refused,
    // and a value above the maximum gives an out-of-range error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
      problem = "--seed needs a whole number from 0 to 18446744073709551615: " + value;
    } else {
      options.Seed = seed;
    }
    return true;
  }
  // Trials and confidence stay text after this check, so leading zeros and large numbers reach the
  // box exactly as typed, and the box's own rules judge them.
  if (!AllDigits(value)) {
    problem = arg + " takes digits only, as its box does: " + value;
    return true;
  }
  (arg == "--trials" ? options.Trials : options.Confidence) = value;
  return true;
}

// Each step checks that its control is enabled before clicking it, as a user can only click
// enabled controls. The first refusal returns none and leaves the later steps undone.
std::optional<std::uint64_t> RunBootstrapClicks(Workbench& wb, const BootstrapOptions& options) {
  if (!wb.commands.IsEnabled(Command::Bootstrap)) return std::nullopt;
  ToggleBootstrapFrame(wb);
  // The frame is checked after the toggle, because toggling a frame that is already shown would
  // hide it.
  if (!wb.frames.BootstrapVisible || !wb.commands.IsEnabled(Command::BootstrapFrame)) return std::nullopt;
  if (options.Trials) wb.frames.BootstrapTrials = *options.Trials;
  if (options.Confidence) wb.frames.BootstrapConfidence = *options.Confidence;
  if (!wb.commands.IsEnabled(Command::BootstrapStart)) return std::nullopt;
  // The seed is stored before Start so that the run draws from it. Without --seed a fresh one is
  // chosen, and it is returned so the run can be repeated.
  const std::uint64_t seed = options.Seed ? *options.Seed : FreshSeed();
  wb.bootstrap.Seed = seed;
  if (StartBootstrap(wb) == BootstrapStartResult::NotRun) return std::nullopt;
  return seed;
}

void WriteBootstrapOutcome(JsonWriter& json, const Workbench& wb, std::optional<std::uint64_t> seed) {
  json.Key("confidence").BeginObject();
  // The loop casts each index 0 to kStatisticRowCount - 1 to a row, which relies on the rows being
  // numbered consecutively from zero.
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    const ResultCell& cell = wb.panel.Cell(ResultColumn::Confidence, row);
    json.Key(StatisticKey(row)).BeginObject().Key("text").String(cell.Text).Key("amber").Bool(cell.Amber).EndObject();
  }
  json.EndObject();
  json.Key("trials");
  // A trial count of zero means no completed run, and it is written as null.
  if (wb.bootstrap.Trials.NumberOfTrials > 0) {
    json.Integer(wb.bootstrap.Trials.NumberOfTrials);
  } else {
    json.Null();
  }
  json.Key("seed");
  if (seed) {
    // A decimal string keeps all 64 bits exact, whereas JSON readers that store numbers as doubles
    // would round seeds above 2^53.
    json.String(std::to_string(*seed));
  } else {
    json.Null();
  }
}

}  // namespace kalvemir::cli
