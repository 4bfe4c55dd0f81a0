// The main window as it opens: every control's caption, tooltip, colour, place and state.
#include <QMenuBar>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSlider>

#include "distributions/catalogue.h"
#include "ui/canvas_widget.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using ui::BoxColour;

QStringList ActionNames(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) {
    if (!a->isSeparator()) names << a->objectName();
  }
  return names;
}

QStringList ActionCaptions(const QList<QAction*>& actions) {
  QStringList captions;
  for (QAction* a : actions) {
    if (!a->isSeparator()) captions << ShownCaption(a->text());
  }
  return captions;
}

// The texts of the labels directly inside a widget.
QStringList LabelTexts(const QWidget* parent) {
  QStringList texts;
  for (QLabel* label : parent->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// Equal minimum and maximum sizes leave the window no room to resize, and the three flag checks
// require that none of the title-bar close, minimize or maximize hints is set.
TEST_F(WindowTest, WindowIsNamedCaptionedAndOfFixedSize) {
  EXPECT_EQ(window.objectName(), "Statistics");
  EXPECT_EQ(window.windowTitle(), "Kalvemir");
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowTest, StartsInTheEmptyState) {
  // kEmptyState comes from the fixture; streaming each row's name makes a failure say which
  // control had the wrong enabled state, and the empty message list shows that opening the window
  // raises no message.
  for (const StateRow& row : kEmptyState) EXPECT_EQ(Enabled(row.name), row.enabled) << row.name;
  EXPECT_TRUE(host.messages.empty());
}

// Each row names a button by object name with its caption and tooltip; texts are compared exactly,
// spelling included.
TEST_F(WindowTest, ButtonsHaveTheirCaptionsAndTooltips) {
  struct Row {
    const char* name;
    const char* caption;
    const char* tooltip;
  };
  const Row rows[] = {
      {"cmdDataPaste", "Paste", "Pastes data from Clipboard to grid"},
      {"cmdBootstrap", "Bootstrap", "Define boostrap parameters"},
      {"cmdEVA", "EVA", "Define extreme values"},
      {"cmdRefresh", "Refresh", "Clear all charts"},
      {"cmdDataClear", "Clear", "Clear grid of all data"},
      {"cmdQuit", "Quit", "Exit software"},
      {"cmdBootstrapStart", "Start", "Start bootstrap"},
  };
  for (const Row& row : rows) {
    QPushButton* button = Button(row.name);
    // ASSERT rather than EXPECT, so a missing button ends the test before the null pointer is
    // used.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), row.caption) << row.name;
    EXPECT_EQ(button->toolTip(), row.tooltip) << row.name;
  }
}

// kGridRows boxes make up the visible grid; every box starts empty, read-only and white but stays
// enabled, so the look of the grid does not depend on data.
TEST_F(WindowTest, GridIsTwentyEmptyDisplayBoxesWithADisabledScrollBar) {
  for (int i = 0; i < kGridRows; ++i) {
    QLineEdit* box = GridBox(i);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty()) << i;
    EXPECT_TRUE(box->isReadOnly()) << i;
    EXPECT_TRUE(box->isEnabled()) << i;  // display only, but not greyed out
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << i;
    EXPECT_EQ(BoxColour(box), ui::kWhite) << i;
    // Each box must sit lower than the one before it, e.g. box 1's top below box 0's; positions
    // are mapped into window coordinates so boxes in different parents compare on one scale.
    if (i > 0) {
      EXPECT_GT(box->mapTo(&window, QPoint()).y(), GridBox(i - 1)->mapTo(&window, QPoint()).y());
    }
  }
  // The pattern is anchored at the start, so every line edit whose name begins with txtGrid is
  // counted and an extra box fails the test as surely as a missing one.
  EXPECT_EQ(window.findChildren<QLineEdit*>(QRegularExpression("^txtGrid")).size(), kGridRows);
  QScrollBar* bar = GridBar();
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->pageStep(), 19);
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_NE(Find<QWidget>("fraGrid"), nullptr);
  EXPECT_NE(Find<QWidget>("picGrid"), nullptr);
}

