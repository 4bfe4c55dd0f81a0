// Kalvemir benchmarks - the Q-Q data plot of 10000 points in the real window, with the
// repaint after every point (Qt's offscreen platform unless a display is chosen). Must
// stay under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>
#include <string>

#include "app/chart_commands.h"
#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/quiet_host.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "stats/number_text.h"
#include "ui/qt_host.h"
#include "ui/statistics_window.h"

namespace {

std::string GammaColumn(int lines) {
  std::mt19937_64 random(20261213);
  std::gamma_distribution<double> gamma(2.5, 120.0);
  std::string text;
  for (int i = 0; i < lines; ++i) text += kalvemir::NumberText(gamma(random)) + "\r\n";
  return text;
}

// The window's own host repaints the window; only the clipboard is the benchmark's.
class ClipboardHost : public kalvemir::ui::QtHost {
 public:
  using QtHost::QtHost;
  std::string ClipboardText() override { return text; }
  void ClearClipboard() override {}
  void ShowInformation(const std::string&) override {}
  void ShowError(const std::string&) override {}
  std::string text;
};

void BM_QQdataPlotInTheWindow(benchmark::State& state) {
  kalvemir::ui::StatisticsWindow* window_ptr = nullptr;
  ClipboardHost host(nullptr, [&window_ptr] {
    if (window_ptr != nullptr) window_ptr->Render();
  });
  host.text = GammaColumn(static_cast<int>(state.range(0)));
  kalvemir::ui::StatisticsWindow window(&host);
  window_ptr = &window;
  window.show();
  window.RunCommand([&] { kalvemir::Paste(window.Model()); });
  window.RunCommand([&] { kalvemir::FitCommand(window.Model(), kalvemir::DistributionId::Gamma); });
  QApplication::processEvents();
  for (auto _ : state) {
    window.RunCommand([&] { kalvemir::Refresh(window.Model()); });
    window.RunCommand([&] { kalvemir::QQdataChart(window.Model()); });
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.Model().charts.LastQQ.Drawn);
  }
  state.counters["points"] = window.Model().charts.LastQQ.Drawn;
}
BENCHMARK(BM_QQdataPlotInTheWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
