// Kalvemir - the chart area of the main window: the seven canvases and their companions.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "charts/chart_canvases.h"

namespace kalvemir {

struct ChartCanvas {
  explicit ChartCanvas(CanvasId id) : Drawing(MakeChartCanvas(id)) {}
  bool Visible = false;
  RecordingCanvas Drawing;  // what is painted on it, its overlay items and captions
};

// A kernel bandwidth strip: fraBandwidth or fraCumulativeBandwidth.
struct KernelBandwidth {
  bool Visible = false;
  int Slider = 33;  // hsbBandwidth: 0..100
  std::string Text;  // txtBandwidth
};

// txtXaxis and txtYaxis: where the pointer is over which canvas, and the data values there.
struct PointerReadout {
  bool Visible = false;
  CanvasId Canvas = CanvasId::Histogram;
  CanvasPoint At;  // pointer position in the canvas, twips
  std::string XText;
  std::string YText;
};

// The ranges of the three bootstrap canvases, recomputed each time their chart is drawn.
struct BootstrapAxes {
  double MeanAxisMin = 0.0, MeanAxisMax = 0.0;
  double VarianceAxisMin = 0.0, VarianceAxisMax = 0.0;
  double Centile99AxisMin = 0.0, Centile99AxisMax = 0.0;
  double Centile1AxisMin = 0.0, Centile1AxisMax = 0.0;
  double SkewnessAxisMin = 0.0, SkewnessAxisMax = 0.0;
  double KurtosisAxisMin = 0.0, KurtosisAxisMax = 0.0;
};

// What the last Q-Q data plot counted (n - 1 points examined).
struct QQCounts {
  int Above = 0;
  int Below = 0;
  int Drawn = 0;
};

struct ChartArea {
  ChartArea();

  std::array<ChartCanvas, kCanvasCount> Canvases;
  KernelBandwidth Bandwidth;            // fraBandwidth, over the density canvas
  KernelBandwidth CumulativeBandwidth;  // fraCumulativeBandwidth
  // The range labels above and below the Q-Q canvas.
  bool PointsAboveVisible = false;
  bool PointsBelowVisible = false;
  std::string PointsAboveCaption = "0 points above plot range";
  std::string PointsBelowCaption = "0 points below plot range";
  QQCounts LastQQ;
  PointerReadout Readout;
  BootstrapAxes Bootstrap;
  // The kernel bandwidth at slider factor 1 and the last kernel curve (density or
  // cumulative, whichever kernel command ran last).
  double BaseBandwidth = 0.0;
  std::array<double, kKernelSegmentCount + 1> KernelCurve{};

  ChartCanvas& operator[](CanvasId c) { return Canvases[static_cast<std::size_t>(c)]; }
  const ChartCanvas& operator[](CanvasId c) const { return Canvases[static_cast<std::size_t>(c)]; }
};

}  // namespace kalvemir
