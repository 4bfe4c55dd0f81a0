// Read-only result boxes never hide a digit: a text too wide is drawn smaller, down to
// 70 % of the box's font, and only beyond that shortened with an ellipsis and a tooltip.
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include "stats/number_text.h"
#include "ui/display_box.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using ui::DisplayBox;

const QString kEllipsis = QString(QChar(0x2026));

// The scale of the box's font against its normal font.
double Scale(const DisplayBox& box) { return box.font().pointSizeF() / box.NormalFont().pointSizeF(); }

// Whether the box draws its whole text, at the font it now has, within its width.
bool ShowsWhole(const DisplayBox& box) {
  return box.ShownText() == box.text() && box.WidthToShow(box.text(), Scale(box)) <= box.width();
}

class DisplayBoxTest : public ::testing::Test {
 protected:
  DisplayBoxTest() : box(&parent) {
    box.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parent.show();
  }
  QWidget parent;
  DisplayBox box;
};

TEST_F(DisplayBoxTest, ATextThatFitsKeepsTheNormalFontAndNoTooltip) {
  box.resize(box.WidthToShow(QStringLiteral("-1950000000")), 22);
  ui::SetBoxText(&box, QStringLiteral("-1950000000"));
  EXPECT_EQ(box.font(), box.NormalFont());
  EXPECT_TRUE(ShowsWhole(box));
  EXPECT_TRUE(box.toolTip().isEmpty());
}

TEST_F(DisplayBoxTest, ABoxTooNarrowShrinksItsFontAndShowsAllElevenCharacters) {
  const QString text = QStringLiteral("-1950000000");
  // Room for the text at 85 % of the font: too narrow at the normal size.
  box.resize(box.WidthToShow(text, 0.85), 22);
  ASSERT_GT(box.WidthToShow(text), box.width()) << "the case needs a box too narrow at the normal size";
  ui::SetBoxText(&box, text);
  EXPECT_LT(Scale(box), 1.0);
  EXPECT_GE(Scale(box), DisplayBox::kSmallestFontScale);
  EXPECT_TRUE(ShowsWhole(box)) << box.ShownText().toStdString();
  EXPECT_EQ(box.ShownText().size(), 11);
  EXPECT_TRUE(box.toolTip().isEmpty()) << "every digit is in view";

  // A short text brings the normal font back; so does a box made wide enough.
  ui::SetBoxText(&box, QStringLiteral("12"));
  EXPECT_EQ(box.font(), box.NormalFont());
  ui::SetBoxText(&box, text);
  ASSERT_LT(Scale(box), 1.0);
  box.resize(box.WidthToShow(text), 22);
  EXPECT_EQ(box.font(), box.NormalFont());
  EXPECT_TRUE(ShowsWhole(box));
}

TEST_F(DisplayBoxTest, ATextTooLongEvenAtSeventyPercentEndsInAnEllipsisWithTheWholeTextAsTooltip) {
  box.resize(box.WidthToShow(QStringLiteral("-1950000000"), 0.85), 22);
  const QString text = QStringLiteral("-1.23456789012345e-300");
  ASSERT_GT(box.WidthToShow(text, DisplayBox::kSmallestFontScale), box.width());
  ui::SetBoxText(&box, text);
  EXPECT_DOUBLE_EQ(Scale(box), DisplayBox::kSmallestFontScale);
  EXPECT_TRUE(box.ShownText().endsWith(kEllipsis)) << box.ShownText().toStdString();
  EXPECT_TRUE(text.startsWith(box.ShownText().chopped(1))) << "the start of the text";
  EXPECT_GE(box.ShownText().size(), 8) << "as much of it as the room allows";
  EXPECT_LE(box.WidthToShow(box.ShownText(), DisplayBox::kSmallestFontScale), box.width());
  EXPECT_EQ(box.toolTip(), text);
  EXPECT_EQ(box.text(), text) << "the box still holds the whole text (copying reads it)";
  // Drawn by the box itself: nothing to check but that it paints.
  EXPECT_FALSE(box.grab().isNull());

  ui::SetBoxText(&box, QStringLiteral("7"));
  EXPECT_EQ(box.ShownText(), "7");
  EXPECT_TRUE(box.toolTip().isEmpty());
}

