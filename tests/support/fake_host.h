// Kalvemir tests - a Host that records every message and answers Yes/No from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/host.h"

namespace kalvemir::test {

struct RecordedMessage {
  enum class Kind { Information, Error, Question } Icon;
  std::string Text;
};

class FakeHost : public Host {
 public:
  void ShowInformation(const std::string& text) override { messages.push_back({RecordedMessage::Kind::Information, text}); }
  void ShowError(const std::string& text) override { messages.push_back({RecordedMessage::Kind::Error, text}); }
  bool AskYesNo(const std::string& text) override {
    messages.push_back({RecordedMessage::Kind::Question, text});
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ProcessEvents() override {
    ++process_events_calls;
    if (on_process_events) on_process_events();
  }
  void Repaint() override { ++repaint_calls; }
  void Beep() override { ++beeps; }
  std::string ClipboardText() override { return clipboard; }
  void ClearClipboard() override { clipboard.clear(); }
  void SetPointer(Pointer p) override { pointer = p; }

  // Texts of the recorded messages, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : messages) texts.push_back(m.Text);
    return texts;
  }

  std::string clipboard;
  std::deque<bool> answers;  // Yes/No answers, in order; No when exhausted
  std::vector<RecordedMessage> messages;
  Pointer pointer = Pointer::Default;
  int process_events_calls = 0;
  // Runs at every event point of a long computation (a fit iteration).
  std::function<void()> on_process_events;
  int repaint_calls = 0;
  int beeps = 0;
};

}  // namespace kalvemir::test
