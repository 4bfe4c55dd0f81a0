// Kalvemir - kalvemir-cli timeseries: paste the input and run the Time Series item.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kalvemir::cli {

// kalvemir-cli timeseries [FILE] (args without "timeseries"). Paste of the input, then
// the Time Series menu item when it is enabled. Writes one JSON object: the messages,
// the statistics, "max_lag" (null when no analysis ran), "lags" of the final model,
// "coefficients" (lag, the text its box shows or "" beyond the fifteenth, the full
// value), "noise" and "explained" as shown. 0 when the command ran, 2 on a usage error.
int RunTimeSeriesCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kalvemir::cli
