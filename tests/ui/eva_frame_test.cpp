// The EVA frame in the window: the EVA button, the automatic limit and period, the key
// filters, both Highlights with the grid colours, Replace and Restore.
#include <QApplication>
#include <QRadioButton>
#include <QtTest/QTest>

#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;
using ui::BoxColour;

class EvaFrameTest : public WindowTest {
 protected:
  // Pastes count values and clears the recorded messages, so a test sees only what the EVA click
  // and later steps report. An ASSERT failure here ends only this helper, not the calling test.
  void Open(int count) {
    PasteCount(count);
    host.messages.clear();
    Button("cmdEVA")->click();
    ASSERT_TRUE(Frame()->isVisible());
  }
  QWidget* Frame() const { return Find<QWidget>("fraEVA"); }
  QRadioButton* Option(const char* name) const { return Find<QRadioButton>(name); }
  // Clears a frame box the way the user does: select everything, backspace.
  void Empty(const char* name) {
    // The backspace reaches the box as a real key event. The filter therefore treats it as a key
    // the box took, and does not beep.
    QLineEdit* box = Box(name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
  }
  void Type(const char* name, const char* keys) {
    // Emptying first makes the typed keys the whole content. Each character is sent as its own
    // key, so every refused one beeps once.
    Empty(name);
    QTest::keyClicks(Box(name), keys);
  }
  void ScrollTo(int position) { GridBar()->setValue(position); }
  // The grid boxes showing cyan, by the value number they show.
  std::vector<int> CyanBoxes() const {
    std::vector<int> cyan;
    // The scroll bar value is the value number in grid row 0. After ScrollTo(61), rows 0..19 show
    // values 61..80.
    for (int i = 0; i < kGridRows; ++i) {
      // A box counts as marked only when its colour equals kCyan exactly.
      if (BoxColour(GridBox(i)) == ui::kCyan) cyan.push_back(GridBar()->value() + i);
    }
    return cyan;
  }
  // Both ends are included; first greater than last gives an empty vector.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
};

// Below the size the frame needs, the click shows one Information message and the frame never
// opens.
TEST_F(EvaFrameTest, FiftyValuesAreRefusedWithAMessage) {
  PasteCount(50);
  host.messages.clear();
  Button("cmdEVA")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text,
            "Sample size far too small to identify extreme values.\nIdeally sample should include at least 150 values.");
  EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(EvaFrameTest, OpensOverTheGridWithTheAutomaticLimitAndPeriod) {
  // With the values 1..100 (the grid shows 1 at the top and 100 in row 19 at position 81), the
  // automatic limit 69 leaves 70..100 above it: 31 events. A period of 3 gives 33 intervals.
  Open(100);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Box("txtLimit")->text(), "69");
  EXPECT_EQ(Box("txtEvents")->text(), "31");
  EXPECT_EQ(Box("txtPeriod")->text(), "3");
  EXPECT_EQ(Box("txtIntervals")->text(), "33");
  // Events and intervals are results, so their boxes are disabled. Replace stays off until a
  // Highlight has run.
  EXPECT_FALSE(Box("txtEvents")->isEnabled());
  EXPECT_FALSE(Box("txtIntervals")->isEnabled());
  EXPECT_TRUE(Option("optGreaterThan")->isChecked());
  EXPECT_TRUE(Option("optExceedances")->isChecked());
  EXPECT_TRUE(Option("optPeriodMaxima")->isChecked());
  EXPECT_FALSE(Enabled("cmdUseExceedanceData"));
  EXPECT_FALSE(Enabled("cmdUsePeriodData"));
  // The frame sits above the EVA button, inside the window.
  const QRect frame = Frame()->geometry();
  const QRect button = Button("cmdEVA")->geometry();
  EXPECT_LE(frame.bottom(), button.top());
  EXPECT_GE(frame.left(), 0);
  EXPECT_LE(frame.right(), window.centralWidget()->width());

  // Switching direction recomputes the automatic limit: 31, with 1..30 below it, giving 30 events.
  Option("optLessThan")->click();
  EXPECT_EQ(Box("txtLimit")->text(), "31");
  EXPECT_EQ(Box("txtEvents")->text(), "30");
  EXPECT_TRUE(Option("optLessThan")->isChecked());

