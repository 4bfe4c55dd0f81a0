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
  // show the cursor: 99.633014529876 would read as 633014529876.
  box->setCursorPosition(0);
}

}  // namespace kalvemir::ui
