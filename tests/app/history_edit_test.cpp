// Ticking and deleting history rows.
#include <string>

#include "app/history_edit.h"
#include "app/workbench_fixture.h"

namespace kalvemir::test {
namespace {

// Fixture that builds history rows directly, without fitting, so the edit tests control the names
// and amber marks exactly.
class HistoryEditTest : public WorkbenchTest {
 protected:
  // Fills `count` rows named "d1".."dN"; row i's mean box is amber when i is odd.
  void Fill(int count) {
    // Exists is set by hand because the rows are pushed without going through UpdateHistory.
    wb.history.Exists = true;
    for (int i = 1; i <= count; ++i) {
      HistoryRow row;
      row.Distribution = "d" + std::to_string(i);
      row.Function = "CDF";
      row.PenaltyKind = "C-vM";
      // The amber marks alternate, so after a deletion a moved row shows whether its mark
      // travelled with its text.
      row.Fitted[0] = {std::to_string(i), i % 2 == 1};
      wb.history.Rows.push_back(row);
    }
  }
  // Returns the distribution names in the current row order, which is what each case compares.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const HistoryRow& row : wb.history.Rows) names.push_back(row.Distribution);
    return names;
  }
};

// Ticks are 1-based row numbers, so row 1 is "d1". The cases cover the first row, the last row,
// all rows, adjacent rows and a full history of 17.
TEST_F(HistoryEditTest, DeletingTickedRowsKeepsTheOthersInOrder) {
  struct Case {
    int occupied;
    std::vector<int> ticks;
    std::vector<std::string> remaining;
  };
  const std::vector<Case> cases{
      {5, {2, 4}, {"d1", "d3", "d5"}},
      {5, {1}, {"d2", "d3", "d4", "d5"}},
      {5, {5}, {"d1", "d2", "d3", "d4"}},
      {5, {1, 2, 3, 4, 5}, {}},
      {5, {4, 5}, {"d1", "d2", "d3"}},
      {17, {17}, {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d10", "d11", "d12", "d13", "d14", "d15", "d16"}},
      {17, {1, 16, 17}, {"d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d10", "d11", "d12", "d13", "d14", "d15"}},
      {3, {2}, {"d1", "d3"}},
  };
  for (const Case& c : cases) {
    // The rows are cleared before Fill because the same fixture is reused across every loop pass.
    wb.history.Rows.clear();
    Fill(c.occupied);
    for (int row : c.ticks) TickHistoryRow(wb, row, true);
    // Any tick enables Delete. After the deletion no ticked row remains, so Delete is disabled
    // again.
    EXPECT_TRUE(HistoryDeleteEnabled(wb));
    DeleteTickedHistoryRows(wb);
    EXPECT_EQ(Names(), c.remaining) << c.occupied << " rows, first tick " << c.ticks.front();
    EXPECT_FALSE(HistoryDeleteEnabled(wb));
  }
}

TEST_F(HistoryEditTest, MovedRowsKeepTheirAmberMarks) {
  Fill(5);
  TickHistoryRow(wb, 2, true);
  TickHistoryRow(wb, 4, true);
  DeleteTickedHistoryRows(wb);
  ASSERT_EQ(wb.history.Rows.size(), 3u);
  // With rows 2 and 4 deleted, old row 3 (odd, so amber) moves to index 1.
  EXPECT_TRUE(wb.history.Rows[1].Fitted[0].Amber);  // old row 3
  EXPECT_EQ(wb.history.Rows[1].Fitted[0].Text, "3");
  EXPECT_TRUE(wb.history.Rows[2].Fitted[0].Amber);  // old row 5
}

TEST_F(HistoryEditTest, DeleteIsEnabledOnlyWhileARowIsTicked) {
  Fill(3);
  EXPECT_FALSE(HistoryDeleteEnabled(wb));
  TickHistoryRow(wb, 3, true);
  EXPECT_TRUE(HistoryDeleteEnabled(wb));
  TickHistoryRow(wb, 3, false);
  EXPECT_FALSE(HistoryDeleteEnabled(wb));
  // Row 9 lies past the three occupied rows, so the tick is ignored and Delete stays disabled.
  TickHistoryRow(wb, 9, true);  // unoccupied: nothing to tick
  EXPECT_FALSE(HistoryDeleteEnabled(wb));
}

// Closing only hides the history. The rows survive, and showing it again brings back the same two
// rows.
TEST_F(HistoryEditTest, CloseHidesAndKeepsTheRows) {
  PasteValues(OneToTwenty());
  Fill(2);
  ShowHistory(wb);
  EXPECT_TRUE(wb.history.Visible);
  CloseHistory(wb);
  EXPECT_FALSE(wb.history.Visible);
  EXPECT_EQ(wb.history.Rows.size(), 2u);
  ShowHistory(wb);
  EXPECT_TRUE(wb.history.Visible);
}

}  // namespace
}  // namespace kalvemir::test
