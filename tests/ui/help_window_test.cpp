// Kalvemir UI tests - the seven help pages: headings, paragraphs, formulas, size and
// placement, Escape, and the Explore button of the distribution page.
#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ui/formula_picture.h"
#include "ui/help_window.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

// One help menu entry: the action's object name, the object name of the page window it opens, the
// heading texts expected in reading order, and how many formula pictures the page holds.
struct PageCase {
  const char* item;
  const char* window;
  std::vector<const char*> headings;
  int formulas;
};

// There is one case for each of the seven pages. An empty heading list means the page has no
// "lblHeading" labels at all, and only the time series page carries formulas, three of them.
const std::vector<PageCase> kPages = {
    {"HelpIntroduction", "StatisticsHelpIntroduction", {}, 0},
    {"Charts", "StatisticsHelpCharts", {"Density", "Cumulative", "P-P", "Q-Q", "Bootstrap"}, 0},
    {"HelpBootstrap", "StatisticsHelpBootstrap", {}, 0},
    {"HelpFunction", "StatisticsHelpFunction", {"Cramér-von Mises", "Anderson-Darling", "Kolmogorov-Smirnov"}, 0},
    {"HelpDistribution", "StatisticsHelpDistribution", {}, 0},
    {"HelpEVA", "StatisticsHelpEVA", {"Threshold Exceedance", "Period Maxima (or Minima)"}, 0},
    {"HelpTimeSeries", "StatisticsHelpTimeSeries", {"CUSUM", "Pearson", "Model"}, 3},
};

class HelpTest : public WindowTest {
 protected:
  // Triggers the menu action and looks the page up by object name among the main window's
  // descendants, so a page must be parented to the main window to be found. It uses EXPECT rather
  // than ASSERT because a fatal assertion cannot return a value; callers ASSERT on the null result
  // themselves.
  QWidget* Open(const char* item, const char* name) {
    Action(item)->trigger();
    auto* page = window.findChild<QWidget*>(name);
    EXPECT_NE(page, nullptr) << name;
    return page;
  }
  // Closed windows are discarded; let the deferred deletion happen.
  static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(HelpTest, EachPageShowsItsHeadingsUnderlinedAndBlueBetweenParagraphs) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.item);
    QWidget* page = Open(c.item, c.window);
    ASSERT_NE(page, nullptr);
    const QList<QLabel*> headings = page->findChildren<QLabel*>(QStringLiteral("lblHeading"));
    ASSERT_EQ(headings.size(), static_cast<qsizetype>(c.headings.size()));
    for (std::size_t i = 0; i < c.headings.size(); ++i) {
      // Headings are compared in the order findChildren returns them, so the page must create its
      // heading labels in reading order.
      EXPECT_EQ(headings[i]->text(), QString::fromUtf8(c.headings[i]));
      EXPECT_TRUE(headings[i]->font().underline());
      // Pure blue is compared exactly, so any other shade fails; paragraphs below are only
      // required to differ from it.
      EXPECT_EQ(headings[i]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    const QList<QLabel*> paragraphs = page->findChildren<QLabel*>(QStringLiteral("lblParagraph"));
    ASSERT_FALSE(paragraphs.empty());
    for (QLabel* paragraph : paragraphs) {
      EXPECT_FALSE(paragraph->text().isEmpty());
      EXPECT_FALSE(paragraph->font().underline());
      EXPECT_NE(paragraph->palette().color(QPalette::WindowText), QColor(0, 0, 255));
      EXPECT_TRUE(paragraph->wordWrap());
    }
    EXPECT_EQ(page->findChildren<ui::FormulaPicture*>(QStringLiteral("picFormula")).size(), c.formulas);
    // Closing and then flushing deferred deletions stops the next iteration's lookups from finding
    // this page while it waits to be deleted.
    page->close();
    Flush();
  }
}

// Every heading stands above the paragraphs it introduces: no heading is the last block,
// and none follows another directly.
TEST_F(HelpTest, HeadingsIntroduceParagraphs) {
  // Works on the block lists the pages are built from, so no window opens; each page value from 0
  // to kHelpPageCount - 1 is reached through a cast.
  for (int p = 0; p < ui::kHelpPageCount; ++p) {
    const auto& blocks = ui::HelpBlocks(static_cast<ui::HelpPage>(p));
    ASSERT_FALSE(blocks.empty());
    EXPECT_NE(blocks.back().kind, ui::HelpBlock::Kind::Heading) << p;
    // Writing the bound as i + 1 < size compares each block with its successor without subtracting
    // from an unsigned size.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
      if (blocks[i].kind == ui::HelpBlock::Kind::Heading) {
        EXPECT_NE(blocks[i + 1].kind, ui::HelpBlock::Kind::Heading) << p << " block " << i;
      }
    }
  }
}

