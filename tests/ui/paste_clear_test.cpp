// Paste, Clear and the grid scroll bar, as the window shows them.
#include "stats/number_text.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;
using ui::BoxColour;

// The string_view is converted with its explicit length, because it need not end in a nul.
QString CalculatedName(StatisticRow row) {
  const std::string_view name = ResultBoxName(ResultColumn::Calculated, row);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

class PasteTest : public WindowTest {
 protected:
  void ExpectState(const std::vector<StateRow>& rows, const char* state) const {
    for (const StateRow& row : rows) EXPECT_EQ(Enabled(row.name), row.enabled) << state << ": " << row.name;
  }
  // Box i must show first + i; e.g. first 6 expects box 0 to show "6" and box 19 to show "25".
  void ExpectGridShows(int first) const {
    for (int i = 0; i < kGridRows; ++i) EXPECT_EQ(GridBox(i)->text(), QString::number(first + i)) << "box " << i;
  }
  void ExpectGridEmpty() const {
    for (int i = 0; i < kGridRows; ++i) {
      EXPECT_TRUE(GridBox(i)->text().isEmpty()) << "box " << i;
      EXPECT_EQ(BoxColour(GridBox(i)), ui::kWhite) << "box " << i;
    }
  }
  // Each calculated box must match the model's cell text, and amber cells must show kAmber while
  // the rest stay white.
  void ExpectCalculatedColumnShowsTheModel() const {
    for (int r = 0; r < kStatisticRowCount; ++r) {
      const auto row = static_cast<StatisticRow>(r);
      const ResultCell& cell = window.Model().panel.Cell(ResultColumn::Calculated, row);
      QLineEdit* box = Box(CalculatedName(row));
      EXPECT_EQ(box->text().toStdString(), cell.Text) << r;
      EXPECT_EQ(BoxColour(box), cell.Amber ? ui::kAmber : ui::kWhite) << r;
    }
  }
};

TEST_F(PasteTest, PasteOfOneToTwentyFillsGridAndPanelAndLoads) {
  PasteCount(20);
  ExpectGridShows(1);
  EXPECT_EQ(Box("txtMean")->text(), "10.5");
  EXPECT_EQ(Box("txtXmin")->text(), "1");
  EXPECT_EQ(Box("txtXmax")->text(), "20");
  EXPECT_EQ(Box("txtMedian")->text(), "10.5");
  EXPECT_EQ(Box("txtSampleSize")->text(), "20");
  ExpectCalculatedColumnShowsTheModel();
  // Confidence and fitted columns stay empty until a bootstrap or a fit.
  EXPECT_TRUE(Box("txtMeanConfidence")->text().isEmpty());
  EXPECT_TRUE(Box("txtMeanFitted")->text().isEmpty());
  ExpectState(kLoadedState, "loaded");
  EXPECT_FALSE(Find<QLabel>("lblPleaseWait")->isVisible());
  EXPECT_TRUE(host.clipboard.empty()) << "the paste empties the clipboard";
  EXPECT_GE(host.repaint_calls, 1) << "the busy label is shown before the parse";
  EXPECT_EQ(host.pointer, Pointer::Default);
}

// With 20 values and 20 boxes there is one position, so the minimum and maximum are both 1, yet
// the bar is enabled.
TEST_F(PasteTest, ExactlyTwentyValuesGiveAScrollRangeOfOneToOne) {
  PasteCount(20);
  QScrollBar* bar = GridBar();
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 1);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_TRUE(bar->isEnabled());
}

TEST_F(PasteTest, TooFewValuesLeaveTheGridEmptyAndEnableClear) {
  PasteText("5\r\n7\r\n");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text,
            "Sample size far too small for statitical analysis.\nIdeally sample should include at least 30 values.");
  ExpectGridEmpty();
  EXPECT_TRUE(Box("txtMean")->text().isEmpty());
  EXPECT_TRUE(Box("txtSampleSize")->text().isEmpty());
  // The too-few state is the empty state with only Clear enabled.
  std::vector<StateRow> tooFew = kEmptyState;
  for (StateRow& row : tooFew) {
    if (std::string(row.name) == "cmdDataClear") row.enabled = true;
  }
  ExpectState(tooFew, "too few values");
}

TEST_F(PasteTest, NoDataOnClipboardChangesNothing) {
  // Empty and whitespace-only text both count as no data, and the clipboard is left untouched.
  for (const char* text : {"", "   "}) {
    host.messages.clear();
    PasteText(text);
    ASSERT_EQ(host.messages.size(), 1u) << '"' << text << '"';
    EXPECT_EQ(host.messages[0].Icon, K::Error);
    EXPECT_EQ(host.messages[0].Text, "No data on clipboard");
    EXPECT_EQ(host.clipboard, text) << "the clipboard is kept";
    ExpectGridEmpty();
    ExpectState(kEmptyState, "after no data");
  }
}

// Each value reads, but the squared deviations from the mean pass the double range: the
// paste says so and loads nothing.
TEST_F(PasteTest, ValuesWhoseStatisticsOverflowLeaveTheWindowEmpty) {
  std::string text;
  // The values alternate so the mean is 0, and each squared deviation is about 1e616, beyond the
  // largest double.
  for (int i = 0; i < 30; ++i) text += (i % 2 == 0 ? "1e308" : "-1e308") + std::string("\r\n");
  PasteText(text);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text, "Sorry. Unexpected error");
  ExpectGridEmpty();
  ExpectState(kEmptyState, "after a paste whose statistics failed");
  for (int r = 0; r < kStatisticRowCount; ++r) {
    EXPECT_TRUE(Box(CalculatedName(static_cast<StatisticRow>(r)))->text().isEmpty()) << r;
  }
  EXPECT_TRUE(Box("txtSampleSize")->text().isEmpty());
  EXPECT_FALSE(Find<QLabel>("lblPleaseWait")->isVisible());
  EXPECT_EQ(host.pointer, Pointer::Default);
  EXPECT_EQ(host.clipboard, text) << "kept for another try";
}

