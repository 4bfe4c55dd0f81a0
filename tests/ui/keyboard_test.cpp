// The keyboard as a spreadsheet user expects it: Ctrl+V pastes while Paste is enabled,
// Alt and a letter reach every menu and item, F10 and Alt reach the menu bar, and the
// questions that discard data answer No to Enter and Escape.
#include <QGuiApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <cmath>
#include <set>

#include "ui/mnemonics.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

// Builds count lines with CRLF endings, e.g. Pasted(3) gives "1\r\n2\r\n3\r\n".
std::string Pasted(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

class KeyboardTest : public WindowTest {
 protected:
  // The window is activated and the test waits for it, so simulated key clicks reach it.
  KeyboardTest() {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Popups are closed on teardown so that a menu left open does not carry into the next test.
  ~KeyboardTest() override { CloseMenus(); }

  void PressCtrlV() { QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier); }
  // This loops because closing a submenu can leave its parent menu as the active popup.
  static void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
};

// ---- Ctrl+V

TEST_F(KeyboardTest, CtrlVPastesInTheEmptyAndTooFewStates) {
  host.clipboard = Pasted(3);
  PressCtrlV();
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind with position 0 matches only at the start, so this checks that the message begins with
  // the text.
  EXPECT_EQ(host.messages[0].Text.rfind("Sample size far too small", 0), 0u);
  EXPECT_TRUE(Enabled("cmdDataClear")) << "the too-few state";
  EXPECT_TRUE(Enabled("cmdDataPaste"));

  host.clipboard = Pasted(20);
  PressCtrlV();
  // A second paste after the too-few state works; for 1 to 20 the mean is (1 + 20) / 2 = 10.5.
  EXPECT_EQ(Box("txtMean")->text(), "10.5");
  EXPECT_EQ(GridBox(19)->text(), "20");
  EXPECT_TRUE(host.clipboard.empty()) << "pasted as the button pastes";
  EXPECT_FALSE(Enabled("cmdDataPaste"));
}

TEST_F(KeyboardTest, CtrlVDoesNothingWhileADatasetIsLoaded) {
  PasteCount(20);
  host.messages.clear();
  // Once loaded, Paste is disabled, so Ctrl+V must neither read the clipboard nor show a message.
  host.clipboard = Pasted(30);
  PressCtrlV();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.clipboard, Pasted(30)) << "the clipboard was not read";
  EXPECT_EQ(Model().dataset.SampleSize, 20);
  EXPECT_EQ(Box("txtSampleSize")->text(), "20");
}

TEST_F(KeyboardTest, CtrlVDoesNothingWhileAFitRuns) {
  PasteCount(30);
  host.messages.clear();
  host.clipboard = Pasted(40);
  int pressed = 0;
  // The hook presses Ctrl+V at most three times while the fit processes events; it is cleared
  // right after, so later event processing does not press keys.
  host.on_process_events = [&] {
    if (pressed++ < 3) PressCtrlV();
  };
  Action("NormalDistribution")->trigger();
  host.on_process_events = nullptr;
  ASSERT_GT(pressed, 0) << "the fit processed events";
  EXPECT_EQ(host.clipboard, Pasted(40));
  EXPECT_EQ(Model().dataset.SampleSize, 30);
  EXPECT_TRUE(Action("NormalDistribution")->isChecked()) << "the fit ended normally";
  // No message may mention the sample size, which would show that a paste ran during the fit.
  for (const RecordedMessage& m : host.messages) EXPECT_EQ(m.Text.find("Sample size"), std::string::npos) << m.Text;
}

// ---- mnemonics

TEST(Mnemonics, EachCaptionTakesAFreeLetterPreferringWordStarts) {
  struct Case {
    QStringList captions;
    QStringList expected;
  };
  const Case cases[] = {
      {{"Chart", "History", "&Help"}, {"&Chart", "H&istory", "&Help"}},  // a marked letter is reserved first
      {{"beta-I", "Burr-XII"}, {"&beta-I", "Burr-&XII"}},                // after a hyphen is a word start
      {{"generalised extreme value", "gamma"}, {"&generalised extreme value", "g&amma"}},
      {{"Fisher", QString::fromUtf8("Fr\xc3\xa9" "chet")}, {"&Fisher", QString::fromUtf8("F&r\xc3\xa9" "chet")}},
      {{"1st vs 99th centile", "kernel"}, {"&1st vs 99th centile", "&kernel"}},
      {{"ab", "ba", "AB"}, {"&ab", "&ba", "AB"}},  // nothing free: left as it was
      {{"R && D", "Rand"}, {"&R && D", "R&and"}},  // a literal ampersand stays literal
      {{"R && D", "&Run"}, {"R && &D", "&Run"}},
  };
  // Captions are joined with '|' only to name the failing case in the output.
  for (const Case& c : cases) EXPECT_EQ(ui::WithMnemonics(c.captions), c.expected) << c.captions.join('|').toStdString();
}

