// Kalvemir - boxes that take numbers typed key by key.
#include "ui/digit_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/host.h"

namespace kalvemir::ui {
namespace {

// Backspace, Tab, Enter, Escape and Delete, and any key whose text is empty (arrows, Home), count
// as typing nothing. The caller tests Backspace before calling this, so Backspace alone goes on to
// the checks.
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

// True when each character is a digit or one of `extra`. An empty text is taken.
bool AllTaken(const QString& text, const QString& extra) {
  for (QChar c : text) {
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && !extra.contains(c)) return false;
  }
  return true;
}

}  // namespace

DigitKeyFilter::DigitKeyFilter(Host& host, QObject* parent) : QObject(parent), m_host(host) {}

void DigitKeyFilter::Install(QLineEdit* box) { Install(box, QString(), QString(), nullptr); }

void DigitKeyFilter::Install(QLineEdit* box, const QString& typed, const QString& held,
                             std::function<void()> unchanged) {
  box->installEventFilter(this);
  m_rules.insert(box, Rule{typed, std::move(unchanged)});
  const QString pattern =
      QStringLiteral("[0-9") + QRegularExpression::escape(typed + held) + QStringLiteral("]*");
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // While the filter resends a key to its own box, m_forwarding lets that copy through; without it
  // the copy would come back here and be resent again.
  if (event->type() != QEvent::KeyPress || m_forwarding) return QObject::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // A box installed on nothing gives an empty rule: digits only, no callback.
  const Rule rule = m_rules.value(watched);
  const bool backspace = key.key() == Qt::Key_Backspace;
  if (!backspace && TypesNothing(key)) return false;
  if (!backspace && !AllTaken(key.text(), rule.Extra)) {
    m_host.Beep();
    return true;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Without a callback there is nothing to compare, so the key goes on to the box as usual.
  if (!rule.Unchanged || box == nullptr) return false;
  // The box takes the key first, then the caller hears of a key that changed nothing.
  const QString before = box->text();
  // The box edits with a copy of the key so the text can be compared afterwards. Returning true
  // then keeps the original from reaching the box a second time.
  QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                 static_cast<ushort>(key.count()));
  m_forwarding = true;
  QCoreApplication::sendEvent(box, &copy);
  m_forwarding = false;
  if (box->text() == before) rule.Unchanged();
  return true;
}

}  // namespace kalvemir::ui