// The results panel is visible and enabled at start, with headings, one label per statistic row,
// and three empty boxes per row.
TEST_F(WindowTest, ResultsPanelHasHeadingsRowLabelsAndEmptyWhiteBoxes) {
  auto* panel = Find<QWidget>("fraResults");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->isEnabled());
  const QStringList labels = LabelTexts(panel);
  // Matching is on exact label text, so a changed word or spacing in a heading fails.
  for (const char* text : {"calculated", "confidence +/-", "fitted", "sample size", "iterations", "penalty",
                           "reliability (%)"}) {
    EXPECT_TRUE(labels.contains(text)) << text;
  }
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    EXPECT_TRUE(labels.contains(QString::fromUtf8(StatisticRowLabel(row).data()))) << r;
    // Starting at -1 lets the first box pass at any x of 0 or more; each later box must be
    // strictly to the right, so the ResultColumn values 0, 1, 2 must run left to right.
    int previousLeft = -1;
    for (int c = 0; c < 3; ++c) {
      const std::string_view name = ResultBoxName(static_cast<ResultColumn>(c), row);
      // The string_view is converted with its explicit length, because a string_view need not end
      // in a nul.
      QLineEdit* box = Box(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->text().isEmpty());
      EXPECT_TRUE(box->isReadOnly());
      EXPECT_TRUE(box->isEnabled());
      EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
      EXPECT_EQ(BoxColour(box), ui::kWhite);
      EXPECT_GT(box->x(), previousLeft) << "columns run calculated, confidence, fitted";
      previousLeft = box->x();
    }
  }
  // These four lower boxes must be visible and read-only and share the left edge of txtMean.
  for (const char* name : {"txtSampleSize", "txtIterations", "txtPenalty", "txtProbabilityCorrect"}) {
    QLineEdit* box = Box(name);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible()) << name;
    EXPECT_TRUE(box->isReadOnly()) << name;
    // The lower boxes stand in the calculated column.
    EXPECT_EQ(box->x(), Box("txtMean")->x()) << name;
  }
  // The four parameter labels and boxes start hidden, and each box shares the left edge of
  // txtMeanFitted.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FALSE(Find<QLabel>(QStringLiteral("lblParameter%1").arg(i))->isVisible()) << i;
    QLineEdit* box = Box(QStringLiteral("txtParameter%1").arg(i));
    EXPECT_FALSE(box->isVisible()) << i;
    EXPECT_EQ(box->x(), Box("txtMeanFitted")->x()) << "parameters stand in the fitted column";
  }
}

// All seven chart canvases are 352 by 352, sit at y 28 and share one position, so only the visible
// one decides which chart is shown.
TEST_F(WindowTest, ChartCanvasesShareOnePlaceAndStartHidden) {
  const char* names[] = {"picHistogram", "picCumulative", "picPPplot", "picQQplot",
                         "picKurtSkew",  "picVarMean",    "picCentiles"};
  QPoint place;
  for (const char* name : names) {
    auto* canvas = Find<ui::CanvasWidget>(name);
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->isVisible()) << name;
    EXPECT_EQ(canvas->size(), QSize(352, 352)) << name;
    EXPECT_EQ(canvas->y(), 28) << name;
    // The first canvas fixes the shared place; its y of 28 means that place is never the null
    // point (0,0), so it is set only once.
    if (place.isNull()) place = canvas->pos();
    EXPECT_EQ(canvas->pos(), place) << name;
    // A pixel near the corner must be the background colour, so each canvas starts cleared, with
    // its crosshair off.
    EXPECT_EQ(canvas->Image().pixelColor(10, 10), ui::kBackground) << name;
    EXPECT_FALSE(canvas->CrosshairVisible()) << name;
  }
  // The canvases lie right of the results panel, inside the window.
  EXPECT_GT(place.x(), Find<QWidget>("fraResults")->geometry().right());
  // The right edge of the canvases, place.x() plus 352, must not pass the central widget's width.
  EXPECT_LE(place.x() + 352, window.centralWidget()->width());
}

