// Kalvemir - boxes that take whole numbers only.
#include "ui/digit_key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/host.h"

namespace kalvemir::ui {
namespace {

bool TypesNothing(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return true;
    default:
      return key.text().isEmpty();
  }
}

bool AllDigits(const QString& text) {
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

}  // namespace

DigitKeyFilter::DigitKeyFilter(Host& host, QObject* parent) : QObject(parent), m_host(host) {}

void DigitKeyFilter::Install(QLineEdit* box) {
  box->installEventFilter(this);
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (TypesNothing(key) || AllDigits(key.text())) return false;
    m_host.Beep();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kalvemir::ui

