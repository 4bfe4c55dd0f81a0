// "Fit all and rank..." in the window: the menu item, the progress window with Cancel,
// Quit while it runs, the ranking window with its sorting, Show and Copy, and the results
// panel and history copied as tab-separated text.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "app/fit_command.h"
#include "app/rank_command.h"
#include "fit/fit_settings.h"
#include "support/test_support.h"
#include "ui/history_window.h"
#include "ui/ranking_window.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

// Lines of tab-separated cells, as a spreadsheet reads the clipboard.
std::vector<std::vector<std::string>> Cells(const QString& text) {
  // Splits on '\n', expects the last piece to be empty and drops it, then splits each remaining
  // line on '\t'. For example, "a\tb\nc\n" gives the pieces "a\tb", "c" and "", and so the rows
  // {"a","b"} and {"c"}. An empty text gives no rows.
  std::vector<std::vector<std::string>> rows;
  const QStringList lines = text.split(QLatin1Char('\n'));
  // The check is non-fatal, so a text without a final line break still goes on, but the loop below
  // always skips the last piece and that final line is lost from the rows.
  EXPECT_TRUE(lines.back().isEmpty()) << "the text ends with a line break";
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    std::vector<std::string> row;
    for (const QString& cell : lines[i].split(QLatin1Char('\t'))) row.push_back(cell.toStdString());
    rows.push_back(row);
  }
  return rows;
}

class RankingWindowTest : public WindowTest {
 protected:
  void PasteSample(const std::string& name) { PasteText(ReadSample(name)); }
  // Finds the ranking window by object name anywhere under the main window, so it returns null
  // once that window has been deleted. The tests rely on this to see that a window was discarded.
  QWidget* RankingWindowWidget() const { return window.findChild<QWidget*>(QStringLiteral("Ranking")); }
  QTableWidget* Table() const { return window.findChild<QTableWidget*>(QStringLiteral("grdRanking")); }
  // Ten thousand values: twenty fits of them take long enough to be stopped while they run.
  void PasteValues10000() {
    std::string text;
    // Each value is 100 plus (i * 7919 mod 997) / 10, so it lies between 100 and 199.6. For i = 1,
    // 7919 - 7 * 997 = 940, which gives 194.
    for (int i = 1; i <= 10000; ++i) text += std::to_string(100.0 + std::fmod(i * 7919.0, 997.0) / 10.0) + "\r\n";
    PasteText(text);
  }
  // The run happens inside this call, so the tests read its results as soon as it returns. They
  // can act while it runs only through host.on_process_events.
  void Rank() { Action(QStringLiteral("FitAllAndRank"))->trigger(); }
  std::string TableText(int row, int column) const {
    // A cell with no item reads as an empty string, so a missing cell and an empty cell compare
    // the same.
    const QTableWidgetItem* item = Table()->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
  }
};

TEST_F(RankingWindowTest, TheItemEndsTheDistributionMenuAfterASeparator) {
  QMenu* menu = Menu(QStringLiteral("Distribution"));
  const QList<QAction*> actions = menu->actions();
  // Holds the distribution items at indices 0 to kDistributionCount - 1, the separator at
  // kDistributionCount, and the ranking item last.
  ASSERT_EQ(actions.size(), kDistributionCount + 2);
  EXPECT_TRUE(actions[kDistributionCount]->isSeparator());
  EXPECT_EQ(ShownCaption(actions.back()->text()), QStringLiteral("Fit all and rank..."));
  EXPECT_EQ(actions.back()->objectName(), QStringLiteral("FitAllAndRank"));
  // With no data the whole Distribution menu is disabled. Pasting 30 values enables it and the new
  // item.
  EXPECT_FALSE(Enabled(QStringLiteral("Distribution")));
  PasteCount(30);
  EXPECT_TRUE(Enabled(QStringLiteral("Distribution")));
  EXPECT_TRUE(actions.back()->isEnabled());
}

