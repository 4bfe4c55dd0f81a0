// The window's own commands: Refresh, DisableAll/EnableAll, the Function and Penalty
// menus, the pop-up frames, the pointer-leave handlers, and how the panel shows a fit.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest/QTest>

#include "app/chart_commands.h"
#include "app/window_commands.h"
#include "distributions/catalogue.h"
#include "ui/canvas_widget.h"
#include "ui/greek_text.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using ui::BoxColour;
using ui::CanvasWidget;

// Tests the window's own commands by clicking widgets, or by changing the model directly and
// calling window.Render, then reading back visibility, enabled state, text and box colour. Index i
// of kCanvasNames is used as the widget for static_cast<CanvasId>(i), and the pointer tests rely
// on the first four entries being the data charts. Several tests compare Enabled(name) with tables
// of StateRow entries listing expected states. MoveMouseOver sends a mouse move to a widget at its
// local point (2, 2), and ParameterCaption is also checked on its own, away from the window.
const char* const kCanvasNames[kCanvasCount] = {"picHistogram", "picCumulative", "picPPplot", "picQQplot",
                                                "picKurtSkew",  "picVarMean",    "picCentiles"};

void MoveMouseOver(QWidget* widget) {
  // The global position is mapped from the same local point, so handlers see one consistent
  // location whichever position they read.
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

TEST_F(WindowTest, RefreshHidesAndErasesTheChartsAndLeavesThePanel) {
  PasteCount(20);
  // Every visibility flag is set and a line is drawn, so Refresh has charts, the bandwidth frame
  // and labels to hide and a painting to erase.
  for (ChartCanvas& canvas : Model().charts.Canvases) canvas.Visible = true;
  Model().charts.Bandwidth.Visible = true;
  Model().charts.PointsAboveVisible = true;
  Model().charts.PointsBelowVisible = true;
  Model().commands.Enable(Command::Refresh);
  Model().charts[CanvasId::Histogram].Drawing.SetLineWidth(2);
  Model().charts[CanvasId::Histogram].Drawing.Line({0, 75}, {1500, 75}, kDataColour);
  window.Render();
  auto* histogram = Find<CanvasWidget>("picHistogram");
  ASSERT_TRUE(histogram->isVisible());
  ASSERT_TRUE(Find<QWidget>("fraBandwidth")->isVisible());
  ASSERT_NE(histogram->Image().pixelColor(5, 5), ui::kBackground);

  Button("cmdRefresh")->click();
  for (const char* name : kCanvasNames) EXPECT_FALSE(Find<QWidget>(name)->isVisible()) << name;
  // Refresh clears the painting as well as hiding it, so the next chart is not drawn over old
  // shapes.
  EXPECT_EQ(histogram->Image().pixelColor(5, 5), ui::kBackground) << "the next chart starts on an empty canvas";
  EXPECT_FALSE(Find<QWidget>("fraBandwidth")->isVisible());
  EXPECT_FALSE(Find<QWidget>("lblPointsAbove")->isVisible());
  EXPECT_FALSE(Find<QWidget>("lblPointsBelow")->isVisible());
  // The statistics panel keeps the values from the paste.
  EXPECT_EQ(Box("txtMean")->text(), "10.5");
  for (const StateRow& row : kLoadedState) {
    // cmdRefresh is skipped because this test enabled it by hand, so its loaded-state entry does
    // not apply.
    if (std::string(row.name) == "cmdRefresh") continue;
    EXPECT_EQ(Enabled(row.name), row.enabled) << row.name;
  }
}

TEST_F(WindowTest, CanvasKeepsItsDrawingWhileHidden) {
  auto* canvas = Find<CanvasWidget>("picQQplot");
  Canvas& model = Model().charts[CanvasId::QQplot].Drawing;
  model.SetLineWidth(2);
  model.Line({0, 75}, {150, 75}, kFittedColour);
  Model().charts[CanvasId::QQplot].Visible = true;
  window.Render();
  EXPECT_EQ(canvas->Image().pixelColor(5, 5), QColor(Qt::red));
  Model().charts[CanvasId::QQplot].Visible = false;
  window.Render();
  // Drawn while hidden: shows when the canvas comes back.
  model.Line({0, 225}, {150, 225}, kDataColour);
  Model().charts[CanvasId::QQplot].Visible = true;
  window.Render();
  EXPECT_TRUE(canvas->isVisible());
  EXPECT_EQ(canvas->Image().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(canvas->Image().pixelColor(5, 15), QColor(Qt::blue));
}

TEST_F(WindowTest, DisableAllAndEnableAllSwitchTheComputationCommands) {
  PasteCount(20);
  Button("cmdBootstrap")->click();
  // DisableAll and EnableAll go through window.RunCommand, as any other command does.
  window.RunCommand([this] { DisableAll(Model()); });
  const StateRow busy[] = {
      {"Chart", false},   {"FunctionType", false}, {"Penalty", false}, {"Distribution", false},
      {"fraBandwidth", false}, {"fraCumulativeBandwidth", false}, {"cmdBootstrap", false}, {"cmdEVA", false},
      {"cmdRefresh", false}, {"cmdDataClear", false}, {"fraBootstrap", false}, {"fraEVA", false},
      // untouched
      {"cmdDataPaste", false}, {"cmdQuit", true}, {"History", true}, {"TimeSeries", true}, {"Help", true},
  };
  for (const StateRow& row : busy) EXPECT_EQ(Enabled(row.name), row.enabled) << "busy: " << row.name;

  window.RunCommand([this] { EnableAll(Model()); });
  const StateRow fitted[] = {
      {"Chart", true},   {"FunctionType", true}, {"Penalty", true}, {"Distribution", true},
      {"fraBandwidth", true}, {"fraCumulativeBandwidth", true}, {"cmdBootstrap", true}, {"cmdEVA", true},
      {"cmdRefresh", true}, {"cmdDataClear", true}, {"fraBootstrap", true}, {"fraEVA", true},
      {"cmdDataPaste", false}, {"cmdQuit", true}, {"History", true}, {"TimeSeries", true}, {"Help", true},
  };
  for (const StateRow& row : fitted) EXPECT_EQ(Enabled(row.name), row.enabled) << "after: " << row.name;
}

TEST_F(WindowTest, FunctionMenuQfDisablesTheCdfOnlyPenalties) {
  PasteCount(20);
  Action("KolmogorovSmirnov")->trigger();
  ASSERT_TRUE(Action("KolmogorovSmirnov")->isChecked());

  // Switching to a QF fit moves the check to Cramer-von Mises and disables the two penalties that
  // are for CDF fits only.
  Action("QFfit")->trigger();
  EXPECT_TRUE(Action("QFfit")->isChecked());
  EXPECT_FALSE(Action("CDFfit")->isChecked());
  EXPECT_TRUE(Action("CramerVonMises")->isChecked());
  EXPECT_FALSE(Action("KolmogorovSmirnov")->isChecked());
  EXPECT_FALSE(Action("AndersonDarling")->isEnabled());
  EXPECT_FALSE(Action("KolmogorovSmirnov")->isEnabled());
  EXPECT_TRUE(Action("CramerVonMises")->isEnabled());

  Action("AndersonDarling")->trigger();  // disabled: no effect
  EXPECT_TRUE(Action("CramerVonMises")->isChecked());
  EXPECT_FALSE(Action("AndersonDarling")->isChecked());

  // Going back to a CDF fit enables those two penalties again but leaves Cramer-von Mises as the
  // checked one.
  Action("CDFfit")->trigger();
  EXPECT_TRUE(Action("CDFfit")->isChecked());
  EXPECT_FALSE(Action("QFfit")->isChecked());
  EXPECT_TRUE(Action("CramerVonMises")->isChecked());
  EXPECT_TRUE(Action("AndersonDarling")->isEnabled());
  EXPECT_TRUE(Action("KolmogorovSmirnov")->isEnabled());
}

TEST_F(WindowTest, PenaltyMenuChecksExactlyOneItem) {
  PasteCount(20);
  const char* items[] = {"CramerVonMises", "AndersonDarling", "KolmogorovSmirnov"};
  for (const char* chosen : items) {
    // Twice: choosing the checked item again keeps it checked.
    for (int repeat = 0; repeat < 2; ++repeat) {
      Action(chosen)->trigger();
      for (const char* item : items) {
        EXPECT_EQ(Action(item)->isChecked(), std::string(item) == chosen) << chosen << " / " << item;
      }
    }
  }
  EXPECT_TRUE(Action("CDFfit")->isChecked()) << "a penalty leaves the function alone";
}

TEST_F(WindowTest, DistributionItemsShowOnlyTheModelsCheckMark) {
  PasteCount(20);
  QAction* normal = Action("NormalDistribution");
  normal->trigger();
  // Whatever the trigger did, the check mark shown must equal the model's own flag for Normal.
  EXPECT_EQ(normal->isChecked(), Model().commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Normal)]);

  // Setting a flag straight on the model and rendering is enough to check the matching menu item.
  Model().commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Gamma)] = true;
  window.Render();
  EXPECT_TRUE(Action("GammaDistribution")->isChecked());
  EXPECT_FALSE(Action("LognormalDistribution")->isChecked());
}