// ---- the boxes of the windows

class WindowBoxTest : public WindowTest {
 protected:
  DisplayBox* Display(const QString& name) const {
    auto* box = qobject_cast<DisplayBox*>(Box(name));
    EXPECT_NE(box, nullptr) << name.toStdString() << " is a display box";
    return box;
  }
};

TEST_F(WindowBoxTest, ResultAndParameterBoxesShrinkLongValues) {
  PasteCount(20);
  Model().panel.Cell(ResultColumn::Fitted, StatisticRow::Mean) = {"-1950000000", false};
  Model().panel.Parameters[0] = {"a ", "-1950000000", true, true, false};
  Model().panel.Cell(ResultColumn::Fitted, StatisticRow::StdDev) = {"-1.23456789012345e-300", true};
  window.Render();
  for (const char* name : {"txtMeanFitted", "txtParameter1"}) {
    DisplayBox* box = Display(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ShowsWhole(*box)) << name;
    EXPECT_TRUE(box->toolTip().isEmpty()) << name;
  }
  DisplayBox* longBox = Display(QStringLiteral("txtStdDevFitted"));
  ASSERT_NE(longBox, nullptr);
  EXPECT_TRUE(longBox->ShownText().endsWith(kEllipsis));
  EXPECT_EQ(longBox->toolTip(), "-1.23456789012345e-300");
  EXPECT_EQ(ui::BoxColour(longBox), ui::kAmber) << "the warning colour stays";
}

// Every text form a pasted value can take shows whole in the grid, right-aligned. (The
// values are put in the model directly: pasted together, their spread would need more
// histogram bins than a paste allows.)
TEST_F(WindowBoxTest, TheGridNeverCutsAFifteenDigitValue) {
  PasteCount(20);
  const std::vector<double> values = {-1.23456789012345e-100, -0.000123456789012345, -123456789012345.0,
                                      123456789012345.0,      -8.88888888888888e+300, 99.63301452987595,
                                      -1e-300,                0.1};
  Dataset& d = Model().dataset;
  std::copy(values.begin(), values.end(), d.PastedData.begin());
  window.Render();
  for (std::size_t i = 0; i < values.size(); ++i) {
    DisplayBox* box = Display(QStringLiteral("txtGrid%1").arg(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), NumberText(values[i]));
    EXPECT_TRUE(ShowsWhole(*box)) << box->text().toStdString();
    EXPECT_TRUE(box->toolTip().isEmpty()) << box->text().toStdString();
    EXPECT_EQ(box->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  }
  EXPECT_EQ(Display(QStringLiteral("txtGrid3"))->font(), Display(QStringLiteral("txtGrid3"))->NormalFont())
      << "fifteen digits and a sign at the normal size";
}

// ---- the wheel over the grid

void Wheel(QWidget* target, int notches) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // As the desktop delivers it (sendEvent would not): unhandled, it travels on to the
  // parents.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(target, &wheel);
}

TEST_F(WindowBoxTest, TheWheelOverTheCellsScrollsTheGridAsOverItsScrollBar) {
  PasteCount(60);
  Wheel(GridBar(), 2);
  const int byBar = GridBar()->value();
  ASSERT_GT(byBar, 1) << "the wheel moves the scroll bar";
  GridBar()->setValue(1);

  Wheel(GridBox(7), 2);
  EXPECT_EQ(GridBar()->value(), byBar);
  EXPECT_EQ(Model().dataset.GridPosition, byBar);
  EXPECT_EQ(GridBox(0)->text(), QString::number(byBar));
  Wheel(GridBox(0), -1);
  EXPECT_LT(GridBar()->value(), byBar) << "and back up";
}

TEST_F(WindowBoxTest, TheWheelOverAnEmptyGridChangesNothing) {
  const int position = Model().dataset.GridPosition;
  const int bar = GridBar()->value();
  Wheel(GridBox(3), 3);
  EXPECT_EQ(Model().dataset.GridPosition, position);
  EXPECT_EQ(GridBar()->value(), bar);
  EXPECT_TRUE(GridBox(0)->text().isEmpty());
}

}  // namespace
}  // namespace kalvemir::test