// While the fits run: the progress window counts them, the main window is busy as during a
// fit; afterwards the ranking window lists all twenty, and the panel and history are as
// they were.
TEST_F(RankingWindowTest, ProgressWhileRunningThenTheRankingWindow) {
  PasteSample("quakes_mag");
  // Keeps the penalty text from before the run, to show at the end that ranking leaves the panel
  // unchanged.
  const std::string penalty = Box(QStringLiteral("txtPenalty"))->text().toStdString();
  int seen = 0;
  // Runs each time events are processed during the fits. Render comes first so that visibility and
  // enabled states are current before they are checked.
  host.on_process_events = [&] {
    window.Render();
    auto* progress = window.findChild<QWidget*>(QStringLiteral("RankingProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    const QString text = progress->findChild<QLabel*>(QStringLiteral("lblRankingProgress"))->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fitting "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" of 20: "))) << text.toStdString();
    // These controls must stay disabled while fits run, the same as during a single fit.
    for (const char* name : {"Chart", "FunctionType", "Penalty", "Distribution", "cmdBootstrap", "cmdEVA",
                             "cmdRefresh", "cmdDataClear"}) {
      EXPECT_FALSE(Enabled(QString::fromLatin1(name))) << name;
    }
    // These controls stay usable while the fits run.
    for (const char* name : {"cmdQuit", "History", "TimeSeries", "Help"}) EXPECT_TRUE(Enabled(QString::fromLatin1(name))) << name;
    ++seen;
  };
  Rank();
  // Proves that the hook ran, so the checks inside it were not skipped.
  EXPECT_GT(seen, 0);
  // Widgets queued for deletion are only destroyed when DeferredDelete events are delivered.
  // Flushing them lets findChild return null for the closed progress window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("RankingProgress")), nullptr);
  QWidget* ranking = RankingWindowWidget();
  ASSERT_NE(ranking, nullptr);
  EXPECT_TRUE(ranking->isVisible());
  ASSERT_EQ(Table()->rowCount(), kDistributionCount);
  EXPECT_EQ(TableText(0, 0), "1");
  // Once the run ends, every control is back in its loaded-data state.
  for (const StateRow& row : kLoadedState) EXPECT_EQ(Enabled(row.name), row.enabled) << row.name;
  EXPECT_EQ(Box(QStringLiteral("txtPenalty"))->text().toStdString(), penalty);
  // Ranking fits add nothing to the history.
  EXPECT_TRUE(Model().history.Rows.empty());
}

TEST_F(RankingWindowTest, CancelKeepsTheFinishedFitsMarkedIncomplete) {
  PasteValues10000();
  host.on_process_events = [&] {
    window.Render();
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cmdRankingCancel"));
    ASSERT_NE(cancel, nullptr);
    // Clicks only while Cancel is enabled, because the hook keeps running after the click and the
    // button may be disabled by then.
    if (cancel->isEnabled()) cancel->click();
  };
  Rank();
  ASSERT_NE(RankingWindowWidget(), nullptr);
  // A cancelled run still opens the ranking window, with only the fits that finished and a status
  // that says it is incomplete.
  EXPECT_FALSE(Model().ranking.Complete);
  EXPECT_LT(Table()->rowCount(), kDistributionCount);
  const QString status = window.findChild<QLabel*>(QStringLiteral("lblRankingStatus"))->text();
  EXPECT_TRUE(status.contains(QStringLiteral("incomplete"))) << status.toStdString();
  EXPECT_TRUE(Enabled(QStringLiteral("Distribution")));
}

