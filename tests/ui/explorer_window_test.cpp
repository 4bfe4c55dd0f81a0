// Kalvemir UI tests - the distribution explorer window: its controls at start, an option
// click, Scroll and Change of the sliders, Keep, Refresh, the pointer readouts, the
// canvas as painted on screen, and the chart leaving the program.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "painting/chart_painter.h"
#include "ui/canvas_widget.h"
#include "ui/explorer_window.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

// Exact pure red and green. Indicators are compared with these exactly; canvas pixels only through
// Like.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

class ExplorerTest : public WindowTest {
 protected:
  // Opens the explorer as a user does, from the Explore button on the distribution help page.
  // Deferred deletes are flushed first so findChild sees the current windows. If no explorer is
  // found, it stays null; the first test asserts on it.
  ExplorerTest() {
    Action("HelpDistribution")->trigger();
    auto* page = window.findChild<QWidget*>(QStringLiteral("StatisticsHelpDistribution"));
    page->findChild<QPushButton*>(QStringLiteral("cmdExplore"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    explorer = window.findChild<ui::ExplorerWindow*>(QStringLiteral("StatisticsHelpExplore"));
  }

  template <typename T>
  T* In(const QString& name) const {
    // findChild searches recursively by object name. EXPECT rather than ASSERT reports a missing
    // name and returns nullptr without ending the test.
    T* found = explorer->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
  }
  QRadioButton* Option(const char* name) const { return In<QRadioButton>(QString::fromLatin1(name)); }
  QColor Indicator(const char* name) const { return In<ui::IndicatorCircle>(QString::fromLatin1(name))->Fill(); }
  QLineEdit* Edit(const QString& name) const { return In<QLineEdit>(name); }
  // The parameter rows are numbered 0..3 by object-name suffix. Slider, value box and label share
  // the index.
  QScrollBar* Slider(int i) const { return In<QScrollBar>(QStringLiteral("hsbParameter%1").arg(i)); }
  QLineEdit* Value(int i) const { return Edit(QStringLiteral("txtParameter%1").arg(i)); }
  QLabel* Label(int i) const { return In<QLabel>(QStringLiteral("lblParameter%1").arg(i)); }
  std::vector<QString> Keys() const {
    // The four moment boxes in order: mean, standard deviation, skewness, kurtosis.
    return {Edit(QStringLiteral("txtMean"))->text(), Edit(QStringLiteral("txtStdDev"))->text(),
            Edit(QStringLiteral("txtSkewness"))->text(), Edit(QStringLiteral("txtKurtosis"))->text()};
  }
  // The canvas as the screen shows it (painting and overlay), one pixel per 15 twips.
  QImage Screen() const { return explorer->Canvas()->grab().toImage().scaled(400, 400); }
  // Lines are anti-aliased: a pixel of a one-pixel line is a mix of its colour and the
  // background; red or green dominates it.
  static bool Like(const QColor& pixel, const QColor& colour) {
    // A pixel counts as red when its red channel exceeds both others by more than 60. Any colour
    // other than kRed is tested as green.
    if (colour == kRed) return pixel.red() - pixel.green() > 60 && pixel.red() - pixel.blue() > 60;
    return pixel.green() - pixel.red() > 60 && pixel.green() - pixel.blue() > 60;
  }
  static bool ColumnHas(const QImage& image, int x, const QColor& colour) {
    // Scans the whole column, so a curve is found at whatever height it crosses x.
    for (int y = 0; y < image.height(); ++y) {
      if (Like(image.pixelColor(x, y), colour)) return true;
    }
    return false;
  }
  // Moves the pointer over a widget of the explorer.
  static void MoveOver(QWidget* widget, QPoint at) {
    // sendEvent delivers synchronously, so the readouts are updated when this returns. The
    // position is in the widget's own coordinates.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // A real mouse click, so the option goes through the same click path as a user's.
  void Click(const char* option) { QTest::mouseClick(Option(option), Qt::LeftButton); }

  ui::ExplorerWindow* explorer = nullptr;
};

TEST_F(ExplorerTest, StartsEmptyWithItsControls) {
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->windowTitle(), "Help: Explore");
  EXPECT_EQ(explorer->palette().color(QPalette::Window), QColor(224, 224, 224));
  // The twenty options in the order they must stand, top to bottom.
  const char* options[] = {"optAsymmetricLaplace", "optBeta1", "optBurr12", "optChiSquared", "optExponential",
                           "optFisher", "optFrechet", "optGamma", "optGEV", "optGeneralisedPareto",
                           "optHosking", "optLogistic", "optLognormal", "optNormal", "optParalogistic",
                           "optPareto3", "optQexponential", "optTriangular", "optUniform", "optWeibull3"};
  int previous = -1;
  for (const char* name : options) {
    QRadioButton* option = Option(name);
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->isChecked()) << name;
    EXPECT_GT(option->y(), previous) << name << " stands below the one before";
    previous = option->y();
    // name + 3 skips "opt", so "optNormal" pairs with "shpNormal".
    const QString shape = QStringLiteral("shp") + QString::fromLatin1(name + 3);
    EXPECT_EQ(In<ui::IndicatorCircle>(shape)->Fill(), QColor(224, 224, 224)) << name;
    EXPECT_EQ(In<ui::IndicatorCircle>(shape)->size(), QSize(9, 9));
  }
  EXPECT_EQ(Option("optGEV")->text(), "generalised extreme value");
  EXPECT_EQ(Option("optFrechet")->text(), QString::fromUtf8("Fréchet"));
  EXPECT_EQ(explorer->Canvas()->objectName(), "picPDFplot");
  EXPECT_EQ(explorer->Canvas()->size(), QSize(400, 400));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Slider(i)->isVisible());
    EXPECT_FALSE(Value(i)->isVisible());
    // 1815 / 15 = 121 pixels.
    EXPECT_EQ(Slider(i)->width(), 121);  // 1815 twips
  }
  EXPECT_FALSE(Edit(QStringLiteral("txtXaxis"))->isVisible());
  QPushButton* keep = In<QPushButton>(QStringLiteral("cmdKeep"));
  EXPECT_FALSE(keep->isEnabled());
  EXPECT_EQ(keep->toolTip(), "Keep a copy of the PDF curve");
  EXPECT_EQ(In<QPushButton>(QStringLiteral("cmdRefresh"))->toolTip(), "Clear the chart");
  EXPECT_EQ(In<QPushButton>(QStringLiteral("cmdClose"))->toolTip(), "Exit Help");
  auto* moments = In<QGroupBox>(QStringLiteral("fraMoments"));
  EXPECT_EQ(In<QLabel>(QStringLiteral("lblMean"))->text(), QString::fromUtf8("μ"));
  EXPECT_EQ(In<QLabel>(QStringLiteral("lblStdDev"))->text(), QString::fromUtf8("σ"));
  EXPECT_EQ(In<QLabel>(QStringLiteral("lblSkewness"))->text(), QString::fromUtf8("γ"));
  EXPECT_EQ(In<QLabel>(QStringLiteral("lblKurtosis"))->text(), QString::fromUtf8("κ"));
  EXPECT_EQ(Edit(QStringLiteral("txtMean"))->parent(), moments);
  // Everything fits inside the window.
  for (QWidget* child : explorer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(explorer->rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  // Nothing is drawn on the canvas.
  const QImage screen = Screen();
  // The centre pixel keeps the window's background grey: no curve is drawn yet.
  EXPECT_EQ(screen.pixelColor(200, 200), QColor(224, 224, 224));
}

TEST_F(ExplorerTest, SelectingNormalShowsItsRowsCurveAndKeyValues) {
  Click("optNormal");
  EXPECT_TRUE(Option("optNormal")->isChecked());
  EXPECT_EQ(Indicator("shpNormal"), kRed);
  EXPECT_EQ(Label(0)->text(), QString::fromUtf8("μ "));
  EXPECT_EQ(Label(1)->text(), QString::fromUtf8("σ "));
  EXPECT_EQ(Value(0)->text(), "0");
  // Normal starts at μ 0, σ 2, with the σ slider mid-range (50 of 0..100). Its moment keys are 0,
  // 2, 0 and kurtosis 3.
  EXPECT_EQ(Value(1)->text(), "2");
  EXPECT_TRUE(Slider(1)->isVisible());
  EXPECT_EQ(Slider(1)->minimum(), 0);
  EXPECT_EQ(Slider(1)->maximum(), 100);
  EXPECT_EQ(Slider(1)->value(), 50);
  EXPECT_FALSE(Slider(2)->isVisible());
  EXPECT_EQ(Keys(), (std::vector<QString>{"0", "2", "0", "3"}));
  EXPECT_TRUE(In<QPushButton>(QStringLiteral("cmdKeep"))->isEnabled());
  // The red curve peaks at the canvas's middle column, 3008 twips (row 200) from the top.
  const QImage screen = Screen();
  // Peak density 1/(2·√(2π)) ≈ 0.199. On a 0..0.4 axis that is 0.4 × (1 − 200/400) = 0.2, row 200.
  // Ten rows higher is above the curve.
  EXPECT_TRUE(Like(screen.pixelColor(200, 200), kRed));
  EXPECT_FALSE(Like(screen.pixelColor(200, 190), kRed));
  // Another option: defaults of its own, the red indicator moves.
  Click("optChiSquared");
  // Only the selected distribution's indicator is red; the previous one returns to background
  // grey.
  EXPECT_EQ(Indicator("shpNormal"), QColor(224, 224, 224));
  EXPECT_EQ(Indicator("shpChiSquared"), kRed);
  EXPECT_EQ(Label(2)->text(), "f ");
  EXPECT_EQ(Value(2)->text(), "2");
  EXPECT_EQ(Slider(2)->value(), 25);
  EXPECT_EQ(Keys(), (std::vector<QString>{"1", "1", "2", "9"}));
}

TEST_F(ExplorerTest, ScrollWhileDraggingAndChangeOnRelease) {
  Click("optFrechet");
  EXPECT_EQ(Value(2)->text(), "5.78");
  QScrollBar* slider = Slider(2);
  // The Fréchet shape slider starts at 10, so its range does not begin at 0.
  EXPECT_EQ(slider->minimum(), 10);
  // Dragging the thumb: every move redraws (Scroll) before the value changes.
  slider->setSliderDown(true);
  // Moving the thumb while it is held redraws at once: the value box, the model's slider value and
  // the moment keys all follow the position.
  slider->setSliderPosition(100);
  EXPECT_EQ(Value(2)->text(), "8");
  EXPECT_EQ(explorer->Model().Rows[2].SliderValue, 100);
  EXPECT_EQ(Keys()[0], "1.09");  // Gamma(0.875) = 1.0896
  slider->setSliderPosition(55);
  EXPECT_EQ(Value(2)->text(), "4");
  // Releasing leaves the value at the last position, 55, and the value box still shows 4.
  slider->setSliderDown(false);  // released: the Change redraws once more at 55
  EXPECT_EQ(slider->value(), 55);
  EXPECT_EQ(Value(2)->text(), "4");
  // Keys: an arrow step is a Change too.
  slider->setFocus();
  // An arrow key steps the slider by one: 55 to 56 gives 4.09.
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(slider->value(), 56);
  EXPECT_EQ(Value(2)->text(), "4.09");
}

TEST_F(ExplorerTest, KeepPaintsAGreenCopyAndRefreshClearsEverything) {
  Click("optNormal");
  QPushButton* keep = In<QPushButton>(QStringLiteral("cmdKeep"));
  QTest::mouseClick(keep, Qt::LeftButton);
  // Keep turns the indicator green. The canvas column 200 then holds only the green copy, no red.
  EXPECT_EQ(Indicator("shpNormal"), kGreen);
  EXPECT_TRUE(keep->isEnabled());
  QImage screen = Screen();
  EXPECT_TRUE(ColumnHas(screen, 200, kGreen));
  EXPECT_FALSE(ColumnHas(screen, 200, kRed));
  // A narrower curve redraws in red above the green copy.
  QTest::mouseClick(Slider(1), Qt::LeftButton, {}, QPoint(20, Slider(1)->height() / 2));  // a page to the left
  EXPECT_EQ(Value(1)->text(), "1.8");
  screen = Screen();
  EXPECT_TRUE(ColumnHas(screen, 200, kGreen));
  EXPECT_TRUE(ColumnHas(screen, 200, kRed));
  // Gamma over it: green stays green, red moves; the gamma curve rises at the left edge.
  Click("optGamma");
  EXPECT_EQ(Indicator("shpNormal"), kGreen);
  EXPECT_EQ(Indicator("shpGamma"), kRed);
  screen = Screen();
  // The bottom-left pixel, x minimum at zero density, is red because the gamma curve starts there.
  EXPECT_TRUE(Like(screen.pixelColor(0, 399), kRed));
  QTest::mouseClick(keep, Qt::LeftButton);
  EXPECT_EQ(Indicator("shpGamma"), kGreen);

  QTest::mouseClick(In<QPushButton>(QStringLiteral("cmdRefresh")), Qt::LeftButton);
  // Refresh unchecks every option, greys every indicator, hides the sliders, empties the keys and
  // disables Keep.
  for (QRadioButton* option : explorer->findChildren<QRadioButton*>()) EXPECT_FALSE(option->isChecked());
  EXPECT_EQ(Indicator("shpNormal"), QColor(224, 224, 224));
  EXPECT_EQ(Indicator("shpGamma"), QColor(224, 224, 224));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Slider(i)->isVisible());
  EXPECT_EQ(Keys(), (std::vector<QString>{"", "", "", ""}));
  EXPECT_FALSE(keep->isEnabled());
  // Not a trace of the curves is left on the screen's canvas.
  const QImage painted = explorer->Canvas()->grab().toImage();
  int traces = 0;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) traces += painted.pixelColor(x, y) != QColor(224, 224, 224) ? 1 : 0;
  }
  EXPECT_EQ(traces, 0);
  // An option click after Refresh starts again.
  Click("optNormal");
  // After Refresh a click selects again with the defaults: σ 2.
  EXPECT_TRUE(Option("optNormal")->isChecked());
  EXPECT_EQ(Keys()[1], "2");
}

