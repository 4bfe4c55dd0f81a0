// The history window: created with the statistics, filled by fits, ticks and Delete,
// Close, and discarded by Clear and Quit.
#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <algorithm>

#include "app/history_edit.h"
#include "ui/display_box.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;
using ui::BoxColour;

// Twelve fitted-value box names in the order of the statistic rows: index 0 is the mean, 10 the
// minimum and 11 the maximum. They serve both as main window names and, with a row number
// appended, as history control names.
const char* const kValueStems[kStatisticRowCount] = {
    "txtMeanFitted",      "txtStdDevFitted",    "txtVarianceFitted",  "txtSkewnessFitted",
    "txtKurtosisFitted",  "txtMedianFitted",    "txtQuartile1Fitted", "txtQuartile3Fitted",
    "txtCentile1Fitted",  "txtCentile99Fitted", "txtXminFitted",      "txtXmaxFitted"};

class HistoryWindowTest : public WindowTest {
 protected:
  // The live history window, or null; windows discarded earlier are deleted first.
  QWidget* History() const {
    // Clear and Quit discard the window with a deferred deletion; without this flush findChild
    // could still return the doomed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.findChild<QWidget*>(QStringLiteral("StatisticsHistory"));
  }
  // A control of the history window, by name and row.
  template <typename T>
  T* Control(const char* stem, int row) const {
    QWidget* history = History();
    if (history == nullptr) {
      ADD_FAILURE() << "no history window";
      return nullptr;
    }
    const QString name = QString::fromLatin1(stem) + QString::number(row);
    T* found = history->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
  }
  QLabel* NameLabel(int row) const { return Control<QLabel>("lblDistribution", row); }
  QLineEdit* ValueBox(int column, int row) const { return Control<QLineEdit>(kValueStems[column], row); }
  QCheckBox* Tick(int row) const { return Control<QCheckBox>("chkDelete", row); }
  QPushButton* HistoryButton(const char* name) const {
    QPushButton* button = History()->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
  }

  // Stores `count` rows named "d1".."dN" straight into the model; row i's mean is i and
  // is amber when i is odd.
  void FillRows(int count) {
    // FillRows(3), for example, stores d1, d2 and d3 with iterations "10", "20" and "30" and means
    // "1", "2" and "3". The true flag on rows 1 and 3 marks their means amber.
    for (int i = 1; i <= count; ++i) {
      HistoryRow row;
      row.Distribution = "d" + std::to_string(i);
      row.Function = "CDF";
      row.PenaltyKind = "C-vM";
      row.Iterations = {std::to_string(10 * i), false};
      row.Fitted[0] = {std::to_string(i), i % 2 == 1};
      Model().history.Rows.push_back(row);
    }
    // The rows bypass the fit code, so the window is rendered explicitly to pick them up.
    window.Render();
  }

  // Shown in the window, whether or not the window itself is open.
  bool Shown(const QWidget* control) const { return control->isVisibleTo(History()); }

