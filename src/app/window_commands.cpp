// Kalvemir - the main window's own commands.
#include "app/window_commands.h"

#include <algorithm>

#include "app/host.h"
#include "app/rank_command.h"
#include "app/workbench.h"

namespace kalvemir {
namespace {

// Hides both cross-hair lines of the first canvas_count canvases, in ChartArea order. Then hides
// the shared readout and resets the pointer. Callers pick how many leading canvases are touched,
// so the order of ChartArea's canvases decides which cross-hairs stay.
void HideCrosshairs(Workbench& wb, int canvas_count) {
  for (int i = 0; i < canvas_count; ++i) {
    Canvas& canvas = wb.charts.Canvases[static_cast<std::size_t>(i)].Drawing;
    CrosshairHorizontal(canvas).Visible = false;
    CrosshairVertical(canvas).Visible = false;
  }
  wb.charts.Readout.Visible = false;
  wb.host.SetPointer(Pointer::Default);
}

}  // namespace

// Puts back the bandwidth factors 0.3 and 1.7 (the same as Workbench's defaults), clears the
// discrete warning and the overflow flag, and puts the commands in their start-up states.
void StartUp(Workbench& wb) {
  wb.BandwidthFactorLow = 0.3;
  wb.BandwidthFactorHigh = 1.7;
  wb.DiscreteWarned = false;
  wb.context.OverflowFlag = false;
  wb.commands = CommandStates::AtStartUp();
}

void EnableAll(Workbench& wb) { EnterState(wb.commands, WindowState::Idle); }
void DisableAll(Workbench& wb) { EnterState(wb.commands, WindowState::Busy); }

// Visits every canvas by id. The line style goes back to solid before the erase. Histogram and
// Cumulative also hide their kernel segments and their own bandwidth label (Bandwidth for
// Histogram, CumulativeBandwidth for Cumulative). QQplot also hides its above and below point
// markers.
void Refresh(Workbench& wb) {
  for (int i = 0; i < kCanvasCount; ++i) {
    const auto id = static_cast<CanvasId>(i);
    ChartCanvas& canvas = wb.charts[id];
    canvas.Drawing.SetLineStyle(LineStyle::Solid);
    canvas.Drawing.Erase();
    if (id == CanvasId::Histogram || id == CanvasId::Cumulative) {
      for (OverlayLine& segment : KernelSegments(canvas.Drawing)) segment.Visible = false;
      (id == CanvasId::Histogram ? wb.charts.Bandwidth : wb.charts.CumulativeBandwidth).Visible = false;
    }
    canvas.Visible = false;
    if (id == CanvasId::QQplot) {
      wb.charts.PointsAboveVisible = false;
      wb.charts.PointsBelowVisible = false;
    }
  }
}

// Confirmation is asked only while Paste is disabled. A No returns false and changes nothing. A
// Yes sets QuitRequested, so a running computation can stop, then empties the history and the
// ranking.
bool Quit(Workbench& wb) {
  if (!wb.commands.IsEnabled(Command::Paste)) {
    if (!wb.host.AskYesNo("Data will be deleted. Are\nyou sure you want to exit?")) return false;
  }
  wb.QuitRequested = true;
  wb.history = History{};
  DiscardRanking(wb);
  return true;
}

// std::clamp needs GridMinimum <= GridMaximum. With 1 and 40, a position of 55 becomes 40 and 0
// becomes 1.
void ScrollGrid(Workbench& wb, int position) {
  wb.dataset.GridPosition = std::clamp(position, wb.dataset.GridMinimum, wb.dataset.GridMaximum);
}

void PointerOverBackground(Workbench& wb) { HideCrosshairs(wb, kCanvasCount); }

// Only the first kDataCanvasCount canvases lose their cross-hairs here, against all kCanvasCount
// over the background.
void PointerOverPanelOrFrame(Workbench& wb) { HideCrosshairs(wb, kDataCanvasCount); }

}  // namespace kalvemir
