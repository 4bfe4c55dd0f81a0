// Kalvemir - the desktop behind the Host seam.
#include "ui/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QWidget>

#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

// Puts the Host calls on Qt: modal boxes parented to the window, the application clipboard, the
// event loop and the pointer shape. Boxes and event processing first run the render callback, so
// the screen matches the model at that moment. One flag tracks the wait cursor, so it sits on the
// application's override-cursor stack at most once and is popped by the next other pointer or by
// the destructor.
const QString kTitle = QStringLiteral("Kalvemir");

}  // namespace

int QtHost::ShowBox(int icon, const std::string& text, int buttons) {
  // The box appears over the window as the command has left it so far.
  if (m_render) m_render();
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), kTitle, FromUtf8(text),
                  static_cast<QMessageBox::StandardButtons>(buttons), m_window);
  // Plain text, so a message containing < or & shows as written rather than as rich text.
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* no = box.button(QMessageBox::No)) {
    // Every question guards data about to be lost (Clear, Quit): a reflexive Enter, like
    // Escape, keeps them.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(no);
  }
  return box.exec();
}

QtHost::QtHost(QWidget* window, std::function<void()> render) : m_window(window), m_render(std::move(render)) {}

QtHost::~QtHost() {
  if (m_waitCursor) QApplication::restoreOverrideCursor();
}

void QtHost::ShowInformation(const std::string& text) { ShowBox(QMessageBox::Information, text, QMessageBox::Ok); }

void QtHost::ShowError(const std::string& text) { ShowBox(QMessageBox::Critical, text, QMessageBox::Ok); }

bool QtHost::AskYesNo(const std::string& text) {
  // Escape is the No button, so closing the question that way also returns false.
  return ShowBox(QMessageBox::NoIcon, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtHost::ProcessEvents() {
  if (m_render) m_render();
  QCoreApplication::processEvents();
}

void QtHost::Repaint() {
  if (m_render) m_render();
  // Other events such as paints still run, but clicks and keys stay queued, unlike ProcessEvents.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::Beep() { QApplication::beep(); }

std::string QtHost::ClipboardText() {
  return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}

void QtHost::ClearClipboard() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

void QtHost::SetPointer(Pointer pointer) {
  if (pointer == Pointer::Hourglass) {
    // Override cursors stack in Qt and each needs its own restore, so a second Hourglass must not
    // push again.
    if (!m_waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    return;
  }
  if (m_waitCursor) {
    QApplication::restoreOverrideCursor();
    m_waitCursor = false;
  }
  if (m_window == nullptr) return;
  if (pointer == Pointer::Crosshair) {
    m_window->setCursor(Qt::CrossCursor);
  } else {
    m_window->unsetCursor();
  }
}

}  // namespace kalvemir::ui