  // The row labels the window shows for rows 1..17, up to the first hidden one.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    // Counting stops at the first hidden name label, so the list holds only the leading occupied
    // rows; the short-circuit means no label past kHistoryRows is looked up.
    for (int i = 1; i <= kHistoryRows && Shown(NameLabel(i)); ++i) names.push_back(NameLabel(i)->text().toStdString());
    return names;
  }

  // Every control of row i shows exactly when the row is occupied.
  void ExpectOccupiedRows(int occupied) const {
    // Row 0, the calculated row, is left out. Every control in rows 1 to kHistoryRows, including
    // each value box and the tick, must match the occupied count.
    for (int i = 1; i <= kHistoryRows; ++i) {
      const bool shown = i <= occupied;
      EXPECT_EQ(Shown(NameLabel(i)), shown) << "row " << i;
      EXPECT_EQ(Shown(Control<QLabel>("lblFunction", i)), shown) << "row " << i;
      EXPECT_EQ(Shown(Control<QLabel>("lblPenalty", i)), shown) << "row " << i;
      for (const char* stem : {"txtIterations", "txtPenalty", "txtProbabilityCorrect"}) {
        EXPECT_EQ(Shown(Control<QLineEdit>(stem, i)), shown) << stem << i;
      }
      for (int c = 0; c < kStatisticRowCount; ++c) EXPECT_EQ(Shown(ValueBox(c, i)), shown) << kValueStems[c] << i;
      EXPECT_EQ(Shown(Tick(i)), shown) << "row " << i;
    }
  }

  // Row `row` shows what the main window's fitted column, iterations, penalty and
  // reliability boxes show now.
  void ExpectRowCopiesThePanel(int row) const {
    // Each pair holds the main window box name and the history stem, which coincide here; text and
    // colour must both be copied, so amber marks carry over.
    const char* const lower[3][2] = {
        {"txtIterations", "txtIterations"}, {"txtPenalty", "txtPenalty"}, {"txtProbabilityCorrect", "txtProbabilityCorrect"}};
    for (const auto& pair : lower) {
      QLineEdit* main = Box(pair[0]);
      QLineEdit* copy = Control<QLineEdit>(pair[1], row);
      EXPECT_EQ(copy->text(), main->text()) << pair[1] << row;
      EXPECT_EQ(BoxColour(copy), BoxColour(main)) << pair[1] << row;
    }
    for (int c = 0; c < kStatisticRowCount; ++c) {
      QLineEdit* main = Box(QString::fromLatin1(kValueStems[c]));
      EXPECT_EQ(ValueBox(c, row)->text(), main->text()) << kValueStems[c] << row;
      EXPECT_EQ(BoxColour(ValueBox(c, row)), BoxColour(main)) << kValueStems[c] << row;
    }
  }

  void Fit(const char* item) { Action(item)->trigger(); }
};

TEST_F(HistoryWindowTest, NoWindowBeforeTheFirstStatistics) {
  EXPECT_EQ(History(), nullptr);
  Action("History")->trigger();  // disabled in the Empty state
  EXPECT_EQ(History(), nullptr);
  PasteCount(5);  // too few values: no statistics
  EXPECT_EQ(History(), nullptr);
}