TEST_F(WindowTest, BootstrapAndEvaButtonsToggleTheirFrames) {
  PasteCount(60);  // the EVA frame opens for more than 50 values
  auto* bootstrap = Find<QWidget>("fraBootstrap");
  auto* eva = Find<QWidget>("fraEVA");
  Button("cmdBootstrap")->click();
  EXPECT_TRUE(bootstrap->isVisible());
  EXPECT_FALSE(eva->isVisible());
  Button("cmdEVA")->click();
  EXPECT_TRUE(eva->isVisible());
  EXPECT_FALSE(bootstrap->isVisible());
  Button("cmdBootstrap")->click();
  EXPECT_TRUE(bootstrap->isVisible());
  EXPECT_FALSE(eva->isVisible());
  // Clicking Bootstrap while its frame shows closes it and leaves both frames hidden.
  Button("cmdBootstrap")->click();
  EXPECT_FALSE(bootstrap->isVisible());
  EXPECT_FALSE(eva->isVisible());
}

TEST_F(WindowTest, TrialsAndConfidenceBoxesTakeDigitsOnly) {
  struct Case {
    const char* box;
    // A pointer to a PopupFrames member lets one loop check each box against its own model string.
    std::string PopupFrames::*field;
  };
  for (const Case& c : {Case{"txtBootstrapTrials", &PopupFrames::BootstrapTrials},
                        Case{"txtBootstrapConfidence", &PopupFrames::BootstrapConfidence}}) {
    QLineEdit* box = Box(c.box);
    box->clear();
    host.beeps = 0;
    // In "1a2.-3 e" the characters 'a', '.', '-', space and 'e' are refused, which is 5 beeps,
    // leaving "123".
    QTest::keyClicks(box, "1a2.-3 e");
    EXPECT_EQ(box->text(), "123") << c.box;
    EXPECT_EQ(host.beeps, 5) << c.box;
    // Backspace is accepted without a beep, and the model string follows the shortened text.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12") << c.box;
    EXPECT_EQ(Model().frames.*c.field, "12") << "what is typed is model state";
    EXPECT_EQ(host.beeps, 5);
  }
}

