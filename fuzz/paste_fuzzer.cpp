// Kalvemir fuzz target: any clipboard text through Paste and the statistics. A crash,
// a hang, or an infinity or NaN in the results panel or the bins is a finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/data_commands.h"
#include "app/quiet_host.h"
#include "app/window_commands.h"
#include "app/workbench.h"

namespace {

void CheckText(const std::string& text) {
  if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos) std::abort();
}

void CheckNumber(double x) {
  if (!std::isfinite(x)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kalvemir::QuietHost host(std::string(reinterpret_cast<const char*>(data), size));
  kalvemir::Workbench wb(host);
  kalvemir::StartUp(wb);
  kalvemir::Paste(wb);
  for (const auto& column : wb.panel.Cells) {
    for (const kalvemir::ResultCell& cell : column) CheckText(cell.Text);
  }
  const kalvemir::Statistics& s = wb.stats;
  if (s.Available) {
    for (double x : {s.Mean, s.Variance, s.StdDev, s.Skewness, s.Kurtosis, s.BinWidth, s.BinStart, s.BinEnd,
                     s.DensityAxisTop, s.KernelWidthFactor}) {
      CheckNumber(x);
    }
    for (double x : s.Centiles) CheckNumber(x);
    for (double x : s.BinDensities) CheckNumber(x);
    long total = 0;
    for (int c : s.BinCounts) total += c;
    if (total != wb.dataset.SampleSize) std::abort();
  }
  // Clear and paste again: the model must come back to a clean state.
  kalvemir::Clear(wb);
  if (wb.dataset.SampleSize != 0 || wb.stats.Available) std::abort();
  return 0;
}