TEST_F(HelpTest, IntroductionIndentsItsFivePointsAndDistributionItsTwo) {
  QWidget* intro = Open("HelpIntroduction", "StatisticsHelpIntroduction");
  ASSERT_NE(intro, nullptr);
  const QList<QLabel*> points = intro->findChildren<QLabel*>(QStringLiteral("lblPoint"));
  ASSERT_EQ(points.size(), 5);
  const QLabel* paragraph = intro->findChild<QLabel*>(QStringLiteral("lblParagraph"));
  ASSERT_NE(paragraph, nullptr);
  // contentsRect is in each label's own coordinates, so this compares left contents margins: a
  // point's text must start further in than a paragraph's, whatever the labels' positions in the
  // page.
  for (const QLabel* point : points) EXPECT_GT(point->contentsRect().left(), paragraph->contentsRect().left());
  QWidget* distribution = Open("HelpDistribution", "StatisticsHelpDistribution");
  ASSERT_NE(distribution, nullptr);
  EXPECT_EQ(distribution->findChildren<QLabel*>(QStringLiteral("lblPoint")).size(), 2);
}

// The page is placed 240 twips right of and below the main window's corner, 9720 twips
// wide and at least 7320 high, and all its text is in view: nothing scrolls or is cut.
TEST_F(HelpTest, PagesArePlacedAndSizedAndShowAllTheirText) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.item);
    QWidget* page = Open(c.item, c.window);
    ASSERT_NE(page, nullptr);
    // Twips convert at 15 to a pixel here: 240 / 15 = 16, 9720 / 15 = 648 and 7320 / 15 = 488.
    EXPECT_EQ(page->pos(), window.frameGeometry().topLeft() + QPoint(16, 16));
    EXPECT_EQ(page->width(), 648);
    EXPECT_GE(page->height(), 488);
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* text = scroll->widget();
    // The layout's height at the viewport's current width must fit the viewport, so wrapped text
    // never needs the vertical bar.
    EXPECT_LE(text->layout()->totalHeightForWidth(scroll->viewport()->width()), scroll->viewport()->height());
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    for (QLabel* label : text->findChildren<QLabel*>()) {
      // A label shorter than its height-for-width would cut off its last wrapped lines.
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
      // With the bar's maximum at zero the text widget is unscrolled, so label geometry lines up
      // with the viewport's coordinates.
      EXPECT_LE(label->geometry().bottom(), scroll->viewport()->height());
    }
    for (QWidget* formula : text->findChildren<ui::FormulaPicture*>()) {
      EXPECT_LE(formula->sizeHint().width(), formula->width());
      EXPECT_GE(formula->height(), formula->sizeHint().height());
    }
    page->close();
    Flush();
  }
}

TEST_F(HelpTest, EscapeAndCloseDiscardThePage) {
  QWidget* page = Open("Charts", "StatisticsHelpCharts");
  ASSERT_NE(page, nullptr);
  QPointer<QWidget> guard(page);
  page->activateWindow();
  // Escape is sent only once the page is the active window; the ASSERT ends the test if the
  // platform never activates it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(page));
  QTest::keyClick(page, Qt::Key_Escape);
  Flush();
  EXPECT_TRUE(guard.isNull()) << "Escape closes and discards the page";

  page = Open("HelpEVA", "StatisticsHelpEVA");
  ASSERT_NE(page, nullptr);
  guard = page;
  page->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
  Flush();
  EXPECT_TRUE(guard.isNull());
  // The menu creates it again.
  EXPECT_NE(Open("HelpEVA", "StatisticsHelpEVA"), nullptr);
}

TEST_F(HelpTest, OnlyTheDistributionPageHasExplore) {
  for (const PageCase& c : kPages) {
    QWidget* page = Open(c.item, c.window);
    ASSERT_NE(page, nullptr);
    auto* explore = page->findChild<QPushButton*>(QStringLiteral("cmdExplore"));
    // c.item is a C string, so it is wrapped in std::string to compare text rather than pointers.
    if (std::string(c.item) == "HelpDistribution") {
      ASSERT_NE(explore, nullptr);
      EXPECT_EQ(explore->text(), "Explore");
      EXPECT_EQ(explore->toolTip(), "Explore different distributions");
    } else {
      EXPECT_EQ(explore, nullptr) << c.item;
    }
  }
}

