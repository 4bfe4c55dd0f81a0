// Kalvemir - the bootstrap options of kalvemir-cli (bootstrap, and chart for the
// bootstrap charts): the clicks they stand for and the JSON of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workbench.h"
#include "cli/json_writer.h"

namespace kalvemir::cli {

struct BootstrapOptions {
  std::optional<std::string> Trials;      // typed into the trials box (digits only)
  std::optional<std::string> Confidence;  // typed into the confidence box (digits only)
  std::optional<std::uint64_t> Seed;      // seeds the generator: the run can be repeated
};


// When args[i] is a bootstrap option, takes it and its value (advancing i) into `options`
// and returns true; `problem` is set when it is misused: a missing value, a trials or
// confidence value with anything but digits (the boxes take nothing else), a seed that is
// not a whole number from 0 to 18446744073709551615. Returns false for any other argument.
bool TakeBootstrapOption(const std::vector<std::string>& args, std::size_t& i, BootstrapOptions& options,
                         std::string& problem);

// After a paste: the Bootstrap button (when enabled), the trials and confidence boxes as
// given, and Start (when enabled), the generator seeded with the seed when one is given.
// Returns the seed of the run (none when Start did not run one).
std::optional<std::uint64_t> RunBootstrapClicks(Workbench& wb, const BootstrapOptions& options);

// "confidence": the twelve confidence boxes keyed like "calculated", each {"text",
// "amber"}; "trials": the trials of the last completed run (null without one); "seed":
// the run's seed as a decimal string (null without a run).
void WriteBootstrapOutcome(JsonWriter& json, const Workbench& wb, std::optional<std::uint64_t> seed);

}  // namespace kalvemir::cli
