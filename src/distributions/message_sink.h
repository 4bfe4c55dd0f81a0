// Kalvemir - where a numerical kernel sends the message boxes it shows itself.
#pragma once

#include <string>

namespace kalvemir {

// The gamma function shows its own messages before it fails; the kernels reach the
// user through this seam, which the application's Host implements.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowInformation(const std::string& text) = 0;
  // Error (critical) icon. Lines of a multi-line text are separated by '\n'.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace kalvemir