TEST_F(RankingWindowTest, QuitWhileRunningClosesEveryWindowCleanly) {
  PasteValues10000();
  // Supplies "yes" to the question the window asks through the host, here the confirmation of
  // Quit.
  host.answers = {true};
  host.on_process_events = [&] {
    // After the first click QuitRequested is set, so later calls of the hook do not click Quit
    // again.
    if (!Model().QuitRequested) Button(QStringLiteral("cmdQuit"))->click();
  };
  Rank();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(Model().ranking.Running);
  // Quitting mid-run must hide every top-level window, including the progress and ranking windows.
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(RankingWindowTest, ColumnsSortAndShowFitsTheRowThroughTheMenu) {
  PasteSample("precip");
  Rank();
  ASSERT_EQ(Table()->rowCount(), kDistributionCount);
  // By name.
  Table()->sortItems(1, Qt::AscendingOrder);
  for (int r = 1; r < Table()->rowCount(); ++r) {
    // After sorting by name, each neighbouring pair must be in locale order, which is the order
    // sortItems uses for text.
    EXPECT_LE(QString::fromStdString(TableText(r - 1, 1)).localeAwareCompare(QString::fromStdString(TableText(r, 1))), 0);
  }
  // By penalty: the ranking's own order.
  Table()->sortItems(2, Qt::AscendingOrder);
  for (int r = 0; r < Table()->rowCount(); ++r) {
    // Sorting by penalty restores the ranking order, so row r must name Entries[r].
    const RankingEntry& entry = Model().ranking.Entries[static_cast<std::size_t>(r)];
    EXPECT_EQ(TableText(r, 1), Settings(entry.Id).HistoryName) << r;
  }

  // Enter on the third row fits it as its menu item does.
  const RankingEntry third = Model().ranking.Entries[2];
  Table()->setFocus();
  Table()->selectRow(2);
  // Return on the selected row fits that distribution: it checks its menu item, sets the penalty
  // box and adds one history row.
  QTest::keyClick(Table(), Qt::Key_Return);
  EXPECT_TRUE(Model().commands.DistributionChecked[static_cast<std::size_t>(third.Id)]);
  EXPECT_EQ(Box(QStringLiteral("txtPenalty"))->text().toStdString(), third.PenaltyBox.Text);
  ASSERT_EQ(Model().history.Rows.size(), 1u);
  EXPECT_EQ(Model().history.Rows[0].Distribution, Settings(third.Id).HistoryName);

  // Show on the first.
  const RankingEntry first = Model().ranking.Entries[0];
  Table()->selectRow(0);
  // Show on row 0 fits the first entry in the same way, so the history grows to two rows.
  Button(QStringLiteral("cmdShow"))->click();
  EXPECT_TRUE(Model().commands.DistributionChecked[static_cast<std::size_t>(first.Id)]);
  EXPECT_EQ(Box(QStringLiteral("txtParameter1"))->text().toStdString(), first.Parameters[0].Text);
  EXPECT_EQ(Model().history.Rows.size(), 2u);
}

TEST_F(RankingWindowTest, CopyGivesEveryRowAsShown) {
  PasteSample("precip");
  // Choosing Anderson-Darling before ranking makes some fits refused. The last check expects the
  // last row to be one of them.
  Action(QStringLiteral("AndersonDarling"))->trigger();
  Rank();
  auto* ranking = static_cast<ui::RankingWindow*>(RankingWindowWidget());
  ranking->Copy();
  const auto rows = Cells(QGuiApplication::clipboard()->text());
  // One heading line plus one line per distribution.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kDistributionCount + 1));
  EXPECT_EQ(rows[0], (std::vector<std::string>{"rank", "distribution", "penalty", "reliability (%)", "iterations",
                                               "parameters", "amber values", "note"}));
  for (int r = 0; r < kDistributionCount; ++r) {
    ASSERT_EQ(rows[static_cast<std::size_t>(r + 1)].size(), 8u);
    // Each clipboard cell must equal the table cell in the same place, so the copy follows the
    // table's order.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)], TableText(r, c));
  }
  // The refused rows say why, on one line.
  EXPECT_EQ(rows.back()[7].rfind("refused: Anderson-Darling penalty function cannot", 0), 0u) << rows.back()[7];
}

// Ctrl+C over the main window: the panel of a gamma fit as cells.
TEST_F(RankingWindowTest, CtrlCCopiesTheResultsPanelAsCells) {
  PasteSample("rivers");
  Action(QStringLiteral("GammaDistribution"))->trigger();
  // Clearing first means stale clipboard text cannot pass the checks.
  QGuiApplication::clipboard()->clear();
  window.activateWindow();
  // Key events reach the window's shortcut only once it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  const auto rows = Cells(QGuiApplication::clipboard()->text());
  const ResultsPanel& panel = Model().panel;
  // Counts 1 fit line, 1 heading, 12 statistic rows, 2 rows for gamma's two parameters and 4
  // summary rows, giving 20.
  ASSERT_EQ(rows.size(), 1u + 1u + 12u + 2u + 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"gamma", "CDF", "C-vM"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"", "calculated", "confidence +/-", "fitted"}));
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    const std::vector<std::string> expected = {std::string(StatisticRowLabel(row)),
                                               panel.Cell(ResultColumn::Calculated, row).Text,
                                               panel.Cell(ResultColumn::Confidence, row).Text,
                                               panel.Cell(ResultColumn::Fitted, row).Text};
    EXPECT_EQ(rows[static_cast<std::size_t>(r + 2)], expected);
  }
  // Parameter rows put their value in the fitted column and leave the two middle cells empty.
  EXPECT_EQ(rows[14], (std::vector<std::string>{"\u03b2", "", "", panel.Parameters[0].Text}));
  EXPECT_EQ(rows[15], (std::vector<std::string>{"k", "", "", panel.Parameters[1].Text}));
  EXPECT_EQ(rows[16], (std::vector<std::string>{"sample size", "141"}));
  EXPECT_EQ(rows[17], (std::vector<std::string>{"iterations", panel.Iterations.Text}));
  EXPECT_EQ(rows[18], (std::vector<std::string>{"penalty", panel.Penalty.Text}));
  EXPECT_EQ(rows[19], (std::vector<std::string>{"reliability (%)", panel.Reliability.Text}));
  EXPECT_FALSE(panel.Iterations.Text.empty());
}