TEST_F(PasteTest, ClearAnsweredNoChangesNothingButClosesTheFrames) {
  PasteCount(20);
  Button("cmdBootstrap")->click();
  ASSERT_TRUE(Find<QWidget>("fraBootstrap")->isVisible());
  host.messages.clear();
  // The queued answer false stands for No to the next question.
  host.answers = {false};
  Button("cmdDataClear")->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Question);
  EXPECT_EQ(host.messages[0].Text, "Are you sure you want to clear all data?");
  ExpectGridShows(1);
  EXPECT_EQ(Box("txtMean")->text(), "10.5");
  ExpectState(kLoadedState, "after Clear answered No");
  // Even answered No, Clear hides the open bootstrap frame.
  EXPECT_FALSE(Find<QWidget>("fraBootstrap")->isVisible());
}

TEST_F(PasteTest, ClearAnsweredYesReturnsToTheEmptyState) {
  PasteCount(25);
  // The bar is moved first so that the later paste can be seen to start again at position 1.
  GridBar()->setValue(4);
  host.answers = {true};
  Button("cmdDataClear")->click();
  ExpectGridEmpty();
  for (int r = 0; r < kStatisticRowCount; ++r) {
    EXPECT_TRUE(Box(CalculatedName(static_cast<StatisticRow>(r)))->text().isEmpty()) << r;
  }
  EXPECT_TRUE(Box("txtSampleSize")->text().isEmpty());
  ExpectState(kEmptyState, "after Clear");
  // Clear keeps the checked function type and penalty, and EVA keeps its caption.
  EXPECT_TRUE(Action("CDFfit")->isChecked());
  EXPECT_TRUE(Action("CramerVonMises")->isChecked());
  EXPECT_EQ(Button("cmdEVA")->text(), "EVA");

  // A new paste starts from the beginning.
  host.messages.clear();
  PasteCount(20);
  ExpectGridShows(1);
  ExpectState(kLoadedState, "after a new paste");
}

TEST_F(PasteTest, ClearAfterTooFewValuesThenPasteWorks) {
  PasteCount(3);
  host.answers = {true};
  Button("cmdDataClear")->click();
  ExpectState(kEmptyState, "after Clear");
  PasteCount(20);
  ExpectGridShows(1);
  ExpectState(kLoadedState, "after the new paste");
}

TEST_F(PasteTest, ScrollingTheGridShowsLaterValues) {
  PasteCount(25);
  QScrollBar* bar = GridBar();
  EXPECT_EQ(bar->minimum(), 1);
  // The bar ranges from 1 to 25 - 20 + 1 = 6, so position 6 shows values 6 to 25.
  EXPECT_EQ(bar->maximum(), 6);
  bar->setValue(6);  // a completed change
  ExpectGridShows(6);
  EXPECT_EQ(Model().dataset.GridPosition, 6);
  EXPECT_EQ(GridBox(19)->text(), "25");
}

TEST_F(PasteTest, DraggingTheThumbScrollsBeforeTheChangeCompletes) {
  PasteCount(25);
  QScrollBar* bar = GridBar();
  bar->setTracking(false);  // only the drag notification reports the position
  bar->setSliderDown(true);
  bar->setSliderPosition(3);  // reports the drag only, not a completed change
  ExpectGridShows(3);
  EXPECT_EQ(Model().dataset.GridPosition, 3);
  bar->setSliderDown(false);
  // After release, the value equals the dragged position, and the grid still starts at 3.
  EXPECT_EQ(bar->value(), 3);
  ExpectGridShows(3);
}

TEST_F(PasteTest, GridShowsPastedTextAndColoursOfTheValues) {
  // "12 kg" reads as 12 and the empty line is skipped, so 4 values plus 20 sevens make 24.
  std::string text = "0.1\r\n-2.5e-7\r\n1e20\r\n12 kg\r\n\r\n";
  for (int i = 0; i < 20; ++i) text += "7\r\n";
  PasteText(text);
  EXPECT_EQ(GridBox(0)->text(), "0.1");
  EXPECT_EQ(GridBox(1)->text().toStdString(), NumberText(-2.5e-7));
  EXPECT_EQ(GridBox(2)->text().toStdString(), NumberText(1e20));
  EXPECT_EQ(GridBox(3)->text(), "12");
  EXPECT_EQ(GridBox(4)->text(), "7") << "an empty cell is skipped";

  // Highlighted values show cyan where they are in view.
  Model().dataset.GridColours[5] = GridColour::Cyan;
  // The colour is set in the model directly, so Render is what copies it to the boxes.
  window.Render();
  EXPECT_EQ(BoxColour(GridBox(5)), ui::kCyan);
  EXPECT_EQ(BoxColour(GridBox(4)), ui::kWhite);
  // Position 3 puts value index 2 in box 0, so value index 5 moves into box 3.
  GridBar()->setValue(3);
  EXPECT_EQ(BoxColour(GridBox(3)), ui::kCyan) << "value 6 is now in box 3";
  EXPECT_EQ(BoxColour(GridBox(5)), ui::kWhite);
}

}  // namespace
}  // namespace kalvemir::test