TEST_F(WindowTest, LimitAndPeriodBoxesKeepWhatIsTyped) {
  PasteCount(60);
  Button("cmdEVA")->click();
  for (const char* name : {"txtLimit", "txtPeriod"}) {
    QLineEdit* box = Box(name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "30");
  }
  // Both EVA boxes store their text in the model as typed, with no beeps for digits.
  EXPECT_EQ(Model().eva.Limit, "30");
  EXPECT_EQ(Model().eva.Period, "30");
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(WindowTest, PointerOverThePanelHidesOnlyTheDataChartCrosshairs) {
  // Pointing at every canvas shows every cross-hair and the readout boxes before the panel is
  // entered.
  for (int i = 0; i < kCanvasCount; ++i) PointerOverCanvas(Model(), static_cast<CanvasId>(i), {100, 100});
  window.Render();
  ASSERT_TRUE(Box("txtXaxis")->isVisible());

  MoveMouseOver(Find<QWidget>("fraResults"));
  for (int i = 0; i < kCanvasCount; ++i) {
    // Histogram, cumulative, P-P and Q-Q lose theirs; the bootstrap charts keep theirs.
    EXPECT_EQ(Find<CanvasWidget>(kCanvasNames[i])->CrosshairVisible(), i >= 4) << kCanvasNames[i];
  }
  EXPECT_FALSE(Box("txtXaxis")->isVisible());
  EXPECT_FALSE(Box("txtYaxis")->isVisible());
  // The pointer shape also goes back to the default over the panel.
  EXPECT_EQ(host.pointer, Pointer::Default);

  MoveMouseOver(window.centralWidget());
  // Over the central widget, even the bootstrap charts lose their cross-hairs.
  for (const char* name : kCanvasNames) EXPECT_FALSE(Find<CanvasWidget>(name)->CrosshairVisible()) << name;
}

TEST_F(WindowTest, PointerOverThePopupFramesActsLikeThePanel) {
  PasteCount(20);
  for (const char* frame : {"fraBootstrap", "fraEVA"}) {
    // The crosshairs are set up again on every pass, because the previous pass's move has already
    // hidden some of them.
    for (int i = 0; i < kCanvasCount; ++i) PointerOverCanvas(Model(), static_cast<CanvasId>(i), {100, 100});
    window.Render();
    MoveMouseOver(Find<QWidget>(frame));
    EXPECT_FALSE(Find<CanvasWidget>("picQQplot")->CrosshairVisible()) << frame;
    EXPECT_TRUE(Find<CanvasWidget>("picKurtSkew")->CrosshairVisible()) << frame;
  }
}

TEST_F(WindowTest, PanelShowsFittedCellsAmberAndParameterSymbols) {
  ResultsPanel& panel = Model().panel;
  // A true flag in a cell is what makes its box amber; the text and the colour are checked
  // separately.
  panel.Cell(ResultColumn::Fitted, StatisticRow::Skewness) = {"1.5", true};
  panel.Cell(ResultColumn::Fitted, StatisticRow::Mean) = {"10.4", false};
  panel.Iterations = {"500", true};
  panel.Parameters[0] = {"m ", "10.4", true, true};
  panel.Parameters[1] = {"d1 ", "0.5", true, true};
  panel.Parameters[2] = {"Xmin", "1", true, false};
  // Amber is set apart from the other fields, so a parameter box can be amber on its own.
  panel.Parameters[2].Amber = true;  // a degrees-of-freedom parameter at its guard limit
  window.Render();

  EXPECT_EQ(Box("txtSkewnessFitted")->text(), "1.5");
  EXPECT_EQ(BoxColour(Box("txtSkewnessFitted")), ui::kAmber);
  EXPECT_EQ(BoxColour(Box("txtMeanFitted")), ui::kWhite);
  EXPECT_EQ(BoxColour(Box("txtIterations")), ui::kAmber);
  // Captions flagged as Greek are shown as converted text, while "Xmin", whose flag is false,
  // keeps its text as written.
  EXPECT_EQ(Find<QLabel>("lblParameter1")->text(), QString::fromUtf8("\xce\xbc "));
  EXPECT_EQ(Find<QLabel>("lblParameter2")->text(), QString::fromUtf8("\xce\xb4" "1 "));
  EXPECT_EQ(Find<QLabel>("lblParameter3")->text(), "Xmin");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("lblParameter%1").arg(i))->isVisible()) << i;
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("lblParameter%1").arg(i))->font().italic()) << i;
    EXPECT_TRUE(Box(QStringLiteral("txtParameter%1").arg(i))->isVisible()) << i;
  }
  EXPECT_EQ(Box("txtParameter1")->text(), "10.4");
  EXPECT_EQ(BoxColour(Box("txtParameter1")), ui::kWhite);
  EXPECT_EQ(BoxColour(Box("txtParameter3")), ui::kAmber);
  // Only the parameters that were filled in are shown; the fourth label and box stay hidden.
  EXPECT_FALSE(Find<QLabel>("lblParameter4")->isVisible());
  EXPECT_FALSE(Box("txtParameter4")->isVisible());

  // A cleared fit hides the parameters again and whitens the boxes.
  panel.ClearColumn(ResultColumn::Fitted);
  for (ParameterCell& p : panel.Parameters) p = ParameterCell{};
  panel.Iterations = ResultCell{};
  window.Render();
  EXPECT_EQ(BoxColour(Box("txtSkewnessFitted")), ui::kWhite);
  EXPECT_TRUE(Box("txtSkewnessFitted")->text().isEmpty());
  EXPECT_FALSE(Find<QLabel>("lblParameter1")->isVisible());
}

