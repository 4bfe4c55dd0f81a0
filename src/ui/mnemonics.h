// Kalvemir - keyboard mnemonics for the captions of a menu bar or a menu.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;

namespace kalvemir::ui {

// The captions with a mnemonic each ('&' before the letter Alt+letter chooses), no two
// sharing a letter (case ignored), the text the user sees unchanged. A caption that
// already marks its letter keeps it; the others take, in their order, the first free
// start of one of their words, else their first free letter or digit. A caption left
// without a free character stays as it was. A literal ampersand is written "&&".
QStringList WithMnemonics(const QStringList& captions);

// Gives the actions of one menu (or of the menu bar) their mnemonics; separators are
// skipped.
void GiveMnemonics(const QList<QAction*>& actions);

}  // namespace kalvemir::ui