TEST_F(HistoryWindowTest, PasteCreatesTheWindowHiddenWithRowZero) {
  PasteCount(20);
  QWidget* history = History();
  ASSERT_NE(history, nullptr);
  // Pasting enough values creates the window, but it stays hidden until the History action is
  // used.
  EXPECT_FALSE(history->isVisible());
  EXPECT_TRUE(history->isWindow());
  EXPECT_EQ(history->windowTitle(), "History");
  // The title bar offers no close button; the window has its own Close button, checked below.
  EXPECT_FALSE(history->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(history->pos(), window.frameGeometry().topLeft() + QPoint(16, 16)) << "240 twips right and below";
  EXPECT_EQ(history->width(), 1136) << "17040 twips";

  EXPECT_EQ(NameLabel(0)->text(), "calculated from data");
  // Row 0 repeats the calculated column.
  for (int c = 0; c < kStatisticRowCount; ++c) {
    // For example, "txtMeanFitted" becomes "txtMean", the main window's calculated box for the
    // same statistic.
    QLineEdit* calculated = Box(QString::fromLatin1(kValueStems[c]).replace("Fitted", ""));
    EXPECT_FALSE(calculated->text().isEmpty()) << c;
    EXPECT_EQ(ValueBox(c, 0)->text(), calculated->text()) << c;
    EXPECT_EQ(BoxColour(ValueBox(c, 0)), ui::kWhite) << c;
  }
  // With the pasted values 1 to 20, the mean is 10.5, the minimum 1 and the maximum 20.
  EXPECT_EQ(ValueBox(0, 0)->text(), "10.5");
  EXPECT_EQ(ValueBox(10, 0)->text(), "1");
  EXPECT_EQ(ValueBox(11, 0)->text(), "20");
  ExpectOccupiedRows(0);
  EXPECT_EQ(Model().history.Rows.size(), 0u);

  QPushButton* remove = HistoryButton("cmdDelete");
  QPushButton* close = HistoryButton("cmdClose");
  EXPECT_EQ(remove->text(), "Delete");
  // With no row ticked, Delete starts disabled.
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_EQ(close->text(), "Close");
  EXPECT_EQ(close->toolTip(), "Exit Help");

  Action("History")->trigger();
  EXPECT_TRUE(history->isVisible());
  EXPECT_TRUE(NameLabel(0)->isVisible());
  for (int c = 0; c < kStatisticRowCount; ++c) EXPECT_TRUE(ValueBox(c, 0)->isVisible()) << c;
}

TEST_F(HistoryWindowTest, ColumnHeadingsAndValueColumns) {
  PasteCount(20);
  FillRows(3);
  Action("History")->trigger();
  QWidget* history = History();
  auto* scroll = history->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  QWidget* table = scroll->widget();

  // Headings: the labels at the top of the table, left to right.
  std::vector<QLabel*> headings;
  for (QLabel* label : table->findChildren<QLabel*>()) {
    // Every row control has an object name, so the unnamed labels in the table are exactly the
    // column headings; sorting by x puts them in reading order.
    if (label->objectName().isEmpty()) headings.push_back(label);
  }
  std::sort(headings.begin(), headings.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
  QStringList texts;
  for (QLabel* heading : headings) texts << heading->text();
  EXPECT_EQ(texts, QStringList({"function", "penalty", "iterations", "penalty", "reliability", "mean", "std devn",
                                "variance", "skewness", "kurtosis", "median", "1st quartile", "3rd quartile",
                                "1st centile", " 99th centile", "minimum", "maximum", "delete"}));
  for (QLabel* heading : headings) EXPECT_GT(heading->x(), NameLabel(1)->x()) << "after the distribution name";

  // Each value sits in its column, under its heading, in every row; rows go downwards.
  for (int c = 0; c < kStatisticRowCount; ++c) {
    // The first five headings are function, penalty, iterations, penalty and reliability, so the
    // mean's heading is index 5 and column c's is 5 + c.
    QLabel* heading = headings[static_cast<std::size_t>(5 + c)];
    // All rows, occupied or not, must line up in the same column with the same width.
    for (int row = 0; row <= kHistoryRows; ++row) {
      EXPECT_EQ(ValueBox(c, row)->x(), ValueBox(c, 0)->x()) << kValueStems[c] << row;
      EXPECT_EQ(ValueBox(c, row)->width(), ValueBox(c, 0)->width());
      if (row > 0) {
        EXPECT_GT(ValueBox(c, row)->y(), ValueBox(c, row - 1)->y());
      }
    }
    // The heading must span the horizontal centre of its value column.
    EXPECT_LE(heading->geometry().left(), ValueBox(c, 0)->geometry().center().x()) << kValueStems[c];
    EXPECT_GE(heading->geometry().right(), ValueBox(c, 0)->geometry().center().x()) << kValueStems[c];
    if (c > 0) {
      EXPECT_GT(ValueBox(c, 0)->x(), ValueBox(c - 1, 0)->x());
    }
  }
  EXPECT_GT(Tick(1)->x(), ValueBox(kStatisticRowCount - 1, 1)->x());

  // All values are display only.
  for (QLineEdit* box : table->findChildren<QLineEdit*>()) {
    EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << box->objectName().toStdString();
  }
}

TEST_F(HistoryWindowTest, TheTableScrollsSidewaysWhenTheWindowIsNarrower) {
  PasteCount(20);
  Action("History")->trigger();
  QWidget* history = History();
  auto* scroll = history->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The table's full width, taken before any resize, sets both test widths.
  const int tableWidth = scroll->widget()->width();

  // The scroll bars show or hide once the pending layout requests are handled.
  history->resize(tableWidth / 2, history->height());
  // Resizing only posts layout requests; sending the posted events applies them, so the scroll
  // bars' ranges are current.
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the rows always fit the height";

  history->resize(tableWidth + 100, history->height());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

TEST_F(HistoryWindowTest, FitsFromTheMenuFillRowsAndTheDuplicateRuleHolds) {
  PasteCount(20);
  Action("History")->trigger();
  host.messages.clear();

  Fit("NormalDistribution");
  ExpectOccupiedRows(1);
  EXPECT_EQ(NameLabel(1)->text(), "normal");
  EXPECT_EQ(Control<QLabel>("lblFunction", 1)->text(), "CDF");
  EXPECT_EQ(Control<QLabel>("lblPenalty", 1)->text(), "C-vM");
  EXPECT_FALSE(Control<QLineEdit>("txtIterations", 1)->text().isEmpty());
  ExpectRowCopiesThePanel(1);
  EXPECT_FALSE(Tick(1)->isChecked());

  // The same distribution, function and penalty: silently not stored again.
  Fit("NormalDistribution");
  ExpectOccupiedRows(1);
  EXPECT_TRUE(host.messages.empty());

  // Another function or penalty is another result.
  Action("QFfit")->trigger();
  Fit("NormalDistribution");
  Action("CDFfit")->trigger();
  Action("KolmogorovSmirnov")->trigger();
  Fit("NormalDistribution");
  ExpectRowCopiesThePanel(3);
  Action("AndersonDarling")->trigger();
  Fit("LogisticDistribution");
  // Trace: the rows so far are normal CDF C-vM, normal QF C-vM and normal CDF K-S. With A-D set,
  // logistic becomes row 4 and normal row 5, and the second normal A-D fit is a duplicate that
  // adds nothing.
  Fit("NormalDistribution");
  Fit("NormalDistribution");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"normal", "normal", "normal", "logistic", "normal"}));
  const char* const settings[5][2] = {{"CDF", "C-vM"}, {"QF", "C-vM"}, {"CDF", "K-S"}, {"CDF", "A-D"}, {"CDF", "A-D"}};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Control<QLabel>("lblFunction", i)->text(), settings[i - 1][0]) << i;
    EXPECT_EQ(Control<QLabel>("lblPenalty", i)->text(), settings[i - 1][1]) << i;
  }

  // A refused fit stores nothing.
  Fit("UniformDistribution");
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().Text, "Anderson-Darling penalty function cannot be\nused with uniform distribution.");
  ExpectOccupiedRows(5);
}

