// Kalvemir - the chart export module loaded by kalvemir-cli (see chart_export.h).
#include <QGuiApplication>
#include <QString>
#include <memory>

#include "chart_export/chart_export.h"
#include "painting/chart_painter.h"

namespace {

// Qt's painting needs a GUI application: one on the offscreen platform, never on a
// display, for as long as it paints (none when one exists).
std::unique_ptr<QGuiApplication> GuiApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kalvemir-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

bool SaveChart(const kalvemir::RecordingCanvas& canvas, const char* path) {
  const std::unique_ptr<QGuiApplication> application = GuiApplication();
  return kalvemir::painting::SaveChart(canvas, QGuiApplication::font(), QString::fromUtf8(path));
}

// The entry point must have the type kalvemir-cli calls it through.
[[maybe_unused]] constexpr kalvemir::chart_export::SaveChartFunction kChecked = &SaveChart;

}  // namespace

extern "C" __attribute__((visibility("default"))) bool kalvemir_save_chart(const kalvemir::RecordingCanvas& canvas,
                                                                          const char* path) {
  return SaveChart(canvas, path);
}
