// Kalvemir - the window colours and the helpers that put them on widgets.
#include "ui/colours.h"

#include <QLineEdit>
#include <QPalette>

namespace kalvemir::ui {

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetBoxColour(QLineEdit* box, const QColor& colour) {
  if (BoxColour(box) == colour) return;
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour);
  box->setPalette(palette);
}

QColor BoxColour(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

void SetBoxText(QLineEdit* box, const QString& text) {
  if (box->text() == text) return;
  box->setText(text);
  // setText leaves the cursor at the end, and a box too narrow for its text scrolls to
  // show the cursor: 99.633014529876 would read as 633014529876. Show the start, and
  // the whole text as the tooltip of a display box it does not fit.
  box->setCursorPosition(0);
  if (!box->isReadOnly()) return;
  const int room = box->width() - box->textMargins().left() - box->textMargins().right() - 8;
  box->setToolTip(box->fontMetrics().horizontalAdvance(text) > room ? text : QString());
}

QLineEdit* MakeDisplayBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  SetBoxColour(box, kWhite);
  return box;
}

}  // namespace kalvemir::ui
