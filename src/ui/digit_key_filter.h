// Kalvemir - boxes that take numbers typed key by key: digits (and, where a box allows
// them, a few more characters) and backspace; anything else beeps.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace kalvemir {
class Host;
}

namespace kalvemir::ui {

// Installed on the trials, confidence, limit and period boxes. Keys that do not type a
// character (arrows, Home, Tab, Delete) pass through; a typed character the box does not
// take is discarded with the host's beep. Install() also adds a validator, so text that
// does not arrive as a key press (a middle-click paste, a drop) cannot bring in anything
// else.
class DigitKeyFilter : public QObject {
 public:
  DigitKeyFilter(Host& host, QObject* parent);

  // Digits only.
  void Install(QLineEdit* box);
  // Digits and the characters of `typed` (".-" for the limit). The box may hold the
  // characters of `held` too, which the program writes but a key cannot bring ("e" and
  // "+" of a limit in exponent form), so that such a text stays editable. `unchanged`
  // runs after an accepted key (backspace included) that left the text as it was, such
  // as a backspace in an empty box; a key that changed the text is reported by the box's
  // textEdited.
  void Install(QLineEdit* box, const QString& typed, const QString& held, std::function<void()> unchanged);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Rule {
    QString Extra;
    std::function<void()> Unchanged;
  };
  Host& m_host;
  QHash<QObject*, Rule> m_rules;
  bool m_forwarding = false;
};

}  // namespace kalvemir::ui
