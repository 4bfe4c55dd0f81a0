// Kalvemir - the Chart menu items, the kernel bandwidth sliders and the pointer readout.
#include "app/chart_commands.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "app/fitted_distribution.h"
#include "app/host.h"
#include "app/workbench.h"
#include "charts/cumulative_charts.h"
#include "charts/density_charts.h"
#include "charts/kernel.h"
#include "charts/probability_plots.h"
#include "stats/numerical_failure.h"
#include "stats/number_text.h"
#include "stats/rounding.h"

namespace kalvemir {
namespace {

constexpr const char* kUnexpectedError = "Sorry. Unexpected error";
constexpr const char* kWeibullWarning = "Parameters in Weibull-III distribution\ncause an error when plotting PDF";

Canvas& DrawingOf(Workbench& wb, CanvasId id) { return wb.charts[id].Drawing; }

std::span<const double> WorkingData(const Workbench& wb) {
  // first(SampleSize) requires SampleSize to be no more than Data.size().
  return std::span<const double>(wb.dataset.Data).first(static_cast<std::size_t>(wb.dataset.SampleSize));
}

// Runs a drawing step; a numerical failure ends it with the program's error message.
template <typename Step>
bool Guarded(Workbench& wb, Step step) {
  // Only NumericalFailure is caught; other exceptions pass through. The false return lets callers
  // skip their follow-up steps.
  try {
    step();
    return true;
  } catch (const NumericalFailure&) {
    wb.host.ShowError(kUnexpectedError);
    return false;
  }
}

// One of the checked distribution's functions, evaluated with the fit's parameters.
struct Fitted {
  const DistributionInfo* Info = nullptr;
  // The pointer-to-member picks Pdf, Cdf or Qf from the same table entry. The lambda holds wb by
  // reference and the entry by pointer, so the ChartFunction must not outlive either.
  ChartFunction Function(Workbench& wb, DistributionFunction DistributionInfo::*which) const {
    const DistributionInfo* info = Info;
    return [&wb, info, which](double x) { return EvaluateFitted(wb, *info, info->*which, x); };
  }
};

std::optional<Fitted> CurrentFit(const Workbench& wb) {
  const std::optional<DistributionId> id = CheckedDistribution(wb);
  if (!id) return std::nullopt;
  return Fitted{&Info(*id)};
}

// --- kernel curves -------------------------------------------------------------------

enum class KernelKind { Density, Cumulative };

KernelBandwidth& StripOf(Workbench& wb, KernelKind kind) {
  return kind == KernelKind::Density ? wb.charts.Bandwidth : wb.charts.CumulativeBandwidth;
}

// Steps 2 and 3 of a kernel chart: the curve for bandwidth h and the segments on it.
void DrawKernel(Workbench& wb, KernelKind kind, double h) {
  const Statistics& s = wb.stats;
  if (kind == KernelKind::Density) {
    // The densities are kept in KernelCurve and placed over the histogram.
    const CurveValues densities = KernelDensities(WorkingData(wb), DensityAbscissae(s.BinStart, s.BinEnd), h);
    wb.charts.KernelCurve = densities;
    PlaceKernelCurve(DrawingOf(wb, CanvasId::Histogram), densities, s);
    return;
  }
  // delta is a hundredth of the bin span and is passed to RunningIntegral. For example, bins from
  // 0 to 50 give a delta of 0.5.
  const double delta = (s.BinEnd - s.BinStart) / 100.0;
  const CurveValues densities = KernelDensities(WorkingData(wb), CumulativeAbscissae(s.BinStart, s.BinEnd), h);
  // KernelCurve therefore holds cumulative values after a cumulative draw and densities after a
  // density draw, whichever ran last.
  wb.charts.KernelCurve = RunningIntegral(densities, delta);
  PlaceCumulativeKernelCurve(DrawingOf(wb, CanvasId::Cumulative), wb.charts.KernelCurve);
}

void KernelChart(Workbench& wb, KernelKind kind) {
  if (!wb.stats.Available) return;
  ShowChart(wb, kind == KernelKind::Density ? CanvasId::Histogram : CanvasId::Cumulative);
  Guarded(wb, [&] {
    // The base bandwidth is stored so that later slider moves can scale it without recomputing.
    const double base = BaseBandwidth(wb.stats.KernelWidthFactor, wb.stats.StdDev, wb.dataset.SampleSize);
    wb.charts.BaseBandwidth = base;
    DrawKernel(wb, kind, base);
    KernelBandwidth& strip = StripOf(wb, kind);
    // The slider is reset to the position whose factor is one, so the strip's text matches the
    // base bandwidth just drawn.
    strip.Slider = SliderAtFactorOne(wb.BandwidthFactorLow, wb.BandwidthFactorHigh);
    strip.Text = NumberText(RoundToThreeFigures(base));
    strip.Visible = true;
  });
}

void SliderMoved(Workbench& wb, KernelKind kind, int slider, bool completed) {
  KernelBandwidth& strip = StripOf(wb, kind);
  // The slider position is recorded even when nothing can be redrawn.
  strip.Slider = slider;
  // The negated test also rejects a NaN base and the initial 0.0 left before any kernel chart ran.
  if (!wb.stats.Available || !(wb.charts.BaseBandwidth > 0.0)) return;
  const double h = wb.charts.BaseBandwidth * BandwidthFactor(slider, wb.BandwidthFactorLow, wb.BandwidthFactorHigh);
  // Scroll events (completed false) redraw without changing the text; only a Change writes the
  // rounded bandwidth.
  if (completed) strip.Text = NumberText(RoundToThreeFigures(h));
  Guarded(wb, [&] { DrawKernel(wb, kind, h); });
}

// --- pointer readout -----------------------------------------------------------------

struct DataValues {
  double X;
  double Y;
};

// The data values under the pointer, as each canvas maps them back.
DataValues ValuesAt(const Workbench& wb, CanvasId id, CanvasPoint at, double w, double h) {
  const Statistics& s = wb.stats;
  const BootstrapAxes& b = wb.charts.Bootstrap;
  // fx and fy are fractions of the canvas width and height. fy counts from the top, so y values
  // are inverted with 1 - fy.
  const double fx = at.X / w;
  const double fy = at.Y / h;
  const double bins_x = s.BinStart + fx * (s.BinEnd - s.BinStart);
  const auto span = [&](double low, double high, double f) { return low + f * (high - low); };
  const auto down = [&](double low, double high) { return high - fy * (high - low); };
  switch (id) {
    // The histogram's y runs from DensityAxisTop at the top to 0 at the bottom: with a top of 0.4
    // and fy 0.25, y is 0.3.
    case CanvasId::Histogram: return {bins_x, s.DensityAxisTop * (1.0 - fy)};
    case CanvasId::Cumulative: return {bins_x, 1.0 - fy};
    case CanvasId::PPplot: return {fx, 1.0 - fy};
    // Both Q-Q axes span BinStart..BinEnd.
    case CanvasId::QQplot: return {bins_x, s.BinStart + (1.0 - fy) * (s.BinEnd - s.BinStart)};
    case CanvasId::VarMean:
      // The bootstrap canvases map through the ranges their chart commands saved. Before such a
      // chart is drawn, the ranges are 0..0, so both readouts are 0.
      return {span(b.MeanAxisMin, b.MeanAxisMax, fx), down(b.VarianceAxisMin, b.VarianceAxisMax)};
    case CanvasId::Centiles:
      return {span(b.Centile99AxisMin, b.Centile99AxisMax, fx), down(b.Centile1AxisMin, b.Centile1AxisMax)};
    case CanvasId::KurtSkew:
      return {span(b.SkewnessAxisMin, b.SkewnessAxisMax, fx), down(b.KurtosisAxisMin, b.KurtosisAxisMax)};
  }
  // This is reached only for a CanvasId value outside the listed cases.
  return {0.0, 0.0};
}

// RoundToThreeFigures as text; empty when the value is beyond the double range.
std::string ReadoutText(double v) {
  // A zero canvas size makes fx or fy infinite or NaN, and then the readout is left empty.
  if (!std::isfinite(v)) return std::string();
  return NumberText(RoundToThreeFigures(v));
}

}  // namespace

void ShowChart(Workbench& wb, CanvasId canvas, bool keep_range_labels) {
  // Exactly one canvas is made visible and both bandwidth strips are hidden; the kernel commands
  // show their own strip again afterwards.
  for (int i = 0; i < kCanvasCount; ++i) wb.charts.Canvases[static_cast<std::size_t>(i)].Visible = i == static_cast<int>(canvas);
  wb.charts.Bandwidth.Visible = false;
  wb.charts.CumulativeBandwidth.Visible = false;
  // The Q-Q commands pass true, so the labels from the last data plot stay visible until they are
  // replaced.
  if (!keep_range_labels) {
    wb.charts.PointsAboveVisible = false;
    wb.charts.PointsBelowVisible = false;
  }
  wb.frames.BootstrapVisible = false;
  EnterState(wb.commands, WindowState::ChartShown);
}

void HistogramChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  ShowChart(wb, CanvasId::Histogram);
  DrawHistogram(DrawingOf(wb, CanvasId::Histogram), wb.stats);
}

