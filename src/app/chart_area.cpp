// Kalvemir - the chart area of the main window: the seven canvases and their companions.
#include "app/chart_area.h"

namespace kalvemir {

ChartArea::ChartArea()
    : Canvases{ChartCanvas(CanvasId::Histogram), ChartCanvas(CanvasId::Cumulative), ChartCanvas(CanvasId::PPplot),
               ChartCanvas(CanvasId::QQplot),    ChartCanvas(CanvasId::KurtSkew),   ChartCanvas(CanvasId::VarMean),
               ChartCanvas(CanvasId::Centiles)} {}

}  // namespace kalvemir
