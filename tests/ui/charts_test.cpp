// The charts in the window: menu items draw on the canvas widgets, the strips' sliders
// redraw the kernel, the readout boxes follow the pointer, charts copy and save.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/chart_commands.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"
#include "painting/chart_painter.h"
#include "stats/number_text.h"
#include "stats/rounding.h"
#include "support/test_support.h"
#include "ui/canvas_widget.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

// Tests compare what the canvas widgets show with images painted straight from the model's shape
// lists, so most chart checks need no hand-written pixels beyond a few colours.
// PasteRiversAndFitGamma loads the "rivers" sample and checks the Gamma distribution, which gives
// every test a fitted model and an empty message list. MovePointer sends a synthetic mouse move at
// a point local to a widget, with the matching global position. Painted replays a canvas's whole
// shape list onto a fresh grey 352 by 352 image at that canvas's pixel ratio; tests then trigger
// menu actions, move the slider or pointer and read the widgets back.
class ChartWindowTest : public WindowTest {
 protected:
  void PasteRiversAndFitGamma() {
    PasteText(ReadSample("rivers"));
    Action("GammaDistribution")->trigger();
    ASSERT_TRUE(Action("GammaDistribution")->isChecked());
    host.messages.clear();
  }
  ui::CanvasWidget* CanvasOf(const char* name) { return Find<ui::CanvasWidget>(QString::fromLatin1(name)); }
  void MovePointer(QWidget* widget, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // The painted image of a canvas is what the model's shapes paint.
  QImage Painted(CanvasId id) {
    // The buffer is 352 logical pixels scaled by the device pixel ratio, for example 704 by 704 at
    // ratio 2. Setting the ratio on the image lets the painter work in logical units, so the
    // result can equal the widget's own image pixel for pixel.
    QImage image(QSize(352, 352) * CanvasOf(std::string(CanvasName(id)).c_str())->devicePixelRatioF(), QImage::Format_RGB32);
    image.setDevicePixelRatio(CanvasOf(std::string(CanvasName(id)).c_str())->devicePixelRatioF());
    image.fill(QColor(224, 224, 224));
    QPainter painter(&image);
    painting::PainterCanvas target(painter, 5280, 5280);
    // Starting at shape index 0 replays the entire drawing, not just shapes added since the last
    // paint.
    PlayShapes(Model().charts[id].Drawing, 0, target);
    return image;
  }
};

TEST_F(ChartWindowTest, MenuItemsDrawOnTheirCanvasAndLayerOverOneAnother) {
  PasteRiversAndFitGamma();
  Action("Histogram")->trigger();
  ui::CanvasWidget* histogram = CanvasOf("picHistogram");
  EXPECT_TRUE(histogram->isVisible());
  EXPECT_TRUE(Enabled("cmdRefresh"));
  // The bars alone are kept so that the image after PDF can be compared with them.
  const QImage bars = histogram->Image();
  EXPECT_TRUE(bars == Painted(CanvasId::Histogram));
  Action("PDF")->trigger();
  EXPECT_TRUE(histogram->Image() == Painted(CanvasId::Histogram));
  EXPECT_FALSE(histogram->Image() == bars) << "the curve is laid over the bars";
  // Every blue pixel of the bars is still there, or under the red curve.
  int kept = 0, blue = 0;
  for (int y = 0; y < bars.height(); ++y) {
    for (int x = 0; x < bars.width(); ++x) {
      if (bars.pixelColor(x, y) != QColor(0, 0, 255)) continue;
      ++blue;
      kept += histogram->Image().pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(blue, 100);
  EXPECT_GT(kept, blue / 2);

  // EDF draws on the cumulative canvas and hides the histogram canvas, since only one chart canvas
  // shows at a time.
  Action("EDF")->trigger();
  EXPECT_FALSE(histogram->isVisible());
  EXPECT_TRUE(CanvasOf("picCumulative")->isVisible());
  EXPECT_TRUE(CanvasOf("picCumulative")->Image() == Painted(CanvasId::Cumulative));

  Button("cmdRefresh")->click();
  EXPECT_FALSE(CanvasOf("picCumulative")->isVisible());
  Action("PDF")->trigger();
  EXPECT_TRUE(histogram->Image() == Painted(CanvasId::Histogram));
  // Refresh erased the bars and the PDF that came before it, so the shape list now holds only the
  // 100 shapes of the newly drawn curve.
  EXPECT_EQ(Model().charts[CanvasId::Histogram].Drawing.Shapes().size(), 100u) << "only the curve after Refresh";
}

TEST_F(ChartWindowTest, KernelSliderDragsAndChangesTheCurveAndItsBox) {
  PasteRiversAndFitGamma();
  auto* slider = Find<QSlider>("hsbBandwidth");
  // A value other than 50 shows that choosing the kernel chart resets the slider to 50.
  slider->setValue(20);  // an earlier position
  Action("KernelDensity")->trigger();
  EXPECT_TRUE(Find<QWidget>("fraBandwidth")->isVisible());
  EXPECT_FALSE(Find<QWidget>("fraCumulativeBandwidth")->isVisible());
  EXPECT_EQ(slider->value(), 50);
  const QString base = Box("txtBandwidth")->text();
  EXPECT_EQ(base.toStdString(), Model().charts.Bandwidth.Text);
  // The start of the first kernel segment is kept so that a redraw can be detected by its move.
  const CanvasPoint start = KernelSegments(Model().charts[CanvasId::Histogram].Drawing)[0].From;

  // Dragging: the curve follows, the box waits.
  slider->setSliderDown(true);
  slider->setSliderPosition(0);
  EXPECT_NE(KernelSegments(Model().charts[CanvasId::Histogram].Drawing)[0].From, start);
  EXPECT_EQ(Box("txtBandwidth")->text(), base);
  slider->setSliderDown(false);  // released: the change
  EXPECT_EQ(Model().charts.Bandwidth.Slider, 0);
  // At position 0 the bandwidth is 0.3 times the base, rounded to three figures; a base of 20
  // gives 6.
  EXPECT_EQ(Box("txtBandwidth")->text().toStdString(),
            NumberText(RoundToThreeFigures(0.3 * Model().charts.BaseBandwidth)));

  // A click beside the thumb is a change too.
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Model().charts.Bandwidth.Slider, slider->value());
  EXPECT_NE(Box("txtBandwidth")->text(), base);

  Action("Histogram")->trigger();
  EXPECT_FALSE(Find<QWidget>("fraBandwidth")->isVisible());
}

TEST_F(ChartWindowTest, QQdataShowsTheRangeLabelsItNeeds) {
  PasteRiversAndFitGamma();
  Model().commands.DistributionChecked.fill(false);
  Model().commands.DistributionChecked[static_cast<std::size_t>(DistributionId::Uniform)] = true;
  // The uniform range is set far from the data, so the Q-Q data chart reports the points outside
  // it through its labels rather than drawing them.
  Value(Model().fit.Parameters, Parameter::Xmin) = 1e6;
  Value(Model().fit.Parameters, Parameter::Xmax) = 2e6;
  host.repaint_calls = 0;
  Action("QQdata")->trigger();
  auto* above = Find<QLabel>("lblPointsAbove");
  EXPECT_TRUE(above->isVisible());
  EXPECT_EQ(above->text(), QStringLiteral("140 points above range"));
  EXPECT_FALSE(Find<QLabel>("lblPointsBelow")->isVisible());
  EXPECT_EQ(host.repaint_calls, 0) << "nothing was drawn, so nothing to repaint";
}

TEST_F(ChartWindowTest, ReadoutBoxesFollowThePointerFlushWithTheCanvasEdges) {
  PasteRiversAndFitGamma();
  Action("PPplot")->trigger();
  ui::CanvasWidget* canvas = CanvasOf("picPPplot");
  QLineEdit* x_box = Box("txtXaxis");
  QLineEdit* y_box = Box("txtYaxis");

  // At the top-left corner the P-P readout gives x 0 and y 1. The x box hangs 2 pixels below the
  // canvas, lined up with its left edge, and the y box sits 2 pixels to its left, lined up with
  // its top.
  MovePointer(canvas, QPointF(0, 0));
  ASSERT_TRUE(x_box->isVisible());
  EXPECT_EQ(x_box->text(), "0");
  EXPECT_EQ(y_box->text(), "1");
  EXPECT_EQ(x_box->x(), canvas->x());  // left edges together
  EXPECT_EQ(x_box->y(), canvas->y() + canvas->height() + 2);
  EXPECT_EQ(y_box->y(), canvas->y());  // top edges together
  EXPECT_EQ(y_box->x() + y_box->width() + 2, canvas->x());
  EXPECT_TRUE(canvas->CrosshairVisible());

  // At the opposite corner the readings swap and the boxes slide so that they line up with the
  // canvas's right and bottom edges instead.
  MovePointer(canvas, QPointF(352, 352));
  EXPECT_EQ(x_box->text(), "1");
  EXPECT_EQ(y_box->text(), "0");
  EXPECT_EQ(x_box->x() + x_box->width(), canvas->x() + canvas->width());  // right edges together
  EXPECT_EQ(y_box->y() + y_box->height(), canvas->y() + canvas->height());  // bottom edges together

  // Leaving the canvas for the central widget hides both the readout and the cross-hair.
  MovePointer(window.centralWidget(), QPointF(2, 2));
  EXPECT_FALSE(x_box->isVisible());
  EXPECT_FALSE(canvas->CrosshairVisible());
}

TEST_F(ChartWindowTest, CrosshairAndKernelSegmentsAreDrawnAboveThePainting) {
  PasteRiversAndFitGamma();
  Action("KernelDensity")->trigger();
  ui::CanvasWidget* canvas = CanvasOf("picHistogram");
  MovePointer(canvas, QPointF(100, 100));
  // grab() captures what the widget shows, including the overlays drawn on top of the painting,
  // while Image() returns only the painting; the point (100, 40) lies on the cross-hair's vertical
  // line through x 100.
  const QImage shown = canvas->grab().toImage();
  EXPECT_EQ(shown.pixelColor(QPoint(100, 40) * shown.devicePixelRatio()), QColor(128, 128, 128)) << "cross-hair";
  // The painting itself holds neither.
  EXPECT_EQ(canvas->Image().pixelColor(QPoint(100, 40) * canvas->Image().devicePixelRatio()), QColor(224, 224, 224));
  bool green = false;
  // Searches one pixel column of the grabbed image for a green kernel segment.
  for (int y = 0; y < shown.height(); ++y) green |= shown.pixelColor(100, y) == QColor(0, 255, 0);
  EXPECT_TRUE(green) << "kernel segments";
}

TEST_F(ChartWindowTest, ChartsCopyToTheClipboardAndSaveAsPngOrSvg) {
  PasteRiversAndFitGamma();
  Action("QQcentiles")->trigger();
  ASSERT_TRUE(host.messages.empty());
  // The right-click menu of a canvas.
  QAction* copy = Find<QAction>("picQQplotCopy");
  QAction* save = Find<QAction>("picQQplotSave");
  EXPECT_EQ(copy->text(), QStringLiteral("Copy chart"));
  EXPECT_EQ(save->text(), QStringLiteral("Save chart as..."));

  copy->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  // The copied image has the window's pixel ratio and matches ChartImage rendered from the same
  // drawing; both are converted to one format before comparing.
  EXPECT_EQ(copied.size(), QSize(352, 352) * window.devicePixelRatioF());
  EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) ==
              painting::ChartImage(Model().charts[CanvasId::QQplot].Drawing, window.font(), window.devicePixelRatioF())
                  .convertToFormat(QImage::Format_RGB32));

  QTemporaryDir dir;
  // Each pass points the save chooser at a different file name, then checks that the file exists
  // and holds more than 1000 bytes.
  for (const char* name : {"qq.png", "qq.svg"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    window.SetSaveFileChooser([path] { return path; });
    save->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_GT(file.size(), 1000) << name;
  }
  // The PNG is written at 352 by 352 whatever the screen's pixel ratio is.
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("qq.png"))).size(), QSize(352, 352));

  // A path that cannot be written produces exactly one Error message.
  window.SetSaveFileChooser([] { return QStringLiteral("/no/such/folder/chart.png"); });
  save->trigger();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  // An empty name from the chooser means cancel, so no new message is added.
  window.SetSaveFileChooser([] { return QString(); });  // cancelled
  save->trigger();
  EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace kalvemir::test
