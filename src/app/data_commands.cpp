// Kalvemir - Paste and Clear: the dataset enters and leaves the program.
#include "app/data_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "app/basic_statistics.h"
#include "app/clear_results.h"
#include "app/fit_menus.h"
#include "app/host.h"
#include "app/rank_command.h"
#include "app/workbench.h"
#include "stats/column_text.h"

namespace kalvemir {

namespace {

std::string RefusalMessage(const ColumnReading& reading) {
  const std::string line = std::to_string(reading.Line);
  switch (reading.Refusal) {
    case ColumnRefusal::NoNumber:
      return "Line " + line + " holds no number: " + reading.Quoted;
    case ColumnRefusal::DecimalComma:
      return "Line " + line + " reads " + reading.Quoted +
             ": use a point as the decimal separator and no thousands separators";
    case ColumnRefusal::TooLarge:
      return "Value too large on line " + line;
    case ColumnRefusal::NoData:
    case ColumnRefusal::None:
      break;
  }
  return "No data on clipboard";
}

}  // namespace

void Paste(Workbench& wb) {
  const std::string text = wb.host.ClipboardText();
  // The parse only looks at the first 10001 values, so reading before the busy label is
  // cheap; the label still shows while the values are analysed and committed.
  ColumnReading reading = ReadColumn(text);
  if (reading.SeveralColumns) wb.host.ShowInformation("Only the first column was read.");
  if (reading.Refusal != ColumnRefusal::None) {
    // Nothing changes and the clipboard is kept, so the user can mend the text.
    wb.host.ShowError(RefusalMessage(reading));
    return;
  }
  wb.host.SetPointer(Pointer::Hourglass);
  wb.PleaseWaitVisible = true;
  wb.host.Repaint();

  std::vector<double>& values = reading.Values;
  const bool capped = values.size() > static_cast<std::size_t>(kMaximumSampleSize);
  if (capped) values.resize(kMaximumSampleSize);
  const int n = static_cast<int>(values.size());

  // A dataset is analysed before anything changes: values whose statistics leave the
  // double range (squares of 1e200, a bin count beyond 32767) load nothing, and the
  // window stays as it was (Empty after start-up or Clear), clipboard included.
  Statistics computed;
  if (n >= 20) {
    ComputeDescriptiveStatistics(values, computed);
    if (computed.Outcome == StatisticsOutcome::Failed) {
      wb.host.SetPointer(Pointer::Default);
      wb.PleaseWaitVisible = false;
      wb.host.ShowError("Sorry. Unexpected error");
      return;
    }
  }

  Dataset& d = wb.dataset;
  wb.stats.Available = false;
  d.Data = std::move(values);
  d.PastedData = d.Data;
  d.GridColours.assign(d.Data.size(), GridColour::White);
  d.SampleSize = n;
  d.PastedSampleSize = n;

  wb.host.SetPointer(Pointer::Default);
  wb.PleaseWaitVisible = false;
  wb.host.ClearClipboard();

  if (capped) wb.host.ShowInformation("Maximum number of 10000 values pasted, remainder ignored");

  if (n < 20) {
    wb.host.ShowInformation(
        "Sample size far too small for statitical analysis.\nIdeally sample should include at least 30 values.");
    d.GridShown = false;
    EnterState(wb.commands, WindowState::TooFewValues);
    return;
  }

  d.GridMinimum = 1;
  d.GridMaximum = n - 19;
  d.GridPosition = 1;
  d.GridShown = true;
  BasicStatistics(wb, std::move(computed));
  EnterState(wb.commands, WindowState::Loaded);
}

void Clear(Workbench& wb) {
  wb.frames.BootstrapVisible = false;
  wb.frames.EvaVisible = false;
  if (!wb.host.AskYesNo("Are you sure you want to clear all data?")) return;

  Dataset& d = wb.dataset;
  d.GridShown = false;

  wb.panel.ClearColumn(ResultColumn::Calculated);
  ClearBootstrap(wb);
  wb.eva.Limit.clear();
  wb.eva.Period.clear();
  ClearFit(wb);
  wb.panel.SampleSize.Text.clear();

  for (ChartCanvas& canvas : wb.charts.Canvases) {
    canvas.Drawing.Erase();
    canvas.Visible = false;
    for (OverlayLine& segment : KernelSegments(canvas.Drawing)) segment.Visible = false;
    for (OverlayMarker& marker : Markers(canvas.Drawing)) marker.Visible = false;
  }
  wb.charts.Bandwidth.Visible = false;
  wb.charts.CumulativeBandwidth.Visible = false;
  wb.charts.PointsAboveVisible = false;
  wb.charts.PointsBelowVisible = false;

  ChooseFunction(wb, FitFunction::CDF);
  ClearCheckedDistributions(wb);
  wb.DiscreteWarned = false;
  EnterState(wb.commands, WindowState::Cleared);
  wb.commands.EvaCaption = "EVA";
  wb.commands.EvaTooltip = "Define extreme values";

  // The dataset is gone: nothing may compute on it until the next paste.
  wb.stats = Statistics{};
  d.SampleSize = 0;
  d.PastedSampleSize = 0;
  d.Data.clear();
  d.PastedData.clear();
  d.GridColours.clear();
  wb.history = History{};
  wb.timeseries = TimeSeriesState{};
  DiscardRanking(wb);
}

}  // namespace kalvemir