TEST_F(HistoryWindowTest, SeventeenthFitFillsTheHistoryAndAnEighteenthIsNotSaved) {
  PasteCount(20);
  // Sixteen stored rows leave one free slot.
  FillRows(16);
  host.messages.clear();

  Fit("NormalDistribution");
  ASSERT_EQ(host.Texts(), std::vector<std::string>{"History now full"});
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  ExpectOccupiedRows(17);
  EXPECT_EQ(NameLabel(17)->text(), "normal");
  ExpectRowCopiesThePanel(17);

  host.messages.clear();
  // An eighteenth result is reported and dropped, while the main window still shows and checks it.
  Fit("LogisticDistribution");
  ASSERT_EQ(host.Texts(), std::vector<std::string>{"History full\nCase not saved"});
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  ExpectOccupiedRows(17);
  EXPECT_EQ(NameLabel(17)->text(), "normal");
  EXPECT_TRUE(Action("LogisticDistribution")->isChecked()) << "the fit itself stays in the main window";

  // A duplicate of a stored row says nothing even when the history is full.
  host.messages.clear();
  // Normal CDF C-vM matches row 17, so it gets the silent duplicate treatment rather than the
  // full-history message.
  Fit("NormalDistribution");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(HistoryWindowTest, TickingEnablesDeleteOnlyWhileARowIsTicked) {
  PasteCount(20);
  FillRows(3);
  Action("History")->trigger();
  QPushButton* remove = HistoryButton("cmdDelete");
  // Model rows are zero-based while window rows start at 1, so ticking row 2 sets Rows[1].
  Tick(2)->click();
  EXPECT_TRUE(Model().history.Rows[1].DeleteTicked);
  EXPECT_TRUE(remove->isEnabled());
  Tick(3)->click();
  Tick(2)->click();
  EXPECT_TRUE(remove->isEnabled()) << "row 3 is still ticked";
  Tick(3)->click();
  EXPECT_FALSE(remove->isEnabled());
  // The model's own HistoryDeleteEnabled must agree with the button.
  EXPECT_FALSE(HistoryDeleteEnabled(Model()));
}

TEST_F(HistoryWindowTest, DeleteRemovesTheTickedRowsAndKeepsTheOthersInOrder) {
  struct Case {
    const char* what;
    int occupied;
    std::vector<int> ticks;
    std::vector<int> remaining;  // old row numbers, in their new order
  };
  const std::vector<Case> cases{
      {"first row", 5, {1}, {2, 3, 4, 5}},
      {"middle row", 5, {3}, {1, 2, 4, 5}},
      {"last occupied row", 5, {5}, {1, 2, 3, 4}},
      {"rows 2 and 4", 5, {2, 4}, {1, 3, 5}},
      {"neighbouring rows", 6, {3, 4}, {1, 2, 5, 6}},
      {"first and last", 4, {1, 4}, {2, 3}},
      {"every row", 3, {1, 2, 3}, {}},
      {"the only row", 1, {1}, {}},
      {"row 17 of a full history", 17, {17}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"rows 1, 9 and 17 of a full history", 17, {1, 9, 17}, {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}},
  };
  PasteCount(20);
  // Each case empties the stored rows and refills them in the same window, so leftovers from one
  // case would show in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model().history.Rows.clear();
    FillRows(c.occupied);
    Action("History")->trigger();
    for (int row : c.ticks) Tick(row)->click();
    QPushButton* remove = HistoryButton("cmdDelete");
    ASSERT_TRUE(remove->isEnabled());
    remove->click();

    std::vector<std::string> expected;
    // The remaining rows keep their names: for "rows 2 and 4" of five, the expected list is d1,
    // d3, d5.
    for (int old : c.remaining) expected.push_back("d" + std::to_string(old));
    EXPECT_EQ(ShownNames(), expected);
    ExpectOccupiedRows(static_cast<int>(c.remaining.size()));
    for (std::size_t k = 0; k < c.remaining.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      const int old = c.remaining[k];
      // The moved rows keep their values and their amber marks.
      EXPECT_EQ(ValueBox(0, row)->text().toStdString(), std::to_string(old)) << "row " << row;
      EXPECT_EQ(BoxColour(ValueBox(0, row)), old % 2 == 1 ? ui::kAmber : ui::kWhite) << "row " << row;
      EXPECT_EQ(Control<QLineEdit>("txtIterations", row)->text().toStdString(), std::to_string(10 * old));
    }
    // Deleting clears every tick, so Delete is disabled again, and the window stays open.
    for (int i = 1; i <= kHistoryRows; ++i) EXPECT_FALSE(Tick(i)->isChecked()) << "row " << i;
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(History()->isVisible());
  }
}

