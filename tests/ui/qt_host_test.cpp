// The Qt host: message boxes, clipboard, event processing and pointer shapes.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/qt_host.h"

namespace kalvemir::test {
namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
};

// Once the box is open, records it and presses `press`.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
  // A zero-delay timer fires only once an event loop runs, and the first loop to run is the modal
  // box's own, so the lambda finds the box as the active modal widget. Call this before the host
  // call that opens the box. `seen` is captured by reference and must outlive the box.
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // An ASSERT inside the lambda returns only from the lambda, so a missing box records a failure
    // here rather than ending the test body.
    ASSERT_NE(box, nullptr);
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat()};
    // Clicking the chosen standard button closes the box and ends its modal loop, which lets the
    // host call under test return with that answer.
    box->button(press)->click();
  });
}

// Each test gets a fresh parent widget and host, so render counts and cursors start from zero.
class QtHostTest : public ::testing::Test {
 protected:
  // The render callback only counts its calls, so a test can check when the host brings the window
  // up to date.
  QtHostTest() : host(&parent, [this] { ++renders; }) {}

  // Members are built in declaration order, so `parent` exists before `host` takes its address,
  // and `host` is destroyed before `parent`.
  QWidget parent;
  int renders = 0;
  ui::QtHost host;
};

TEST_F(QtHostTest, InformationAndErrorBoxesAreTitledAndCarryTheirIcon) {
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  host.ShowInformation("Maximum number of 10000 values pasted, remainder ignored");
  EXPECT_EQ(seen.title, "Kalvemir");
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.text, "Maximum number of 10000 values pasted, remainder ignored");
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(renders, 1) << "the window is brought up to date before the box opens";

  AnswerNextBox(seen, QMessageBox::Ok);
  host.ShowError("No data on clipboard");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.text, "No data on clipboard");
}

TEST_F(QtHostTest, YesNoQuestionHasNoIconAndKeepsItsLineBreak) {
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Yes);
  // Yes answers true; the No case below answers false.
  EXPECT_TRUE(host.AskYesNo("Data will be deleted. Are\nyou sure you want to exit?"));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(seen.text, "Data will be deleted. Are\nyou sure you want to exit?");

  AnswerNextBox(seen, QMessageBox::No);
  EXPECT_FALSE(host.AskYesNo("Are you sure you want to clear all data?"));
}

TEST_F(QtHostTest, ClipboardIsReadAndEmptied) {
  // The text is written to the real system clipboard, so the host is read through the same
  // clipboard the user would paste from.
  QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n"), QClipboard::Clipboard);
  EXPECT_EQ(host.ClipboardText(), "1\r\n2\r\n");
  // After clearing, reading gives an empty string rather than the earlier text.
  host.ClearClipboard();
  EXPECT_EQ(host.ClipboardText(), "");
}

TEST_F(QtHostTest, ClipboardTextArrivesAsUtf8) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8("1,5 \xc2\xb5m\r\n"), QClipboard::Clipboard);
  EXPECT_EQ(host.ClipboardText(), "1,5 \xc2\xb5m\r\n");
  host.ClearClipboard();
}

TEST_F(QtHostTest, HourglassIsAnOverrideCursorRestoredByDefault) {
  // No override cursor may be left over from another test, or the checks below would count it.
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  host.SetPointer(Pointer::Hourglass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  host.SetPointer(Pointer::Hourglass);  // twice still needs one restore
  host.SetPointer(Pointer::Default);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  host.SetPointer(Pointer::Default);  // restoring again touches nothing else
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The crosshair goes on the parent widget's own cursor, not on the application-wide override used
// by the hourglass.
TEST_F(QtHostTest, CrosshairIsTheWindowsPointer) {
  host.SetPointer(Pointer::Crosshair);
  EXPECT_EQ(parent.cursor().shape(), Qt::CrossCursor);
  host.SetPointer(Pointer::Default);
  EXPECT_EQ(parent.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(QtHostTest, ProcessingEventsShowsTheModelFirst) {
  bool delivered = false;
  QTimer::singleShot(0, [&delivered] { delivered = true; });
  // One call does both: it renders once, then delivers the zero-delay timer queued just above.
  host.ProcessEvents();
  EXPECT_EQ(renders, 1);
  EXPECT_TRUE(delivered);
  // Repaint renders again without needing events, bringing the count to 2.
  host.Repaint();
  EXPECT_EQ(renders, 2);
}

TEST(QtHostLifetime, DestroyingTheHostRestoresItsHourglass) {
  {
    // A host with no parent and an empty render callback; leaving the block destroys it while the
    // hourglass is still set.
    ui::QtHost host(nullptr, {});
    host.SetPointer(Pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kalvemir::test
