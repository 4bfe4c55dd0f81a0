// Storing fits in the history: what a row holds, the duplicate rule, the 17-row limit.
#include <gtest/gtest.h>

#include <string>

#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/history_commands.h"
#include "app/workbench_fixture.h"

namespace kalvemir::test {
namespace {

using Row = StatisticRow;

// Fixture for the history tests: every test starts with the values from OneToTwenty() already
// pasted, so a history row can be stored at once.
class HistoryTest : public WorkbenchTest {
 protected:
  // The paste's own messages are cleared here, so host.messages holds only what the history
  // commands report.
  HistoryTest() { PasteValues(OneToTwenty()); host.messages.clear(); }
  // A fitted panel as a fit leaves it, marked by `tag` in the mean box.
  void FakeFit(const std::string& tag) {
    // The second member of each pair is the amber mark. Iterations and Reliability are amber and
    // Penalty is not, so the first test can check that each mark is copied box by box.
    wb.panel.Iterations = {"42", true};
    wb.panel.Penalty = {"0.0123", false};
    wb.panel.Reliability = {"3.5", true};
    // Only the mean box carries the tag, so the duplicate test can tell which fit's numbers ended
    // up in the stored row.
    wb.panel.Cell(ResultColumn::Fitted, Row::Mean) = {tag, false};
    wb.panel.Cell(ResultColumn::Fitted, Row::Centile1) = {"1.1", true};
  }
};

TEST_F(HistoryTest, ARowCopiesTheNameTheMenusAndTheBoxesWithTheirColours) {
  FakeFit("10.5");
  ChooseFunction(wb, FitFunction::CDF);
  ChoosePenalty(wb, PenaltyKind::KolmogorovSmirnov);
  // The row takes its name from the argument, and its function and penalty as the menu
  // abbreviations "CDF" and "K-S".
  UpdateHistory(wb, "normal");
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  const HistoryRow& row = wb.history.Rows[0];
  EXPECT_EQ(row.Distribution, "normal");
  EXPECT_EQ(row.Function, "CDF");
  EXPECT_EQ(row.PenaltyKind, "K-S");
  EXPECT_EQ(row.Iterations.Text, "42");
  EXPECT_TRUE(row.Iterations.Amber);
  EXPECT_EQ(row.Penalty.Text, "0.0123");
  EXPECT_EQ(row.Reliability.Text, "3.5");
  EXPECT_TRUE(row.Reliability.Amber);
  EXPECT_EQ(row.Fitted[static_cast<std::size_t>(Row::Mean)].Text, "10.5");
  EXPECT_TRUE(row.Fitted[static_cast<std::size_t>(Row::Centile1)].Amber);
  EXPECT_FALSE(row.DeleteTicked);
  // Storing a row also enables the four plot commands.
  for (Command c : {Command::PDF, Command::CDF, Command::PPplot, Command::QQplot}) {
    EXPECT_TRUE(wb.commands.IsEnabled(c)) << CommandName(c);
  }
  EXPECT_TRUE(host.messages.empty());
}

// The duplicate key is name, function and penalty together; the stored numbers play no part in it.
TEST_F(HistoryTest, TheSameNameFunctionAndPenaltyAreStoredOnce) {
  FakeFit("first");
  UpdateHistory(wb, "normal");
  FakeFit("second");
  UpdateHistory(wb, "normal");  // silently skipped, although the numbers differ
  ASSERT_EQ(wb.history.Rows.size(), 1u);
  EXPECT_EQ(wb.history.Rows[0].Fitted[static_cast<std::size_t>(Row::Mean)].Text, "first");
  EXPECT_TRUE(host.messages.empty());

  // Changing only the function gives a new key, so this is stored as row 1, with the penalty still
  // at "C-vM".
  ChooseFunction(wb, FitFunction::QF);
  UpdateHistory(wb, "normal");
  ChooseFunction(wb, FitFunction::CDF);
  // CDF with A-D is a third key. The "logistic" call that follows uses the same menus and differs
  // by name alone.
  ChoosePenalty(wb, PenaltyKind::AndersonDarling);
  UpdateHistory(wb, "normal");
  UpdateHistory(wb, "logistic");
  ASSERT_EQ(wb.history.Rows.size(), 4u);
  EXPECT_EQ(wb.history.Rows[1].Function, "QF");
  EXPECT_EQ(wb.history.Rows[1].PenaltyKind, "C-vM");
  EXPECT_EQ(wb.history.Rows[2].PenaltyKind, "A-D");
  EXPECT_EQ(wb.history.Rows[3].Distribution, "logistic");
}

// Sixteen rows arrive without a message. The seventeenth is stored and announces that the history
// is full, and any later new row is refused with a message of its own.
TEST_F(HistoryTest, TheSeventeenthRowFillsTheHistoryAndLaterOnesAreRefused) {
  // The names "fit 1" to "fit 16" are all different and the menus stay unchanged, so only the name
  // separates the keys.
  for (int i = 1; i <= 16; ++i) UpdateHistory(wb, "fit " + std::to_string(i));
  EXPECT_TRUE(host.messages.empty());
  UpdateHistory(wb, "fit 17");
  ASSERT_EQ(wb.history.Rows.size(), 17u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text, "History now full");

  UpdateHistory(wb, "fit 18");
  EXPECT_EQ(wb.history.Rows.size(), 17u);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].Text, "History full\nCase not saved");
  EXPECT_EQ(host.messages[1].Icon, RecordedMessage::Kind::Information);

  // A duplicate of a stored row is still skipped silently when the history is full.
  UpdateHistory(wb, "fit 3");
  // No third message appears: a duplicate is skipped silently, even where a new row would be
  // refused.
  EXPECT_EQ(host.messages.size(), 2u);
}

// FitCommand stores its result under the same duplicate rule. A second Normal fit with unchanged
// menus adds nothing, while switching to QF makes a new key.
TEST_F(HistoryTest, FittingTheSameDistributionTwiceAddsOneRowAndQfASecond) {
  FitCommand(wb, DistributionId::Normal);
  FitCommand(wb, DistributionId::Normal);
  EXPECT_EQ(wb.history.Rows.size(), 1u);
  ChooseFunction(wb, FitFunction::QF);
  FitCommand(wb, DistributionId::Normal);
  ASSERT_EQ(wb.history.Rows.size(), 2u);
  EXPECT_EQ(wb.history.Rows[1].Function, "QF");
}

}  // namespace
}  // namespace kalvemir::test