TEST_F(HistoryWindowTest, ADeletedSlotTakesTheNextFit) {
  PasteCount(20);
  Fit("NormalDistribution");
  Fit("LogisticDistribution");
  Action("History")->trigger();
  Tick(1)->click();
  HistoryButton("cmdDelete")->click();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"logistic"});
  // The deleted normal row no longer blocks an identical fit, which takes the first free slot,
  // after logistic.
  Fit("NormalDistribution");  // no longer a duplicate
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"logistic", "normal"}));
  ExpectRowCopiesThePanel(2);
}

TEST_F(HistoryWindowTest, CloseHidesAndTheMenuShowsTheSameRowsAgain) {
  PasteCount(20);
  Fit("NormalDistribution");
  Action("History")->trigger();
  QWidget* history = History();
  ASSERT_TRUE(history->isVisible());
  // A tick set before closing must survive the hide.
  Tick(1)->click();

  HistoryButton("cmdClose")->click();
  EXPECT_FALSE(history->isVisible());
  EXPECT_FALSE(Model().history.Visible);
  EXPECT_EQ(History(), history) << "Close only hides";

  Action("History")->trigger();
  EXPECT_TRUE(history->isVisible());
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"normal"});
  EXPECT_TRUE(Tick(1)->isChecked());
  EXPECT_TRUE(HistoryButton("cmdDelete")->isEnabled());
}

