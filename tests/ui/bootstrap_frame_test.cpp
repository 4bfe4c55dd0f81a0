// The bootstrap frame in the window: the Bootstrap button, the key filters of its boxes,
// a run with its progress, the confidence column, the chart menu, Quit during a run.
#include <QtTest/QTest>

#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

// Tests drive the bootstrap frame through real clicks and key presses on the window fixture, then
// check the widgets, the recorded host messages and the model. Open pastes a dataset of the given
// size, clears the messages, sets the bootstrap Seed and clicks Bootstrap, so each test starts
// with the frame showing. Type replaces a box's whole text one key at a time, so the box's key
// filter sees every key. Runs are watched through host.on_process_events, which is called at each
// event point of a run; each test resets it to nullptr after Start so the hook never outlives the
// locals it captures by reference.
class BootstrapFrameTest : public WindowTest {
 protected:
  // Messages are cleared after the paste so later counts of host.messages hold only what the frame
  // produced, and Seed is fixed before the frame opens so every run starts from the same value.
  void Open(int count) {
    PasteCount(count);
    host.messages.clear();
    Model().bootstrap.Seed = 11;
    Button("cmdBootstrap")->click();
    ASSERT_TRUE(Frame()->isVisible());
  }
  QWidget* Frame() const { return Find<QWidget>("fraBootstrap"); }
  // selectAll followed by one Backspace empties the box whatever it held, such as the default
  // "50", so the typed keys become the entire text.
  void Type(const char* name, const char* keys) {
    QLineEdit* box = Box(name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
  }
};

TEST_F(BootstrapFrameTest, TheButtonShowsAndHidesTheFrameOverTheEvaFrame) {
  PasteCount(60);
  Button("cmdEVA")->click();
  ASSERT_TRUE(Find<QWidget>("fraEVA")->isVisible());
  Button("cmdBootstrap")->click();
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_FALSE(Find<QWidget>("fraEVA")->isVisible());
  EXPECT_EQ(Box("txtBootstrapTrials")->text(), "50");
  EXPECT_EQ(Box("txtBootstrapConfidence")->text(), "95");
  EXPECT_FALSE(Box("txtCurrentBootstrapTrial")->isEnabled());
  EXPECT_EQ(Button("cmdBootstrapStart")->toolTip(), "Start bootstrap");
  Button("cmdBootstrap")->click();
  EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(BootstrapFrameTest, BothBoxesTakeDigitsOnlyAndBeepAtAnythingElse) {
  Open(30);
  host.beeps = 0;
  // Worked count: of "1a2.0-" the digits 1, 2 and 0 are kept and 'a', '.' and '-' each beep,
  // giving "120" and 3 beeps.
  Type("txtBootstrapTrials", "1a2.0-");
  EXPECT_EQ(Box("txtBootstrapTrials")->text(), "120");
  EXPECT_EQ(host.beeps, 3);
  // The typed text reaches the model's frame string at once, before any Start.
  EXPECT_EQ(Model().frames.BootstrapTrials, "120");
  // '+' and '.' beep and 9, 0, 5 stay, so the text is "905" and the beep total rises from 3 to 5.
  Type("txtBootstrapConfidence", "9+0.5");
  EXPECT_EQ(Box("txtBootstrapConfidence")->text(), "905");
  EXPECT_EQ(host.beeps, 5);
}

TEST_F(BootstrapFrameTest, ARunShowsItsProgressWithTheWindowDisabledThenFillsTheColumn) {
  Open(40);
  Type("txtBootstrapTrials", "30");
  std::vector<QString> progress;
  bool disabled = true;
  // Each event point renders the window first, so the widgets read here show the model as it
  // stands at that point.
  host.on_process_events = [&] {
    window.Render();
    progress.push_back(Box("txtCurrentBootstrapTrial")->text());
    // Start is disabled before the first event point, everything else after it.
    disabled = disabled && !Button("cmdBootstrapStart")->isEnabled() && Button("cmdQuit")->isEnabled();
    // The first call comes before any trial, when only Start and Quit are checked; from the second
    // call on, every other listed control must also be disabled.
    if (progress.size() > 1) {
      disabled = disabled && !Enabled("Chart") && !Enabled("Distribution") && !Enabled("fraBootstrap") &&
                 !Button("cmdDataClear")->isEnabled();
    }
  };
  Button("cmdBootstrapStart")->click();
  host.on_process_events = nullptr;
  // 30 trials give 31 event points, so the first progress reading is "0" and the last is "30".
  ASSERT_EQ(progress.size(), 31u) << "once before the first trial and once after each";
  EXPECT_EQ(progress.front(), "0");
  EXPECT_EQ(progress.back(), "30");
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(host.messages.empty());
  // Once the run ends, the progress box is emptied, the frame closes and Start is usable again.
  EXPECT_TRUE(Box("txtCurrentBootstrapTrial")->text().isEmpty());
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_TRUE(Button("cmdBootstrapStart")->isEnabled());
  EXPECT_TRUE(Enabled("Bootstrap")) << "the bootstrap chart menu";
  for (const char* name : {"txtMeanConfidence", "txtVarianceConfidence", "txtStdDevConfidence",
                           "txtSkewnessConfidence", "txtKurtosisConfidence", "txtMedianConfidence",
                           "txtQuartile1confidence", "txtQuartile3confidence", "txtCentile1confidence",
                           "txtCentile99confidence", "txtXminConfidence", "txtXmaxConfidence"}) {
    EXPECT_FALSE(Box(name)->text().isEmpty()) << name;
  }
  EXPECT_EQ(ui::BoxColour(Box("txtMeanConfidence")), ui::kWhite);

  // Each bootstrap chart item shows its own canvas and hides the other one.
  Action("KurtSkew")->trigger();
  EXPECT_TRUE(Find<QWidget>("picKurtSkew")->isVisible());
  EXPECT_FALSE(Find<QWidget>("picVarMean")->isVisible());
  Action("VarMean")->trigger();
  EXPECT_TRUE(Find<QWidget>("picVarMean")->isVisible());
  EXPECT_FALSE(Find<QWidget>("picKurtSkew")->isVisible());
}

TEST_F(BootstrapFrameTest, ARefusedBoxShowsItsMessageAndLeavesTheFrameOpen) {
  Open(40);
  // 1001 exceeds the limit, so Start gives one Information message; the frame stays open and the
  // bootstrap chart menu stays disabled because no run took place.
  Type("txtBootstrapTrials", "1001");
  Button("cmdBootstrapStart")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, "Number of trials must be no more than 1000");
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_FALSE(Enabled("Bootstrap"));
}

TEST_F(BootstrapFrameTest, QuitDuringARunEndsItAndClosesTheWindow) {
  Open(200);
  Type("txtBootstrapTrials", "1000");
  // Queues a single true answer for any question the host is asked while the run is going.
  host.answers = {true};
  int events = 0;
  host.on_process_events = [&] {
    // Quit is clicked at the fifth event point, well inside a 1000-trial run.
    if (++events == 5) Button("cmdQuit")->click();
  };
  Button("cmdBootstrapStart")->click();
  host.on_process_events = nullptr;
  EXPECT_LT(events, 10) << "the run stops at its next event point";
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Model().bootstrap.Trials.NumberOfTrials, 0) << "an unfinished run keeps nothing";
}

TEST_F(BootstrapFrameTest, ClearDuringARunIsNotAvailable) {
  Open(40);
  bool clicked = false;
  host.on_process_events = [&] {
    if (clicked) return;
    clicked = true;
    Button("cmdDataClear")->click();  // disabled: the click does nothing
  };
  Button("cmdBootstrapStart")->click();
  host.on_process_events = nullptr;
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(host.messages.empty()) << "no Clear confirmation";
  // 50 is the default trial count, since this test never types into the trials box; the run
  // finished in full and the 40 pasted values are untouched.
  EXPECT_EQ(Model().bootstrap.Trials.NumberOfTrials, 50);
  EXPECT_EQ(Model().dataset.SampleSize, 40);
}

}  // namespace
}  // namespace kalvemir::test