TEST(ParameterCaption, GreekCaptionsShowTheirLettersAndOthersStayAsWritten) {
  struct Case {
    const char* caption;
    bool greek;
    const char* shown;
  };
  const Case cases[] = {
      {"a ", true, "\xce\xb1 "},       {"b ", true, "\xce\xb2 "},       {"d ", true, "\xce\xb4 "},
      {"d2 ", true, "\xce\xb4" "2 "},  {"g ", true, "\xce\xb3 "},       {"k ", true, "\xce\xba "},
      {"l ", true, "\xce\xbb "},       {"m ", true, "\xce\xbc "},       {"s ", true, "\xcf\x83 "},
      {"f ", false, "f "},             {"f1 ", false, "f1 "},           {"k ", false, "k "},
      {"q ", false, "q "},             {"Xmode", false, "Xmode"},       {"", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ParameterCaption(c.caption, c.greek), QString::fromUtf8(c.shown)) << c.caption;
  }
}

TEST_F(WindowTest, EvaButtonShowsTheModelsCaptionAndTooltip) {
  // The EVA button's caption and tooltip are simply copied from the model's strings when the
  // window renders.
  Model().commands.EvaCaption = "Restore";
  Model().commands.EvaTooltip = "Restore original data";
  window.Render();
  EXPECT_EQ(Button("cmdEVA")->text(), "Restore");
  EXPECT_EQ(Button("cmdEVA")->toolTip(), "Restore original data");
}

