// Quit from the button and from the window manager's close, also while a command runs.
#include <QApplication>

#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

// Both the Quit button and a window-manager close show exactly this text, line break included.
const char* const kQuitQuestion = "Data will be deleted. Are\nyou sure you want to exit?";

TEST_F(WindowTest, QuitWithoutDataClosesWithoutAQuestion) {
  Button("cmdQuit")->click();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowTest, QuitAfterTooFewValuesClosesWithoutAQuestion) {
  // Five values are too few for statistics, so there is nothing to lose and Quit closes at once.
  PasteCount(5);
  // The paste's own messages are dropped, so only what Quit shows is counted.
  host.messages.clear();
  Button("cmdQuit")->click();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowTest, QuitWithDataAnsweredNoLeavesEverything) {
  PasteCount(20);
  host.messages.clear();
  // `answers` queues the replies to the next questions; false answers No.
  host.answers = {false};
  Button("cmdQuit")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Question);
  EXPECT_EQ(host.messages[0].Text, kQuitQuestion);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(GridBox(0)->text(), "1");
  EXPECT_EQ(Box("txtMean")->text(), "10.5");
  // kLoadedState lists each control's enabled state after a load; a No must leave every one of
  // them as it was.
  for (const StateRow& row : kLoadedState) EXPECT_EQ(Enabled(row.name), row.enabled) << row.name;
  EXPECT_FALSE(Model().QuitRequested);
}

TEST_F(WindowTest, QuitWithDataAnsweredYesClosesEveryWindow) {
  PasteCount(20);
  // A help window is opened first, so the check below shows that Yes closes windows besides the
  // main one.
  Action("HelpIntroduction")->trigger();
  auto* help = Find<QWidget>("StatisticsHelpIntroduction");
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->isVisible());
  host.answers = {true};
  Button("cmdQuit")->click();
  EXPECT_FALSE(window.isVisible());
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(WindowTest, WindowManagerCloseAsksLikeQuit) {
  PasteCount(20);
  host.messages.clear();
  host.answers = {false};
  // close() returns false when the close is refused, and the window stays up.
  EXPECT_FALSE(window.close());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, kQuitQuestion);
  EXPECT_TRUE(window.isVisible());

  host.answers = {true};
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  // Each close attempt asks once, so two questions in all.
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(WindowTest, WindowManagerCloseWithoutDataClosesAtOnce) {
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(window.isVisible());
}

// A Quit confirmed while a command processes events (a fit between iterations) is
// carried out when the command returns, not under it.
TEST_F(WindowTest, QuitDuringARunningCommandWaitsForItToReturn) {
  PasteCount(20);
  host.answers = {true};
  bool visibleAfterQuit = false;
  bool workbenchReachable = false;
  // RunCommand runs the lambda as a command. Quit answered Yes inside it only records the request:
  // the window stays visible, the model can still be written and rendered, and the window closes
  // once the lambda returns.
  window.RunCommand([&] {
    Button("cmdQuit")->click();
    visibleAfterQuit = window.isVisible();
    // The computation can still write its results into the model and the window.
    Model().panel.Iterations.Text = "12";
    window.Render();
    workbenchReachable = Model().QuitRequested;
  });
  EXPECT_TRUE(visibleAfterQuit);
  EXPECT_TRUE(workbenchReachable) << "the computation sees the request at its next event point";
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowTest, CloseDuringARunningCommandWaitsForItToReturn) {
  // Starts true, so the test fails if the lambda never runs.
  bool closedInside = true;
  window.RunCommand([&] {
    window.close();
    closedInside = !window.isVisible();
    // The close is held as pending while the command is still running.
    EXPECT_TRUE(window.QuitPending());
  });
  EXPECT_FALSE(closedInside);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowTest, QuitAnsweredNoDuringACommandLeavesTheWindowOpen) {
  PasteCount(20);
  host.answers = {false};
  // A No inside a command leaves no pending quit behind.
  window.RunCommand([&] { Button("cmdQuit")->click(); });
  EXPECT_FALSE(window.QuitPending());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace kalvemir::test