TEST_F(RankingWindowTest, CopyResultsWithoutAFitHasNoFitLine) {
  PasteCount(30);
  window.CopyResults();
  const auto rows = Cells(QGuiApplication::clipboard()->text());
  // Without a fit there is no fit line and no parameter rows: 1 heading, 12 statistics and 4
  // summary rows, giving 17.
  ASSERT_EQ(rows.size(), 1u + 12u + 4u);
  EXPECT_EQ(rows[0][1], "calculated");
  EXPECT_EQ(rows[1], (std::vector<std::string>{"mean", "15.5", "", ""}));
  EXPECT_EQ(rows[13], (std::vector<std::string>{"sample size", "30"}));
  // With no fit, the iterations cell is empty.
  EXPECT_EQ(rows[14], (std::vector<std::string>{"iterations", ""}));
}

TEST_F(RankingWindowTest, HistoryCopyGivesItsRowsWithTheHeadings) {
  PasteSample("rivers");
  for (const char* item : {"NormalDistribution", "GammaDistribution", "LogisticDistribution"}) {
    Action(QString::fromLatin1(item))->trigger();
  }
  Action(QStringLiteral("History"))->trigger();
  auto* history = window.findChild<ui::HistoryWindow*>(QStringLiteral("StatisticsHistory"));
  ASSERT_NE(history, nullptr);
  QGuiApplication::clipboard()->clear();
  // Emitting the signal directly runs the copy without going through a menu or a button.
  emit history->copyRequested();
  const auto rows = Cells(QGuiApplication::clipboard()->text());
  // Counts the heading, the row calculated from data, and one row for each of the three fits.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"", "function", "penalty", "iterations", "penalty", "reliability", "mean",
                                               "std devn", "variance", "skewness", "kurtosis", "median", "1st quartile",
                                               "3rd quartile", "1st centile", " 99th centile", "minimum", "maximum"}));
  const History& model = Model().history;
  EXPECT_EQ(rows[1][0], "calculated from data");
  // The data statistics start at column 6, after the six fit columns.
  for (std::size_t k = 0; k < kStatisticRowCount; ++k) EXPECT_EQ(rows[1][6 + k], model.Row0[k]);
  for (std::size_t i = 0; i < 3; ++i) {
    const HistoryRow& row = model.Rows[i];
    const std::vector<std::string>& cells = rows[i + 2];
    ASSERT_EQ(cells.size(), 18u);
    EXPECT_EQ(cells[0], row.Distribution);
    EXPECT_EQ(cells[1], row.Function);
    EXPECT_EQ(cells[2], row.PenaltyKind);
    EXPECT_EQ(cells[3], row.Iterations.Text);
    EXPECT_EQ(cells[4], row.Penalty.Text);
    EXPECT_EQ(cells[5], row.Reliability.Text);
    for (std::size_t k = 0; k < kStatisticRowCount; ++k) EXPECT_EQ(cells[6 + k], row.Fitted[k].Text);
  }
  // History rows follow the order of the fits: normal first and logistic last.
  EXPECT_EQ(rows[2][0], "normal");
  EXPECT_EQ(rows[4][0], "logistic");
}

TEST_F(RankingWindowTest, ClearDiscardsTheRankingWindow) {
  PasteSample("precip");
  Rank();
  ASSERT_NE(RankingWindowWidget(), nullptr);
  // Answers yes to the confirmation of Clear.
  host.answers = {true};
  Button(QStringLiteral("cmdDataClear"))->click();
  // The ranking window is deleted later, so pending deletions are flushed before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(RankingWindowWidget(), nullptr);
}

}  // namespace
}  // namespace kalvemir::test