TEST_F(ExplorerTest, PointerReadoutsFollowThePointerOnlyWhilePlotActive) {
  ui::CanvasWidget* canvas = explorer->Canvas();
  QLineEdit* x = Edit(QStringLiteral("txtXaxis"));
  QLineEdit* y = Edit(QStringLiteral("txtYaxis"));
  // Before any option is chosen, pointer moves show no readouts.
  MoveOver(canvas, QPoint(100, 100));
  EXPECT_FALSE(x->isVisible());
  Click("optNormal");
  // (100, 100) is 1500 of 6000 twips across and down the 400-pixel canvas. The axes run from −5 to
  // 5 and from 0.4 down to 0.
  MoveOver(canvas, QPoint(100, 100));
  // x = -5 + 1500 / 6000 x 10, y = (1 - 1500 / 6000) x 0.4.
  EXPECT_TRUE(x->isVisible());
  EXPECT_TRUE(y->isVisible());
  EXPECT_EQ(x->text(), "-2.5");
  EXPECT_EQ(y->text(), "0.3");
  EXPECT_EQ(canvas->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(x->palette().color(QPalette::Base), QColor(255, 255, 128));
  // Below the canvas, 30 twips (2 pixels) under it; the y box 2 pixels left of it.
  EXPECT_EQ(x->y(), canvas->geometry().bottom() + 1 + 2);
  EXPECT_EQ(y->geometry().right() + 1, canvas->x() - 2);
  EXPECT_TRUE(canvas->CrosshairVisible());
  // The vertical cross-hair line lies at the pointer's column, x = 100.
  EXPECT_TRUE(Like(Screen().pixelColor(100, 50), kRed)) << "the vertical cross-hair line";
  // Over the window outside the canvas: everything hidden, default pointer.
  MoveOver(explorer, QPoint(2, explorer->height() - 2));
  EXPECT_FALSE(x->isVisible());
  EXPECT_FALSE(y->isVisible());
  EXPECT_FALSE(canvas->CrosshairVisible());
  EXPECT_NE(canvas->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ExplorerTest, ChartCopiesAndSavesAsTheMainChartsDo) {
  Click("optNormal");
  QTest::mouseClick(In<QPushButton>(QStringLiteral("cmdKeep")), Qt::LeftButton);
  QTest::mouseClick(Slider(1), Qt::LeftButton, {}, QPoint(20, Slider(1)->height() / 2));
  In<QAction>(QStringLiteral("picPDFplotCopy"))->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  // The copied image is at the device pixel ratio. It must equal the chart rendered from the
  // model's canvas.
  EXPECT_EQ(copied.size(), QSize(400, 400) * window.devicePixelRatioF());
  // Both images are converted to RGB32 so the comparison covers pixels only, not the image format.
  EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) ==
              painting::ChartImage(explorer->Model().Canvas, window.font(), window.devicePixelRatioF())
                  .convertToFormat(QImage::Format_RGB32));
  const QImage plain = copied.convertToFormat(QImage::Format_RGB32).scaled(400, 400);
  EXPECT_TRUE(ColumnHas(plain, 200, kGreen));
  EXPECT_TRUE(ColumnHas(plain, 200, kRed));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("explorer.png"));
  // The save chooser returns a file in a temporary directory, which QTemporaryDir removes when it
  // goes out of scope.
  window.SetSaveFileChooser([path] { return path; });
  In<QAction>(QStringLiteral("picPDFplotSave"))->trigger();
  // The saved file is 400 × 400, the canvas's logical size, and saving reports no message.
  EXPECT_EQ(QImage(path).size(), QSize(400, 400));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ExplorerTest, CloseDiscardsTheExplorerAndExploreStartsAfresh) {
  Click("optNormal");
  // QPointer becomes null when the explorer is deleted. That shows Close discarded it after the
  // deferred deletes were flushed.
  QPointer<ui::ExplorerWindow> guard(explorer);
  QTest::mouseClick(In<QPushButton>(QStringLiteral("cmdClose")), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  Action("HelpDistribution")->trigger();
  window.findChild<QWidget*>(QStringLiteral("StatisticsHelpDistribution"))
      ->findChild<QPushButton*>(QStringLiteral("cmdExplore"))
      ->click();
  auto* again = window.findChild<ui::ExplorerWindow*>(QStringLiteral("StatisticsHelpExplore"));
  ASSERT_NE(again, nullptr);
  // A reopened explorer is a new one: no distribution selected and every option unchecked.
  EXPECT_FALSE(again->Model().Selected.has_value());
  for (QRadioButton* option : again->findChildren<QRadioButton*>()) EXPECT_FALSE(option->isChecked());
}

}  // namespace
}  // namespace kalvemir::test
