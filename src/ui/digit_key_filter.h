// Kalvemir - boxes that take whole numbers only: digits and backspace, anything else beeps.
#pragma once

#include <QObject>

class QLineEdit;

namespace kalvemir {
class Host;
}

namespace kalvemir::ui {

// Installed on the trials and confidence boxes. Keys that do not type a character
// (arrows, Home, Tab, Delete) pass through; a typed character other than a digit is
// discarded with the host's beep. Install() also adds a validator, so text that does not
// arrive as a key press (a middle-click paste, a drop) cannot bring in anything else.
class DigitKeyFilter : public QObject {
 public:
  DigitKeyFilter(Host& host, QObject* parent);

  void Install(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Host& m_host;
};

}  // namespace kalvemir::ui
