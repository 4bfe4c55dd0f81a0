// Kalvemir - keyboard mnemonics for the captions of a menu bar or a menu.
#include "ui/mnemonics.h"

#include <QAction>
#include <QSet>

namespace kalvemir::ui {
namespace {

// Position of the character a caption marks with a single '&', or -1.
qsizetype MarkedPosition(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return i + 1;
    ++i;  // "&&" is a literal ampersand
  }
  return -1;
}

// Only plain ASCII letters and digits: what every keyboard layout can type with Alt.
bool Usable(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

}  // namespace

QStringList WithMnemonics(const QStringList& captions) {
  QSet<QChar> taken;
  for (const QString& caption : captions) {
    const qsizetype marked = MarkedPosition(caption);
    if (marked >= 0) taken.insert(caption[marked].toLower());
  }

  QStringList result;
  for (const QString& caption : captions) {
    if (MarkedPosition(caption) >= 0) {
      result << caption;
      continue;
    }
    // Word starts first (after a blank, a hyphen or at the start), then the rest.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const bool wordStart = i == 0 || caption[i - 1] == QLatin1Char(' ') || caption[i - 1] == QLatin1Char('-');
      if (wordStart) order << i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (!order.contains(i)) order << i;
    }
    qsizetype chosen = -1;
    for (const qsizetype i : order) {
      if (Usable(caption[i]) && !taken.contains(caption[i].toLower())) {
        chosen = i;
        break;
      }
    }
    QString marked = caption;
    if (chosen >= 0) {
      taken.insert(caption[chosen].toLower());
      marked.insert(chosen, QLatin1Char('&'));
    }
    result << marked;
  }
  return result;
}

void GiveMnemonics(const QList<QAction*>& actions) {
  QList<QAction*> captioned;
  QStringList captions;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    captioned << action;
    captions << action->text();
  }
  const QStringList marked = WithMnemonics(captions);
  for (qsizetype i = 0; i < captioned.size(); ++i) captioned[i]->setText(marked[i]);
}

}  // namespace kalvemir::ui
