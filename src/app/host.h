// Kalvemir - everything the application needs from the desktop, behind one seam.
#pragma once

#include <string>

#include "distributions/message_sink.h"

namespace kalvemir {

enum class Pointer { Default, Hourglass, Crosshair };

// The Qt window implements this with message boxes, the clipboard and the event loop;
// kalvemir-cli collects the messages; tests use a fake that records them and answers
// Yes/No from a script. Message boxes are titled "Kalvemir"; lines of a multi-line text
// are separated by '\n'.
class Host : public MessageSink {
 public:
  // Yes/No question without icon; true for Yes. Every question asks before data are
  // discarded, so No is the answer of Enter and of Escape.
  virtual bool AskYesNo(const std::string& text) = 0;
  // Lets the window process pending events, user input included (once per fit
  // iteration or bootstrap trial).
  virtual void ProcessEvents() = 0;
  // Lets the window repaint, without user input.
  virtual void Repaint() = 0;
  virtual void Beep() = 0;
  virtual std::string ClipboardText() = 0;
  virtual void ClearClipboard() = 0;
  virtual void SetPointer(Pointer pointer) = 0;
};

}  // namespace kalvemir