  // The EVA button toggles, so a second click hides the frame again.
  Button("cmdEVA")->click();
  EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(EvaFrameTest, TheLimitTakesDigitsPointAndMinusAndThePeriodDigits) {
  Open(100);
  // Beeps are counted from zero here, so the expected totals count only refused keys.
  host.beeps = 0;
  // The limit filter keeps digits, point and minus at any place, even where the result is no
  // number ("12.-3"). The a, the space and the e are refused: 3 beeps.
  Type("txtLimit", "1a2.-3 e");
  EXPECT_EQ(Box("txtLimit")->text(), "12.-3");
  EXPECT_EQ(host.beeps, 3);
  EXPECT_EQ(Model().eva.Limit, "12.-3");
  // A changed limit clears the events box, so no stale count stays beside it.
  EXPECT_TRUE(Box("txtEvents")->text().isEmpty());

  // The period takes digits only. The point and the x add two beeps to the earlier three, giving 5
  // in all.
  Type("txtPeriod", "2.5x");
  EXPECT_EQ(Box("txtPeriod")->text(), "25");
  EXPECT_EQ(host.beeps, 5);
  EXPECT_EQ(Model().eva.Period, "25");
  EXPECT_TRUE(Box("txtIntervals")->text().isEmpty());
}

TEST_F(EvaFrameTest, AnAutomaticLimitInExponentFormStaysEditable) {
  std::string text;
  // The values 1e-08..100e-08 scale the 1..100 case down. The automatic limit, 69e-08, is shown as
  // 6.9e-07 and still leaves 31 events.
  for (int i = 1; i <= 100; ++i) text += std::to_string(i) + "e-08\r\n";
  PasteText(text);
  host.messages.clear();
  Button("cmdEVA")->click();
  QLineEdit* limit = Box("txtLimit");
  ASSERT_EQ(limit->text(), "6.9e-07");
  EXPECT_EQ(Box("txtEvents")->text(), "31");
  // With the cursor at the end, the backspace removes the 7 and the typed 6 takes its place. The e
  // is refused with one beep, so the exponent form survives editing.
  limit->setCursorPosition(limit->text().size());
  QTest::keyClick(limit, Qt::Key_Backspace);
  QTest::keyClicks(limit, "6e");
  EXPECT_EQ(limit->text(), "6.9e-06") << "digits replace digits; the e is refused";
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(Model().eva.Limit, "6.9e-06");
  // A limit of 6.9e-06 is above the largest value, 1e-06, so nothing exceeds it and the count is
  // 0.
  Button("cmdExceedanceHighlight")->click();
  EXPECT_EQ(Box("txtEvents")->text(), "0");
}

TEST_F(EvaFrameTest, EveryAcceptedKeyWithdrawsTheReplace) {
  // After a Highlight, Replace is on and events show 31. Any key the limit box accepts must undo
  // both, even one that leaves the text unchanged.
  Open(100);
  Button("cmdExceedanceHighlight")->click();
  ASSERT_TRUE(Enabled("cmdUseExceedanceData"));
  ASSERT_EQ(Box("txtEvents")->text(), "31");
  // A backspace at the start of the box changes nothing but is still a key the box took.
  QLineEdit* limit = Box("txtLimit");
  limit->setCursorPosition(0);
  QTest::keyClick(limit, Qt::Key_Backspace);
  EXPECT_EQ(limit->text(), "69");
  EXPECT_TRUE(Box("txtEvents")->text().isEmpty());
  EXPECT_FALSE(Enabled("cmdUseExceedanceData"));

  // The same holds on the period side: switching maxima to minima turns Replace off. The interval
  // count is recomputed: 100 / 20 = 5.
  Type("txtPeriod", "20");
  Button("cmdPeriodHighlight")->click();
  ASSERT_TRUE(Enabled("cmdUsePeriodData"));
  Option("optPeriodMinima")->click();
  EXPECT_FALSE(Enabled("cmdUsePeriodData"));
  EXPECT_EQ(Box("txtIntervals")->text(), "5");
}

TEST_F(EvaFrameTest, HighlightColoursTheGridAndScrollingKeepsTheColours) {
  Open(100);
  // Limit 69 marks 70..100. The first screen shows 1..20, so no box is cyan there.
  Button("cmdExceedanceHighlight")->click();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(CyanBoxes().empty()) << "values 1..20 are below the limit";
  ScrollTo(61);
  EXPECT_EQ(CyanBoxes(), Range(70, 80));
  ScrollTo(81);
  EXPECT_EQ(CyanBoxes(), Range(81, 100));
  EXPECT_TRUE(Enabled("cmdUseExceedanceData"));

  // Period minima of 24: the first value of each of four periods; too few to replace.
  Type("txtPeriod", "24");
  // Periods of 24 fit four times in 100 (up to value 96). In rising data each minimum is the
  // period's first value: 1, 25, 49 and 73.
  Option("optPeriodMinima")->click();
  Button("cmdPeriodHighlight")->click();
  EXPECT_EQ(Box("txtIntervals")->text(), "4");
  EXPECT_EQ(CyanBoxes(), (std::vector<int>{97, 98, 99, 100})) << "values after the last period keep their colour";
  // In 61..80 only 73 stays cyan: within the periods, the period marks replace the exceedance
  // marks 70..80.
  ScrollTo(61);
  EXPECT_EQ(CyanBoxes(), (std::vector<int>{73}));
  // Four maxima are too few for Replace. The exceedance Replace, enabled earlier, is untouched.
  EXPECT_FALSE(Enabled("cmdUsePeriodData"));
  EXPECT_TRUE(Enabled("cmdUseExceedanceData")) << "four periods leave the exceedance Replace alone";
}

TEST_F(EvaFrameTest, ARefusedPeriodPutsTheFocusInThePeriodBox) {
  Open(100);
  // Focus can only be observed once the window is active. Without this wait, the focus check below
  // could fail for reasons unrelated to the code under test.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Type("txtPeriod", "26");
  // Focus is moved away first, so the check shows the refusal moving it back to the period box.
  Box("txtLimit")->setFocus();
  host.messages.clear();
  Button("cmdPeriodHighlight")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, "Period must be between 1 and 25");
  EXPECT_EQ(QApplication::focusWidget(), Box("txtPeriod"));
  EXPECT_TRUE(CyanBoxes().empty());
}