TEST_F(WindowTest, PleaseWaitLabelFollowsTheModel) {
  // The please-wait label has no logic of its own; its visibility is the model flag at the last
  // render.
  Model().PleaseWaitVisible = true;
  window.Render();
  EXPECT_TRUE(Find<QLabel>("lblPleaseWait")->isVisible());
  Model().PleaseWaitVisible = false;
  window.Render();
  EXPECT_FALSE(Find<QLabel>("lblPleaseWait")->isVisible());
}

TEST_F(WindowTest, HelpItemsOpenOneWindowEachWithItsCaption) {
  struct Case {
    const char* item;
    const char* window;
    const char* caption;
    const char* closeTip;
  };
  const Case cases[] = {
      {"HelpIntroduction", "StatisticsHelpIntroduction", "Help: Introduction", "Exits Help"},
      {"Charts", "StatisticsHelpCharts", "Help: Charts", "Exit Help"},
      {"HelpBootstrap", "StatisticsHelpBootstrap", "Help: Bootstrap", "Exit Help"},
      {"HelpFunction", "StatisticsHelpFunction", "Help: Function and Penalty", "Exits Help"},
      {"HelpDistribution", "StatisticsHelpDistribution", "Help: Distribution", "Exit Help"},
      {"HelpEVA", "StatisticsHelpEVA", "Help: Extreme Value Analysis", "Exits Help"},
      {"HelpTimeSeries", "StatisticsHelpTimeSeries", "Help: Time Series", "Exits Help"},
  };
  for (const Case& c : cases) {
    Action(c.item)->trigger();
    // Triggering the same item again must reuse the window already open, so exactly one child with
    // that name exists.
    Action(c.item)->trigger();  // a second time shows the same window
    const QList<QWidget*> windows = window.findChildren<QWidget*>(c.window);
    ASSERT_EQ(windows.size(), 1) << c.item;
    EXPECT_TRUE(windows[0]->isVisible()) << c.item;
    EXPECT_TRUE(windows[0]->isWindow()) << c.item;
    EXPECT_EQ(windows[0]->windowTitle(), c.caption);
    auto* close = windows[0]->findChild<QPushButton*>("cmdClose");
    ASSERT_NE(close, nullptr);
    // Each page's close tooltip is checked as listed, and the pages do not all share the same
    // wording.
    EXPECT_EQ(close->toolTip(), c.closeTip);
    // Close hides the help window; the main window's visibility is checked once, after all pages
    // have been closed.
    close->click();
    EXPECT_FALSE(windows[0]->isVisible()) << c.item;
  }
  EXPECT_TRUE(window.isVisible()) << "help pages do not touch the main window";
}

}  // namespace
}  // namespace kalvemir::test
