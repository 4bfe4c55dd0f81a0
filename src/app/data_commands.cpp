// Kalvemir - Paste and Clear: the dataset enters and leaves the program.
#include "app/data_commands.h"

#include <string>

#include "app/basic_statistics.h"
#include "app/clear_results.h"
#include "app/fit_menus.h"
#include "app/host.h"
#include "app/workbench.h"
#include "stats/column_text.h"

namespace kalvemir {

void Paste(Workbench& wb) {
  const std::string text = wb.host.ClipboardText();
  // The parse only looks at the first 10001 lines, so reading before the busy label is
  // cheap; the label still shows while the values are committed and analysed.
  ColumnReading reading = ReadColumn(text);
  if (reading.NoData) {
    wb.host.ShowError("No data on clipboard");
    return;
  }
  if (reading.TooLargeLine != 0) {
    wb.host.ShowError("Value too large on line " + std::to_string(reading.TooLargeLine));
    return;
  }
  wb.host.SetPointer(Pointer::Hourglass);
  wb.PleaseWaitVisible = true;
  wb.host.Repaint();

  Dataset& d = wb.dataset;
  wb.stats.Available = false;
  const int lines = static_cast<int>(reading.Values.size());
  d.Data = std::move(reading.Values);
  d.PastedData = d.Data;
  d.GridColours.assign(d.Data.size(), GridColour::White);
  d.SampleSize = lines;

  wb.host.SetPointer(Pointer::Default);
  wb.PleaseWaitVisible = false;
  wb.host.ClearClipboard();

  if (d.SampleSize > kMaximumSampleSize) {
    wb.host.ShowInformation("Maximum number of 10000 values pasted, remainder ignored");
    d.SampleSize = kMaximumSampleSize;
    d.Data.resize(kMaximumSampleSize);
    d.PastedData.resize(kMaximumSampleSize);
    d.GridColours.resize(kMaximumSampleSize);
  }
  d.PastedSampleSize = d.SampleSize;

  if (d.SampleSize < 20) {
    wb.host.ShowInformation(
        "Sample size far too small for statitical analysis.\nIdeally sample should include at least 30 values.");
    d.GridShown = false;
    EnterState(wb.commands, WindowState::TooFewValues);
    // Nothing is shown for too few values, not even what the statistics of an earlier
    // paste left before they failed.
    wb.panel.ClearColumn(ResultColumn::Calculated);
    wb.panel.SampleSize.Text.clear();
    wb.history = History{};
    return;
  }

  d.GridMinimum = 1;
  d.GridMaximum = d.SampleSize - 19;
  d.GridPosition = 1;
  d.GridShown = true;

  if (BasicStatistics(wb) == StatisticsOutcome::Failed) {
    // Values whose statistics leave the double range (squares of 1e200, a bin count
    // beyond 32767) end the paste here: the values and whatever was computed before the
    // failure stay shown and Paste stays available for another try. The user is told,
    // with the program's message for a numerical failure.
    EnterState(wb.commands, WindowState::PasteFailed);
    wb.host.ShowError("Sorry. Unexpected error");
    return;
  }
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
}

}  // namespace kalvemir