TEST_F(WindowTest, ChartCompanionsArePlacedAroundTheCanvasesAndHidden) {
  auto* canvas = Find<QWidget>("picHistogram");
  for (const char* name : {"fraBandwidth", "fraCumulativeBandwidth"}) {
    auto* strip = Find<QWidget>(name);
    EXPECT_FALSE(strip->isVisible()) << name;
    EXPECT_EQ(strip->x(), canvas->x()) << name;
    // Each strip sits 24 pixels above the canvas at the same x; with the canvas at y 28 that puts
    // the strip at y 4.
    EXPECT_EQ(strip->y(), canvas->y() - 24) << name;
    EXPECT_TRUE(LabelTexts(strip).contains("kernel bandwidth")) << name;
  }
  // Both bandwidth sliders run from 0 to 100 and start at 33.
  for (const char* name : {"hsbBandwidth", "hsbCumulativeBandwidth"}) {
    auto* slider = Find<QSlider>(name);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 33);
  }
  auto* above = Find<QLabel>("lblPointsAbove");
  auto* below = Find<QLabel>("lblPointsBelow");
  EXPECT_EQ(above->text(), "0 points above plot range");
  EXPECT_EQ(below->text(), "0 points below plot range");
  // The label for points above sits 16 pixels above the canvas (y 12), and the label for points
  // below sits just under it, at 28 + 352 = 380.
  EXPECT_EQ(above->pos(), QPoint(canvas->x(), canvas->y() - 16));
  EXPECT_EQ(below->pos(), QPoint(canvas->x(), canvas->y() + canvas->height()));
  for (QLabel* label : {above, below}) {
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ui::kWarningText);
  }
  for (const char* name : {"txtXaxis", "txtYaxis"}) {
    QLineEdit* box = Box(name);
    EXPECT_FALSE(box->isVisible()) << name;
    // The axis readouts use the kReadout colour rather than white and are read-only.
    EXPECT_EQ(BoxColour(box), ui::kReadout) << name;
    EXPECT_TRUE(box->isReadOnly()) << name;
  }
}

TEST_F(WindowTest, PleaseWaitLabelIsBoldRedAndHidden) {
  auto* label = Find<QLabel>("lblPleaseWait");
  EXPECT_EQ(label->text(), "This may take a while, please wait");
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), ui::kWarningText);
}

// The bootstrap frame starts hidden with 50 trials and 95 percent confidence; the current-trial
// box is disabled and empty.
TEST_F(WindowTest, BootstrapFrameHoldsItsDefaultsAboveItsButton) {
  auto* frame = Find<QWidget>("fraBootstrap");
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(Box("txtBootstrapTrials")->text(), "50");
  EXPECT_EQ(Box("txtBootstrapConfidence")->text(), "95");
  EXPECT_FALSE(Box("txtCurrentBootstrapTrial")->isEnabled());
  EXPECT_TRUE(Box("txtCurrentBootstrapTrial")->text().isEmpty());
  const QStringList labels = LabelTexts(frame);
  for (const char* text : {"trials", "confidence %", "current trial"}) EXPECT_TRUE(labels.contains(text)) << text;

  QPushButton* button = Button("cmdBootstrap");
  // The frame's bottom edge plus an 8-pixel gap must equal the button's top.
  EXPECT_EQ(frame->y() + frame->height() + 8, button->y());
  // Horizontal centres may differ by one pixel, because halving an odd width with integer division
  // rounds down.
  EXPECT_LE(std::abs((frame->x() + frame->width() / 2) - (button->x() + button->width() / 2)), 1);
}

