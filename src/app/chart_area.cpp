// Kalvemir - visibility of the chart canvases and their companions.
#include "app/chart_area.h"

namespace kalvemir {
namespace {
constexpr std::array<std::string_view, kCanvasCount> kStems{"Histogram", "Cumulative", "PPplot", "QQplot",
                                                            "KurtSkew",  "VarMean",    "Centiles"};
constexpr std::array<std::string_view, kCanvasCount> kNames{"picHistogram", "picCumulative", "picPPplot", "picQQplot",
                                                            "picKurtSkew",  "picVarMean",    "picCentiles"};
}  // namespace

std::string_view CanvasName(Canvas canvas) { return kNames[static_cast<std::size_t>(canvas)]; }
std::string_view CanvasStem(Canvas canvas) { return kStems[static_cast<std::size_t>(canvas)]; }

}  // namespace kalvemir
