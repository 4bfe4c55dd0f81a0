// Kalvemir - kalvemir-cli timeseries: paste the input and run the Time Series item.
#include "cli/timeseries_cli.h"

#include <iostream>
#include <optional>

#include "app/data_commands.h"
#include "app/time_series_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// Reports every problem under the command name "timeseries".
int UsageError(std::ostream& err, const std::string& problem) {
  return cli::UsageError(err, "timeseries", problem);
}

// "max_lag" stays null until an analysis has run. Lags and coefficients are written from whatever
// the state holds, with Coefficients[a] paired to Lags[a], so Coefficients must hold at least one
// entry per lag.
void WriteModel(JsonWriter& json, const TimeSeriesState& ts) {
  json.Key("max_lag");
  if (ts.Analysed) {
    json.Integer(ts.MaxLag);
  } else {
    json.Null();
  }
  json.Key("lags").BeginArray();
  for (int lag : ts.Lags) json.Integer(lag);
  json.EndArray();
  json.Key("coefficients").BeginArray();
  for (std::size_t a = 0; a < ts.Lags.size(); ++a) {
    json.BeginObject();
    json.Key("lag").Integer(ts.Lags[a]);
    // Only the rows the window has show a text.
    json.Key("text").String(a < ts.Rows.size() ? ts.Rows[a].Text : std::string());
    json.Key("value").Number(ts.Coefficients[a]);
    json.EndObject();
  }
  json.EndArray();
  json.Key("noise").String(ts.Noise);
  json.Key("explained").String(ts.Explained);
}

}  // namespace

int RunTimeSeriesCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<std::string> file;
  // Arguments are checked in order and the first offending one decides the message: "a -x" reports
  // the option, while "a b -x" reports a second FILE.
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-') return UsageError(err, "unknown option " + arg);
    if (file) return UsageError(err, "more than one FILE");
    file = arg;
  }
  std::string text;
  if (!ReadInputText(file, in, text, err)) return 2;

  CliHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  // The menu item responds only when it is enabled.
  if (wb.commands.IsEnabled(Command::TimeSeries)) RunTimeSeries(wb);

  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  WriteStatistics(json, wb);
  // The model is written even when the item was disabled, from the state start-up and paste left
  // behind.
  WriteModel(json, wb.timeseries);
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

}  // namespace kalvemir::cli