TEST_F(WindowTest, EvaFrameHoldsItsControlsAboveItsButton) {
  auto* frame = Find<QWidget>("fraEVA");
  EXPECT_FALSE(frame->isVisible());
  const QStringList labels = LabelTexts(frame);
  for (const char* text : {"threshold exceedance", "period maxima (or minima)", "limit", "interval", "events",
                           " periods"}) {
    EXPECT_TRUE(labels.contains(text)) << text;
  }
  EXPECT_EQ(Box("txtLimit")->toolTip(), "Limit exceeded by extreme values");
  EXPECT_TRUE(Box("txtLimit")->text().isEmpty());
  EXPECT_TRUE(Box("txtPeriod")->text().isEmpty());
  EXPECT_FALSE(Box("txtEvents")->isEnabled());
  EXPECT_FALSE(Box("txtIntervals")->isEnabled());

  struct Option {
    const char* name;
    const char* caption;
    bool selected;
  };
  // In each pair of options the first starts checked and the second unchecked.
  for (const Option& o : {Option{"optGreaterThan", "greater than", true}, Option{"optLessThan", "less than", false},
                          Option{"optExceedances", "exceedances", true}, Option{"optIntervals", "intervals", false},
                          Option{"optPeriodMaxima", "maxima", true}, Option{"optPeriodMinima", "minima", false}}) {
    auto* option = Find<QRadioButton>(o.name);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->text(), o.caption);
    EXPECT_EQ(option->isChecked(), o.selected) << o.name;
  }
  struct Row {
    const char* name;
    const char* caption;
    const char* tooltip;
    bool enabled;
  };
  // Both Highlight buttons start enabled and both Replace buttons disabled; the two Highlight
  // buttons share a caption and a tooltip.
  for (const Row& r : {Row{"cmdExceedanceHighlight", "Highlight", "Highlight extreme data in grid", true},
                       Row{"cmdUseExceedanceData", "Replace", "Replace original data with exceedances or intervals", false},
                       Row{"cmdPeriodHighlight", "Highlight", "Highlight extreme data in grid", true},
                       Row{"cmdUsePeriodData", "Replace", "Replace original data with minima or maxima", false}}) {
    QPushButton* b = Button(r.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), r.caption);
    EXPECT_EQ(b->toolTip(), r.tooltip);
    EXPECT_EQ(b->isEnabled(), r.enabled) << r.name;
  }
  QPushButton* button = Button("cmdEVA");
  // The same 8-pixel gap as the bootstrap frame applies here; the frame is not required to be
  // centred, only to lie within the central widget's width.
  EXPECT_EQ(frame->y() + frame->height() + 8, button->y());
  EXPECT_GE(frame->x(), 0);
  EXPECT_LE(frame->x() + frame->width(), window.centralWidget()->width());
}

TEST_F(WindowTest, MenuBarHasItsMenusInOrder) {
  const QList<QAction*> top = window.menuBar()->actions();
  // Object names and shown captions are checked separately, since they differ, e.g. FunctionType
  // shows as Function.
  EXPECT_EQ(ActionNames(top),
            QStringList({"Chart", "FunctionType", "Penalty", "Distribution", "History", "TimeSeries", "Help"}));
  EXPECT_EQ(ActionCaptions(top),
            QStringList({"Chart", "Function", "Penalty", "Distribution", "History", "Time Series", "Help"}));
  // History and Time Series act at once; the others open menus.
  EXPECT_EQ(Action("History")->menu(), nullptr);
  EXPECT_EQ(Action("TimeSeries")->menu(), nullptr);
}