TEST_F(KeyboardTest, EveryMenuAndItemHasAMnemonicOfItsOwn) {
  // The bar's actions come first, then each menu's, and every list gets its own letter set,
  // because mnemonics only need to differ within one menu.
  std::vector<QList<QAction*>> menus = {window.menuBar()->actions()};
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) menus.push_back(menu->actions());
  ASSERT_GE(menus.size(), 8u) << "the bar, Chart with four submenus, Function, Penalty, Distribution, Help";
  for (const QList<QAction*>& actions : menus) {
    std::set<QString> letters;
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
      EXPECT_FALSE(mnemonic.isEmpty()) << action->text().toStdString();
      EXPECT_TRUE(letters.insert(mnemonic.toString()).second)
          << action->text().toStdString() << " shares " << mnemonic.toString().toStdString();
      // Exactly one ampersand per caption means one marker and no literal ampersand in any menu
      // text.
      EXPECT_EQ(action->text().count(QLatin1Char('&')), 1) << action->text().toStdString();
    }
  }
  // What the captions read is checked with the menus' contents (initial_state_test).
}

TEST_F(KeyboardTest, AltAndALetterOpenTheirMenu) {
  // Data is pasted first so that Chart is enabled and can open.
  PasteCount(20);
  QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), Menu("Chart"));
  CloseMenus();
  QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), Menu("Help"));
}

// ---- the menu bar from the keyboard

TEST_F(KeyboardTest, F10OpensTheFirstMenuThatCanOpen) {
  QTest::keyClick(&window, Qt::Key_F10);
  EXPECT_EQ(QApplication::activePopupWidget(), Menu("Help")) << "only Help is enabled without data";
  CloseMenus();
  PasteCount(20);
  QTest::keyClick(&window, Qt::Key_F10);
  EXPECT_EQ(QApplication::activePopupWidget(), Menu("Chart"));
}

TEST_F(KeyboardTest, AltAloneEntersTheMenuBar) {
  // A press carrying the Alt modifier and a release with none imitate a lone tap of Alt.
  QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(&window, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(QApplication::focusWidget(), window.menuBar());
  EXPECT_NE(window.menuBar()->activeAction(), nullptr);
  QTest::keyClick(window.menuBar(), Qt::Key_Escape);
}

// ---- the questions, through the desktop's own message boxes

struct Answered {
  bool asked = false;
  QString text;
  // NoButton stays if no box was seen, so it never matches the expected No by chance.
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

// Once the question is open, records its default and Escape buttons and presses `key`.
// Waits for the box a while; a box the key does not close is answered Yes, so that a
// failing test ends.
void AnswerWithKey(Answered& seen, Qt::Key key, int tries = 200) {
  // Polls every 5 ms up to `tries` times; the timer fires inside the modal box's own event loop,
  // and `seen` is captured by reference, so it must outlive the question.
  QTimer::singleShot(5, [&seen, key, tries] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      if (tries > 0) AnswerWithKey(seen, key, tries - 1);
      return;
    }
    seen.asked = true;
    seen.text = box->text();
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.escapeButton = box->standardButton(box->escapeButton());
    QTest::keyClick(box, key);
    // Clicking Yes when the key left the box open makes the modal loop return instead of hanging.
    if (box->isVisible()) box->button(QMessageBox::Yes)->click();
  });
}

// Unlike the fixture, this builds its own window, so the real clipboard and real message boxes are
// used.
class QuestionTest : public ::testing::TestWithParam<Qt::Key> {
 protected:
  QuestionTest() {
    // The window's own host: real message boxes and the real clipboard.
    window.show();
    // Values no message remarks on (not discrete, not a small range).
    std::string text;
    // The values are powers 1.1^1 to 1.1^20, each written by std::to_string with six decimals.
    for (int i = 1; i <= 20; ++i) text += std::to_string(std::pow(1.1, i)) + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
    window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->click();
    // The mean is kept so that each question can be shown to have left the data as it was.
    mean = window.findChild<QLineEdit*>(QStringLiteral("txtMean"))->text();
  }
  ui::StatisticsWindow window;
  QString mean;
};

TEST_P(QuestionTest, EnterAndEscapeAnswerNoToEveryQuestion) {
  ASSERT_FALSE(mean.isEmpty()) << "loaded";
  const Qt::Key key = GetParam();
  struct Question {
    const char* name;
    std::function<void()> ask;
    const char* text;
  };
  const Question questions[] = {
      {"Clear", [this] { window.findChild<QPushButton*>(QStringLiteral("cmdDataClear"))->click(); },
       "Are you sure you want to clear all data?"},
      {"Quit", [this] { window.findChild<QPushButton*>(QStringLiteral("cmdQuit"))->click(); },
       "Data will be deleted. Are\nyou sure you want to exit?"},
      {"window manager's close", [this] { window.close(); }, "Data will be deleted. Are\nyou sure you want to exit?"},
  };
  for (const Question& q : questions) {
    Answered seen;
    // The answer is queued before ask() because ask() blocks inside the modal box until it closes.
    AnswerWithKey(seen, key);
    q.ask();
    ASSERT_TRUE(seen.asked) << q.name;
    EXPECT_EQ(seen.text.toStdString(), q.text) << q.name;
    EXPECT_EQ(seen.defaultButton, QMessageBox::No) << q.name;
    EXPECT_EQ(seen.escapeButton, QMessageBox::No) << q.name;
    EXPECT_TRUE(window.isVisible()) << q.name;
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("txtMean"))->text(), mean) << q.name << ": data kept";
    // Paste staying disabled shows the window is still in the loaded state.
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->isEnabled()) << q.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionTest, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                           // Parameter names must be plain identifiers in GoogleTest, so each key
                           // gets a fixed word.
                           return info.param == Qt::Key_Escape ? std::string("Escape")
                                  : info.param == Qt::Key_Enter ? std::string("KeypadEnter")
                                                                : std::string("Return");
                         });

}  // namespace
}  // namespace kalvemir::test