TEST_F(HistoryWindowTest, WindowManagerCloseHidesLikeClose) {
  PasteCount(20);
  Fit("NormalDistribution");
  Action("History")->trigger();
  QWidget* history = History();
  // close() returning true means the close was accepted, yet the window is only hidden, as the
  // later lookup of the same widget shows.
  EXPECT_TRUE(history->close());
  EXPECT_FALSE(history->isVisible());
  EXPECT_FALSE(Model().history.Visible);
  // Rendering from the model must not show the window again, so the model's Visible flag has to
  // follow a window manager close too.
  window.Render();
  EXPECT_FALSE(history->isVisible()) << "the next render keeps it hidden";

  Action("History")->trigger();
  EXPECT_EQ(History(), history);
  EXPECT_TRUE(history->isVisible());
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"normal"});
}

TEST_F(HistoryWindowTest, TheWindowFollowsFitsWhileItIsOpen) {
  PasteCount(20);
  Action("History")->trigger();
  ExpectOccupiedRows(0);
  Fit("LogisticDistribution");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"logistic"});
  EXPECT_TRUE(History()->isVisible()) << "a fit leaves the window open";
}

TEST_F(HistoryWindowTest, ClearDiscardsTheWindowAndTheNextPasteStartsAFreshOne) {
  PasteCount(20);
  Fit("NormalDistribution");
  Action("History")->trigger();
  QPointer<QWidget> old = History();
  ASSERT_FALSE(old.isNull());

  // Each queued answer replies to one confirmation; false here refuses the clear.
  host.answers = {false};
  Button("cmdDataClear")->click();
  EXPECT_EQ(History(), old.data()) << "Clear answered No keeps it";
  EXPECT_TRUE(old->isVisible());

  host.answers = {true};
  Button("cmdDataClear")->click();
  EXPECT_EQ(History(), nullptr);
  EXPECT_TRUE(old.isNull()) << "discarded, not just hidden";
  EXPECT_FALSE(Model().history.Exists);

  // The next paste creates it again, hidden, with the new row 0 and no stored fits.
  std::string text;
  // Pasting 2, 4, ..., 40 gives a mean of 21 and a maximum of 40, so row 0 visibly comes from the
  // new data.
  for (int i = 1; i <= 20; ++i) text += std::to_string(2 * i) + "\r\n";
  PasteText(text);
  QWidget* fresh = History();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isVisible());
  EXPECT_EQ(ValueBox(0, 0)->text(), "21");
  EXPECT_EQ(ValueBox(11, 0)->text(), "40");
  EXPECT_TRUE(Model().history.Rows.empty());
  Action("History")->trigger();
  ExpectOccupiedRows(0);
  EXPECT_FALSE(HistoryButton("cmdDelete")->isEnabled());
}

TEST_F(HistoryWindowTest, IdenticalValuesLeaveRowZeroEmpty) {
  std::string text;
  // Twenty copies of 3 have no spread, so no statistics are computed and row 0's value boxes stay
  // empty.
  for (int i = 0; i < 20; ++i) text += "3\r\n";
  PasteText(text);
  ASSERT_NE(History(), nullptr);
  EXPECT_EQ(NameLabel(0)->text(), "calculated from data");
  for (int c = 0; c < kStatisticRowCount; ++c) EXPECT_TRUE(ValueBox(c, 0)->text().isEmpty()) << c;
  Fit("NormalDistribution");  // nothing to fit without statistics
  ExpectOccupiedRows(0);
}