TEST_F(EvaFrameTest, TooFewEventsAreRefusedWithAMessage) {
  Open(100);
  // Limit 97 leaves 98, 99 and 100: 3 events. That is shown, but refused with a message, and
  // Replace stays off.
  Type("txtLimit", "97");
  Button("cmdExceedanceHighlight")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text,
            "Number of exceedances far too small for statitical analysis.\nIdeally there should be well in excess of 30.");
  EXPECT_EQ(Box("txtEvents")->text(), "3");
  EXPECT_FALSE(Enabled("cmdUseExceedanceData"));
}

TEST_F(EvaFrameTest, ReplaceAndRestore) {
  Open(100);
  // A fit plus an open history window lets the test check what Replace clears. The deferred-delete
  // flush removes any deleteLater'd window before findChild looks.
  Action("NormalDistribution")->trigger();
  Action("History")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QWidget* history = window.findChild<QWidget*>(QStringLiteral("StatisticsHistory"));
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(history->isVisible());
  ASSERT_EQ(Model().history.Rows.size(), 1u);
  ASSERT_TRUE(Frame()->isVisible()) << "a fit leaves the frame open";

  Button("cmdExceedanceHighlight")->click();
  Button("cmdUseExceedanceData")->click();
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(Button("cmdEVA")->text(), "Restore");
  EXPECT_EQ(Button("cmdEVA")->toolTip(), "Restore original data following EVA");
  EXPECT_EQ(Box("txtSampleSize")->text(), "31");
  // Exceedance Replace makes the amounts above the limit the working data: 70..100 minus 69 gives
  // 1..31, mean 16.
  EXPECT_EQ(Box("txtMean")->text(), "16");
  EXPECT_TRUE(Box("txtMeanFitted")->text().isEmpty());
  // New working data drop the fit: the distribution is unchecked, the plot actions are disabled
  // and the history is emptied.
  EXPECT_FALSE(Action("NormalDistribution")->isChecked());
  for (const char* name : {"PDF", "CDF", "PPplot", "QQplot", "Bootstrap"}) EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_TRUE(Model().history.Rows.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  history = window.findChild<QWidget*>(QStringLiteral("StatisticsHistory"));
  EXPECT_TRUE(history == nullptr || !history->isVisible()) << "the history window is closed";
  // The grid keeps the pasted values and the marks.
  EXPECT_EQ(GridBox(0)->text(), "1");
  ScrollTo(81);
  EXPECT_EQ(GridBox(19)->text(), "100");
  EXPECT_EQ(CyanBoxes(), Range(81, 100));

  // The frame cannot be opened while the data are replaced: the button restores.
  Action("NormalDistribution")->trigger();
  ASSERT_EQ(Model().history.Rows.size(), 1u);
  // While data are replaced, the EVA click restores instead of opening the frame: back to 100
  // values with mean 50.5.
  Button("cmdEVA")->click();
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(Button("cmdEVA")->text(), "EVA");
  EXPECT_EQ(Button("cmdEVA")->toolTip(), "Define extreme values");
  EXPECT_EQ(Box("txtSampleSize")->text(), "100");
  EXPECT_EQ(Box("txtMean")->text(), "50.5");
  EXPECT_TRUE(CyanBoxes().empty());
  EXPECT_TRUE(Box("txtLimit")->text().isEmpty());
  EXPECT_TRUE(Box("txtEvents")->text().isEmpty());
  EXPECT_FALSE(Enabled("cmdUseExceedanceData"));
  EXPECT_FALSE(Enabled("cmdUsePeriodData"));
  EXPECT_EQ(Model().history.Rows.size(), 1u) << "Restore keeps the history";
}

TEST_F(EvaFrameTest, PeriodReplaceMakesTheMaximaTheWorkingData) {
  Open(100);
  Type("txtPeriod", "20");
  Button("cmdPeriodHighlight")->click();
  ASSERT_TRUE(Enabled("cmdUsePeriodData"));
  // Period 20 maxima of 1..100 are 20, 40, 60, 80 and 100: 5 values with mean 60.
  Button("cmdUsePeriodData")->click();
  EXPECT_EQ(Box("txtSampleSize")->text(), "5");
  EXPECT_EQ(Box("txtMean")->text(), "60");
  EXPECT_EQ(Button("cmdEVA")->text(), "Restore");
}

TEST_F(EvaFrameTest, IdenticalIntervalsLeaveNoStatisticsUntilRestore) {
  Open(100);
  Button("cmdExceedanceHighlight")->click();
  Option("optIntervals")->click();
  EXPECT_TRUE(Option("optIntervals")->isChecked());
  host.messages.clear();
  // Intervals between the 31 neighbouring exceedances are all 1. Statistics are refused with an
  // Error message, but the sample size of 30 is still shown.
  Button("cmdUseExceedanceData")->click();  // 31 neighbours: 30 intervals of 1
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text, "All values identical!");
  EXPECT_EQ(Box("txtSampleSize")->text(), "30");
  EXPECT_TRUE(Box("txtMean")->text().isEmpty());
  // With no statistics, the fit leaves the fitted boxes empty.
  Action("NormalDistribution")->trigger();
  EXPECT_TRUE(Box("txtMeanFitted")->text().isEmpty()) << "nothing to fit without statistics";
  Button("cmdEVA")->click();
  EXPECT_EQ(Box("txtMean")->text(), "50.5");
  EXPECT_TRUE(Option("optIntervals")->isChecked()) << "the options keep their choice";
}

TEST_F(EvaFrameTest, TheFrameIsGreyedOutWhileAFitRuns) {
  Open(100);
  int checks = 0;
  // The hook runs while the fit processes events, and only the first call checks. Render brings
  // the widgets up to date before the frame is asserted disabled.
  host.on_process_events = [&] {
    if (checks++ > 0) return;
    window.Render();
    EXPECT_FALSE(Enabled("fraEVA"));
    EXPECT_FALSE(Button("cmdExceedanceHighlight")->isEnabled());
  };
  Action("NormalDistribution")->trigger();
  // The hook captures locals by reference, so it is cleared before the test returns. Later event
  // processing then never calls into a dead frame.
  host.on_process_events = nullptr;
  // Proves the hook ran at least once, so the disabled checks were not skipped.
  EXPECT_GT(checks, 0);
  EXPECT_TRUE(Enabled("fraEVA"));
  EXPECT_TRUE(Frame()->isVisible());
}

}  // namespace
}  // namespace kalvemir::test
