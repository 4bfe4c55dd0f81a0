// Kalvemir - the desktop behind the Host seam: message boxes, clipboard, event loop,
// pointer shapes.
#pragma once

#include <functional>

#include "app/host.h"

class QWidget;

namespace kalvemir::ui {

class QtHost : public Host {
 public:
  // `window` parents the message boxes and carries the cross-hair pointer; `render`
  // shows the model in the window before pending events are processed.
  QtHost(QWidget* window, std::function<void()> render);
  ~QtHost() override;

  void ShowInformation(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ProcessEvents() override;
  void Repaint() override;
  void Beep() override;
  std::string ClipboardText() override;
  void ClearClipboard() override;
  void SetPointer(Pointer pointer) override;

 private:
  // A modal box titled "Kalvemir" (icon and buttons as QMessageBox values); returns
  // the button pressed.
  int ShowBox(int icon, const std::string& text, int buttons);

  QWidget* m_window;
  std::function<void()> m_render;
  bool m_waitCursor = false;  // our override cursor is on the application's stack
};

}  // namespace kalvemir::ui