void KernelDensityChart(Workbench& wb) { KernelChart(wb, KernelKind::Density); }

void PdfChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  const std::optional<Fitted> fit = CurrentFit(wb);
  if (!fit) return;
  ShowChart(wb, CanvasId::Histogram);
  // The flag is cleared before drawing, so only a failure recorded during this draw can bring up
  // the Weibull warning.
  wb.context.WeibullDensityFailed = false;
  const bool drawn = Guarded(wb, [&] {
    DrawDensityCurve(DrawingOf(wb, CanvasId::Histogram), wb.stats, fit->Function(wb, &DistributionInfo::Pdf));
  });
  // The warning needs a draw that finished without NumericalFailure, with Weibull3 as the checked
  // distribution.
  if (drawn && fit->Info->Id == DistributionId::Weibull3 && wb.context.WeibullDensityFailed) {
    wb.host.ShowInformation(kWeibullWarning);
  }
}

void BandwidthScroll(Workbench& wb, int slider) { SliderMoved(wb, KernelKind::Density, slider, false); }
void BandwidthChange(Workbench& wb, int slider) { SliderMoved(wb, KernelKind::Density, slider, true); }

void EdfChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  ShowChart(wb, CanvasId::Cumulative);
  DrawEdf(DrawingOf(wb, CanvasId::Cumulative), wb.stats);
}

