// Kalvemir - the Host of kalvemir-cli: the input text is the clipboard, message boxes
// are collected for the JSON output, questions are answered Yes.
#pragma once

#include <string>
#include <vector>

#include "app/host.h"

namespace kalvemir::cli {

struct CollectedMessage {
  std::string Icon;  // "information", "error" or "question"
  std::string Text;
};

class CliHost : public Host {
 public:
  explicit CliHost(std::string clipboard) : clipboard_(std::move(clipboard)) {}

  void ShowInformation(const std::string& text) override { messages_.push_back({"information", text}); }
  void ShowError(const std::string& text) override { messages_.push_back({"error", text}); }
  bool AskYesNo(const std::string& text) override {
    messages_.push_back({"question", text});
    return true;
  }
  void ProcessEvents() override {}
  void Repaint() override {}
  void Beep() override {}
  std::string ClipboardText() override { return clipboard_; }
  void ClearClipboard() override { clipboard_.clear(); }
  void SetPointer(Pointer) override {}

  const std::vector<CollectedMessage>& Messages() const { return messages_; }

 private:
  std::string clipboard_;
  std::vector<CollectedMessage> messages_;
};

}  // namespace kalvemir::cli
