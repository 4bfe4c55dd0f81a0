// Kalvemir - the JSON form of what the window shows, shared by the CLI commands.
#pragma once

#include <vector>

#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/json_writer.h"

namespace kalvemir::cli {

// "messages": every message box shown, in order.
void WriteMessages(JsonWriter& json, const std::vector<CollectedMessage>& messages);
// "sample_size", "calculated" (texts of the calculated column) and "bins" (null
// without statistics).
void WriteStatistics(JsonWriter& json, const Workbench& wb);
// The JSON key of a statistic row: "mean", "std_devn", ... "upper_bound".
const char* StatisticKey(StatisticRow row);

}  // namespace kalvemir::cli