void KernelCumulativeChart(Workbench& wb) { KernelChart(wb, KernelKind::Cumulative); }

void CdfChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  const std::optional<Fitted> fit = CurrentFit(wb);
  if (!fit) return;
  ShowChart(wb, CanvasId::Cumulative);
  Guarded(wb, [&] { DrawCdfCurve(DrawingOf(wb, CanvasId::Cumulative), wb.stats, fit->Function(wb, &DistributionInfo::Cdf)); });
}

void CumulativeBandwidthScroll(Workbench& wb, int slider) { SliderMoved(wb, KernelKind::Cumulative, slider, false); }
void CumulativeBandwidthChange(Workbench& wb, int slider) { SliderMoved(wb, KernelKind::Cumulative, slider, true); }

void PPplotChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  const std::optional<Fitted> fit = CurrentFit(wb);
  if (!fit) return;
  ShowChart(wb, CanvasId::PPplot);
  Guarded(wb, [&] { DrawPPplot(DrawingOf(wb, CanvasId::PPplot), wb.stats, fit->Function(wb, &DistributionInfo::Cdf)); });
}

void QQdataChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  const std::optional<Fitted> fit = CurrentFit(wb);
  if (!fit) return;
  ShowChart(wb, CanvasId::QQplot, true);
  const ChartFunction qf = fit->Function(wb, &DistributionInfo::Qf);
  Canvas& canvas = DrawingOf(wb, CanvasId::QQplot);
  QQDataCounts counts;
  const bool drawn = Guarded(wb, [&] {
    // Repainting between points lets the window update while drawing; returning false stops
    // drawing when a Quit is requested.
    counts = DrawQQdataPoints(canvas, wb.stats, qf, [&wb] {
      wb.host.Repaint();
      return !wb.QuitRequested;
    });
  });
  // A drawing that failed or was stopped keeps the previous counts and labels, and skips the
  // interquartile line.
  if (!drawn || counts.Stopped) return;
  wb.charts.LastQQ = {counts.Above, counts.Below, counts.Drawn};
  ChartArea& charts = wb.charts;
  // A label is shown only when at least one point fell outside the range. Its caption is rewritten
  // only then, so a hidden label keeps its old text.
  charts.PointsBelowVisible = counts.Below >= 1;
  if (charts.PointsBelowVisible) charts.PointsBelowCaption = PointsOutsideCaption(counts.Below, false);
  charts.PointsAboveVisible = counts.Above >= 1;
  if (charts.PointsAboveVisible) charts.PointsAboveCaption = PointsOutsideCaption(counts.Above, true);
  // The line has its own guard, so a failure there shows the error but keeps the points, counts
  // and labels already set.
  Guarded(wb, [&] { DrawInterquartileLine(canvas, wb.stats, qf); });
}

void QQcentilesChart(Workbench& wb) {
  if (!wb.stats.Available) return;
  const std::optional<Fitted> fit = CurrentFit(wb);
  if (!fit) return;
  ShowChart(wb, CanvasId::QQplot, true);
  Guarded(wb, [&] {
    // Messages from the centile plot are shown as information through the host.
    DrawQQcentiles(DrawingOf(wb, CanvasId::QQplot), wb.stats, fit->Function(wb, &DistributionInfo::Qf),
                   [&wb](const std::string& text) { wb.host.ShowInformation(text); });
  });
}

void PointerOverCanvas(Workbench& wb, CanvasId id, CanvasPoint at) {
  // The crosshair follows the pointer: the horizontal line is pinned at at.Y and the vertical line
  // at at.X.
  wb.host.SetPointer(Pointer::Crosshair);
  Canvas& canvas = DrawingOf(wb, id);
  OverlayLine& horizontal = CrosshairHorizontal(canvas);
  horizontal.From.Y = horizontal.To.Y = at.Y;
  horizontal.Visible = true;
  OverlayLine& vertical = CrosshairVertical(canvas);
  vertical.From.X = vertical.To.X = at.X;
  vertical.Visible = true;
  PointerReadout& readout = wb.charts.Readout;
  readout.Visible = true;
  readout.Canvas = id;
  readout.At = at;
  // The canvas's own size gives the fractions that ValuesAt maps back to data values.
  const DataValues values = ValuesAt(wb, id, at, canvas.Width(), canvas.Height());
  readout.XText = ReadoutText(values.X);
  readout.YText = ReadoutText(values.Y);
}

}  // namespace kalvemir