TEST_F(HelpTest, ExploreShowsTheExplorerAndClosesThePage) {
  QWidget* page = Open("HelpDistribution", "StatisticsHelpDistribution");
  ASSERT_NE(page, nullptr);
  QPointer<QWidget> guard(page);
  // Explore both opens the explorer and closes the distribution page; the flush lets the closed
  // page be deleted before the guard is read.
  page->findChild<QPushButton*>(QStringLiteral("cmdExplore"))->click();
  Flush();
  EXPECT_TRUE(guard.isNull()) << "the distribution page closes";
  auto* explorer = window.findChild<QWidget*>(QStringLiteral("StatisticsHelpExplore"));
  ASSERT_NE(explorer, nullptr);
  EXPECT_TRUE(explorer->isVisible());
  // The explorer is a separate top-level window yet still a descendant of the main window, which
  // is how findChild reaches it.
  EXPECT_TRUE(explorer->isWindow());
  EXPECT_EQ(explorer->windowTitle(), "Help: Explore");
  EXPECT_EQ(explorer->pos(), window.frameGeometry().topLeft() + QPoint(16, 16));
  EXPECT_GE(explorer->width(), 648);

  // A second Explore shows the same explorer.
  Open("HelpDistribution", "StatisticsHelpDistribution")->findChild<QPushButton*>(QStringLiteral("cmdExplore"))->click();
  Flush();
  // A single child with this name after the second Explore means the explorer is reused rather
  // than stacked.
  EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("StatisticsHelpExplore")).size(), 1);

  // Its Close discards it.
  QPointer<QWidget> explorerGuard(explorer);
  auto* close = explorer->findChild<QPushButton*>(QStringLiteral("cmdClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->toolTip(), "Exit Help");
  close->click();
  Flush();
  EXPECT_TRUE(explorerGuard.isNull());
}

TEST_F(HelpTest, QuitClosesHelpPagesAndTheExplorer) {
  Open("HelpIntroduction", "StatisticsHelpIntroduction");
  Open("HelpDistribution", "StatisticsHelpDistribution")->findChild<QPushButton*>(QStringLiteral("cmdExplore"))->click();
  Open("HelpTimeSeries", "StatisticsHelpTimeSeries");
  host.answers.push_back(true);
  Button(QStringLiteral("cmdQuit"))->click();
  // topLevelWidgets includes the main window, so it too must be hidden; only hiding is checked
  // here, no deletion is awaited.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
  }
}

// ---------------------------------------------------------------------------------
// The formula pictures

// The ink of a painted formula: the smallest rectangle holding every non-white pixel.
QRect Ink(const QImage& image) {
  // A default QRect is null, and uniting a null rectangle with a 1x1 one gives the 1x1 one, so the
  // first ink pixel seeds the box and later ones grow it; an all-white image yields the null
  // rectangle.
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != Qt::white) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

TEST(FormulaLayout, FractionStandsOverItsBarAndSumsCarryTheirLimits) {
  QFont font;
  font.setPointSizeF(12);
  using Kind = ui::FormulaNode::Kind;
  // Nodes are built as aggregates of kind, text, a flag and children; these text nodes have no
  // children.
  const ui::FormulaNode a{Kind::Text, QStringLiteral("a"), true, {}};
  const ui::FormulaNode wide{Kind::Text, QStringLiteral("abcdef"), true, {}};
  const ui::FormulaExtent plain = ui::LayOutFormula(a, font);
  const ui::FormulaExtent fraction = ui::LayOutFormula({Kind::Fraction, {}, false, {a, wide}}, font);
  EXPECT_GT(fraction.width, ui::LayOutFormula(wide, font).width);
  EXPECT_GT(fraction.ascent, plain.ascent);
  // The second child sits wholly below the baseline, so the fraction's descent exceeds even a
  // letter's ascent.
  EXPECT_GT(fraction.descent, plain.ascent);
  const ui::FormulaExtent scripts = ui::LayOutFormula({Kind::Scripts, {}, false, {a, a, a}}, font);
  EXPECT_GT(scripts.ascent, plain.ascent);
  EXPECT_GT(scripts.descent, plain.descent);
  // A base plus two scripts, all "a", must be narrower than three full-size letters, which holds
  // only if the scripts are drawn smaller.
  EXPECT_LT(scripts.width, 3 * plain.width) << "scripts are smaller than the base";
  const ui::FormulaExtent sum = ui::LayOutFormula({Kind::Sum, {}, false, {a, a}}, font);
  EXPECT_GT(sum.ascent + sum.descent, 2 * (plain.ascent + plain.descent));
}

TEST(FormulaLayout, PaintingStaysWithinTheLaidOutBox) {
  QFont font;
  font.setPointSizeF(14);
  for (ui::HelpFormula formula : {ui::HelpFormula::Cusum, ui::HelpFormula::Pearson, ui::HelpFormula::Model}) {
    const ui::FormulaNode node = ui::HelpFormulaNode(formula);
    const ui::FormulaExtent e = ui::LayOutFormula(node, font);
    ASSERT_GT(e.width, 0);
    // Twenty pixels of white margin on each side let ink that strays outside the laid-out box show
    // up instead of being clipped by the image edge.
    QImage image(static_cast<int>(e.width) + 40, static_cast<int>(e.ascent + e.descent) + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setPen(Qt::black);
      // The same function measures when given no painter and paints when given one, with x as the
      // left edge and y as the baseline: 20 + ascent puts the box's top at 20.
      ui::LayOutFormula(node, font, &painter, 20, 20 + e.ascent);
    }
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty()) << static_cast<int>(formula);
    // One pixel of antialiasing either way.
    EXPECT_GE(ink.left(), 20 - 2);
    EXPECT_LE(ink.right(), 20 + e.width + 2);
    EXPECT_GE(ink.top(), 20 - 2);
    EXPECT_LE(ink.bottom(), 20 + e.ascent + e.descent + 2);
    // And it fills the box: no part of the layout is empty space.
    EXPECT_GT(ink.width(), 0.9 * e.width);
    EXPECT_GT(ink.height(), 0.8 * (e.ascent + e.descent));
  }
}

}  // namespace
}  // namespace kalvemir::test
