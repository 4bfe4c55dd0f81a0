// Kalvemir - a Host that shows nothing and answers Yes: for benchmarks and fuzzing,
// where only the computation matters.
#pragma once

#include <string>

#include "app/host.h"

namespace kalvemir {

class QuietHost : public Host {
 public:
  QuietHost() = default;
  explicit QuietHost(std::string text) : clipboard(std::move(text)) {}

  void ShowInformation(const std::string&) override {}
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
  void ProcessEvents() override {}
  void Repaint() override {}
  void Beep() override {}
  std::string ClipboardText() override { return clipboard; }
  void ClearClipboard() override {}
  void SetPointer(Pointer) override {}

  std::string clipboard;  // what Paste reads; kept after the paste so a run can repeat
};

}  // namespace kalvemir