TEST_F(WindowTest, MenusHoldTheirItemsInOrder) {
  struct MenuRow {
    const char* menu;
    QStringList names;
    QStringList captions;
  };
  // Menu() finds each menu by name, including Chart's submenus Density, Cumulative, QQplot and
  // Bootstrap; separators are ignored by both helpers.
  const MenuRow rows[] = {
      {"Chart", {"Density", "Cumulative", "PPplot", "QQplot", "Bootstrap"},
       {"density", "cumulative", "P-P", "Q-Q", "bootstrap"}},
      {"Density", {"Histogram", "KernelDensity", "PDF"}, {"histogram", "kernel", "PDF"}},
      {"Cumulative", {"EDF", "KernelCumulative", "CDF"}, {"EDF", "kernel", "CDF"}},
      {"QQplot", {"QQdata", "QQcentiles"}, {"data", "centiles"}},
      {"Bootstrap", {"VarMean", "Centiles", "KurtSkew"},
       {"variance vs mean", "1st vs 99th centile", "kurtosis vs skewness"}},
      {"FunctionType", {"CDFfit", "QFfit"}, {"CDF", "QF"}},
      {"Penalty", {"CramerVonMises", "AndersonDarling", "KolmogorovSmirnov"},
       {QString::fromUtf8("Cram\xc3\xa9r-von Mises"), "Anderson-Darling", "Kolmogorov-Smirnov"}},
      {"Help", {"HelpIntroduction", "Charts", "HelpBootstrap", "HelpFunction", "HelpDistribution", "HelpEVA", "HelpTimeSeries"},
       {"Introduction", "Charts", "Bootstrap", "Function and Penalty", "Distribution", "EVA", "Time Series"}},
  };
  for (const MenuRow& row : rows) {
    QMenu* menu = Menu(row.menu);
    ASSERT_NE(menu, nullptr) << row.menu;
    EXPECT_EQ(ActionNames(menu->actions()), row.names) << row.menu;
    EXPECT_EQ(ActionCaptions(menu->actions()), row.captions) << row.menu;
  }
}

TEST_F(WindowTest, DistributionMenuListsTheTwentyDistributionsUnchecked) {
  QMenu* menu = Menu("Distribution");
  const QList<QAction*> items = menu->actions();
  // The twenty distributions, then a separator and "Fit all and rank...".
  ASSERT_EQ(items.size(), kDistributionCount + 2);
  // The separator must sit right after the last distribution, and the item after it is a plain
  // command, not a checkable one.
  EXPECT_TRUE(items[kDistributionCount]->isSeparator());
  EXPECT_FALSE(items[kDistributionCount + 1]->isCheckable());
  for (int i = 0; i < kDistributionCount; ++i) {
    // Menu position i must match catalogue entry i, so the menu order follows Catalogue().
    const DistributionInfo& info = Catalogue()[static_cast<std::size_t>(i)];
    EXPECT_EQ(items[i]->objectName().toStdString(), info.MenuItem);
    EXPECT_EQ(ShownCaption(items[i]->text()).toStdString(), info.MenuCaption);
    EXPECT_TRUE(items[i]->isCheckable());
    EXPECT_FALSE(items[i]->isChecked()) << info.MenuItem;
  }
  // The caption at position 6 is compared with a UTF-8 literal, so a non-ASCII letter must survive
  // into the menu text.
  EXPECT_EQ(ShownCaption(items[6]->text()), QString::fromUtf8("Fr\xc3\xa9" "chet"));
}

TEST_F(WindowTest, MenuItemsStartWithTheirDesignedStates) {
  const StateRow items[] = {
      {"Density", true},   {"Histogram", true}, {"KernelDensity", true}, {"PDF", false},        {"Cumulative", true},
      {"EDF", true},       {"KernelCumulative", true}, {"CDF", false}, {"PPplot", false},     {"QQplot", false},
      {"Bootstrap", false}, {"CDFfit", true},   {"QFfit", true},         {"CramerVonMises", true},
      {"AndersonDarling", true}, {"KolmogorovSmirnov", true},
  };
  for (const StateRow& item : items) EXPECT_EQ(Enabled(item.name), item.enabled) << item.name;
  // Exactly one function type and one penalty start checked: CDFfit and CramerVonMises.
  EXPECT_TRUE(Action("CDFfit")->isChecked());
  EXPECT_FALSE(Action("QFfit")->isChecked());
  EXPECT_TRUE(Action("CramerVonMises")->isChecked());
  EXPECT_FALSE(Action("AndersonDarling")->isChecked());
  EXPECT_FALSE(Action("KolmogorovSmirnov")->isChecked());
}

TEST_F(WindowTest, EveryControlOfTheWindowFitsInsideIt) {
  const QRect inside = window.centralWidget()->rect();
  // Only direct children are checked, because a deeper widget's geometry is relative to its own
  // parent, not to the central widget.
  for (QWidget* child : window.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(inside.contains(child->geometry())) << child->objectName().toStdString();
  }
}

}  // namespace
}  // namespace kalvemir::test