// A value wider than its box shows whole in a smaller font, or its first digits with an
// ellipsis and the whole value as the tooltip; the grid shows fifteen digits whole.
TEST_F(HistoryWindowTest, LongValuesShowTheirStart) {
  // Two long values come first, then 100 to 119. The grid shows fifteen significant digits:
  // 99.63301452987595 rounds to 99.6330145298760, shown without its trailing zero as
  // 99.633014529876.
  std::string text = "99.63301452987595\r\n-0.000123456789012345\r\n";
  for (int i = 0; i < 20; ++i) text += std::to_string(100 + i) + "\r\n";
  PasteText(text);
  ASSERT_EQ(GridBox(0)->text(), "99.633014529876");
  // Cursor position 0 keeps the start of a value in view rather than its end.
  EXPECT_EQ(GridBox(0)->cursorPosition(), 0);
  EXPECT_EQ(GridBox(1)->cursorPosition(), 0);
  EXPECT_TRUE(GridBox(0)->toolTip().isEmpty()) << "the grid is wide enough";

  HistoryRow row;
  row.Distribution = "normal";
  row.Fitted[0] = {"-1.23456789012345e-300", false};
  Model().history.Rows.push_back(row);
  window.Render();
  Action("History")->trigger();
  ASSERT_EQ(ValueBox(0, 1)->text(), "-1.23456789012345e-300");
  // If the box were wide enough, the shortening would never run, so this precondition guards the
  // rest of the test.
  EXPECT_LT(ValueBox(0, 1)->width(), ValueBox(0, 1)->fontMetrics().horizontalAdvance(ValueBox(0, 1)->text()))
      << "the case needs a value wider than its box";
  // DisplayBox keeps the full value as its text, as the ASSERT above shows, and reports what it
  // actually draws through ShownText.
  auto* shortened = qobject_cast<ui::DisplayBox*>(ValueBox(0, 1));
  ASSERT_NE(shortened, nullptr);
  EXPECT_TRUE(shortened->ShownText().startsWith(QStringLiteral("-1.2")));
  // 0x2026 is the horizontal ellipsis character.
  EXPECT_TRUE(shortened->ShownText().endsWith(QChar(0x2026)));
  EXPECT_EQ(ValueBox(0, 1)->toolTip(), "-1.23456789012345e-300") << "the whole value on demand";
  EXPECT_TRUE(ValueBox(0, 0)->toolTip().isEmpty()) << "a value that fits needs no tooltip";

  // Ten characters fit the history's value columns whole, shrunk if need be.
  Model().history.Rows[0].Fitted[1] = {"-1950000000", false};
  window.Render();
  auto* shrunk = qobject_cast<ui::DisplayBox*>(ValueBox(1, 1));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(shrunk->ShownText(), "-1950000000");
  EXPECT_TRUE(ValueBox(1, 1)->toolTip().isEmpty());
}

TEST_F(HistoryWindowTest, QuitDiscardsTheWindow) {
  PasteCount(20);
  Fit("NormalDistribution");
  Action("History")->trigger();
  QPointer<QWidget> history = History();
  host.answers = {false};
  Button("cmdQuit")->click();
  EXPECT_TRUE(history->isVisible()) << "Quit answered No";

  host.answers = {true};
  Button("cmdQuit")->click();
  EXPECT_FALSE(window.isVisible());
  // The window is only deleted once the deferred deletions are sent.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(history.isNull());
}

TEST_F(HistoryWindowTest, HistoryStaysUsableInsideARunningCommand) {
  PasteCount(20);
  FillRows(2);
  // A fit processes events once per iteration (here: a command that runs others); the
  // History menu stays enabled, so the user may open, tick and delete meanwhile.
  bool acted = false;
  // RunCommand runs the callback while the command is in progress; acted shows it ran before
  // RunCommand returned.
  window.RunCommand([&] {
    EXPECT_TRUE(Enabled("History"));
    Action("History")->trigger();
    Tick(1)->click();
    HistoryButton("cmdDelete")->click();
    acted = true;
  });
  ASSERT_TRUE(acted);
  // Deleting d1 leaves d2 as the only row, and the window stays open after the command ends.
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"d2"});
  EXPECT_TRUE(History()->isVisible());
}

}  // namespace
}  // namespace kalvemir::test
