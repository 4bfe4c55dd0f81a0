// Kalvemir - the JSON form of what the window shows, shared by the CLI commands.
#include "cli/workbench_json.h"

#include <array>

namespace kalvemir::cli {

const char* StatisticKey(StatisticRow row) {
  // Indexed by the row's underlying value with no search, so the keys must stay in StatisticRow
  // order and number exactly kStatisticRowCount.
  static constexpr std::array<const char*, kStatisticRowCount> kKeys{
      "mean",      "std_devn",  "variance", "skewness",  "kurtosis",    "median",
      "quartile1", "quartile3", "centile1", "centile99", "lower_bound", "upper_bound"};
  return kKeys[static_cast<std::size_t>(row)];
}

void WriteMessages(JsonWriter& json, const std::vector<CollectedMessage>& messages) {
  json.Key("messages").BeginArray();
  for (const CollectedMessage& message : messages) {
    // Each collected message becomes one {"icon", "text"} object, kept in the order of the vector.
    json.BeginObject().Key("icon").String(message.Icon).Key("text").String(message.Text).EndObject();
  }
  json.EndArray();
}

void WriteStatistics(JsonWriter& json, const Workbench& wb) {
  json.Key("sample_size").Integer(wb.dataset.SampleSize);
  json.Key("calculated").BeginObject();
  // Walks every row from 0 to kStatisticRowCount - 1, so "calculated" always has one key per
  // statistic; its value is the panel cell's displayed text, not a number.
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    json.Key(StatisticKey(row)).String(wb.panel.Cell(ResultColumn::Calculated, row).Text);
  }
  json.EndObject();
  // The "bins" key is written before the availability test so it is present either way: null
  // without statistics, otherwise an object.
  json.Key("bins");
  const Statistics& s = wb.stats;
  if (!s.Available) {
    json.Null();
    return;
  }
  json.BeginObject();
  json.Key("width").Number(s.BinWidth);
  json.Key("start").Number(s.BinStart);
  json.Key("end").Number(s.BinEnd);
  json.Key("count").Integer(s.BinCount);
  json.Key("counts").BeginArray();
  // One integer per entry of BinCounts, in stored order.
  for (int count : s.BinCounts) json.Integer(count);
  json.EndArray();
  json.Key("density_axis_top").Number(s.DensityAxisTop);
  json.Key("kernel_width_factor").Number(s.KernelWidthFactor);
  json.EndObject();
}

}  // namespace kalvemir::cli
