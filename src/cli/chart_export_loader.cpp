// Kalvemir - kalvemir-cli's side of the chart export module.
#include "cli/chart_export_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "chart_export/chart_export.h"

namespace kalvemir::cli {
namespace {

// Where the module may be: beside the program (the build tree) or in the library folder
// of an installation.
std::vector<std::filesystem::path> ModulePlaces() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / chart_export::kModuleFile, folder / ".." / "lib" / "kalvemir" / chart_export::kModuleFile};
}

chart_export::SaveChartFunction LoadModule(std::string& why) {
  // Loaded once and kept for the life of the process: the toolkit does not expect to be
  // unloaded.
  static chart_export::SaveChartFunction loaded = nullptr;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    failure = "the chart export module was not found";
    for (const std::filesystem::path& place : ModulePlaces()) {
      void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (module == nullptr) {
        std::error_code error;
        if (std::filesystem::exists(place, error)) failure = dlerror();
        continue;
      }
      loaded = reinterpret_cast<chart_export::SaveChartFunction>(dlsym(module, chart_export::kEntryPoint));
      if (loaded != nullptr) break;
      failure = "the chart export module has no entry point";
    }
  }
  if (loaded == nullptr) why = failure;
  return loaded;
}

}  // namespace

bool SaveChartFile(const RecordingCanvas& canvas, const std::string& path, std::string& why) {
  const chart_export::SaveChartFunction save = LoadModule(why);
  if (save == nullptr) return false;
  if (!save(canvas, path.c_str())) {
    why.clear();
    return false;
  }
  return true;
}

}  // namespace kalvemir::cli
