// The time-series window: opened by the Time Series menu, its coefficient rows, boxes,
// charts, buttons, pointer readouts, Copy chart and Save chart as, and Close, Clear and
// Quit discarding it.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include "app/time_series_state.h"
#include "painting/chart_painter.h"
#include "support/test_support.h"
#include "ui/canvas_widget.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

using K = RecordedMessage::Kind;

class TimeSeriesWindowTest : public WindowTest {
 protected:
  void AnalyseSample(const std::string& name) {
    PasteText(ReadSample(name));
    // Drops the messages caused by pasting, so only those from the analysis remain.
    host.messages.clear();
    Action("TimeSeries")->trigger();
  }
  void AnalyseSeries(const std::string& name) {
    PasteText(ReadDataFile("timeseries/" + name + ".txt"));
    host.messages.clear();
    Action("TimeSeries")->trigger();
  }
  // The live time-series window, or null; windows discarded earlier are deleted first.
  QWidget* TimeSeries() const {
    // Flushing pending deletions keeps a window that was closed but not yet destroyed from being
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.findChild<QWidget*>(QStringLiteral("StatisticsTimeSeries"));
  }
  template <typename T>
  T* Control(const QString& name) const {
    QWidget* ts = TimeSeries();
    // Records a non-fatal failure and returns null, so the test goes on. Callers that assert on
    // the result stop there.
    if (ts == nullptr) {
      ADD_FAILURE() << "no time-series window";
      return nullptr;
    }
    T* found = ts->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
  }
  QLineEdit* TsBox(const QString& name) const { return Control<QLineEdit>(name); }
  ui::CanvasWidget* Canvas(const QString& name) const { return Control<ui::CanvasWidget>(name); }
  void MovePointer(QWidget* widget, QPointF at) {
    // A move with no buttons held, delivered at once with sendEvent, so the readouts have updated
    // when this returns.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // What the model's shapes paint on a time-series canvas.
  QImage Painted(TimeSeriesChartKind kind, qreal ratio) {
    // The image is sized in device pixels, with the ratio set so painting uses the canvas's
    // logical 504 by 410 coordinates. It is filled with the same grey the canvas images must have,
    // or the comparisons would fail.
    QImage image(QSize(504, 410) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(224, 224, 224));
    QPainter painter(&image);
    painting::PainterCanvas target(painter, kTimeSeriesCanvasWidth, kTimeSeriesCanvasHeight);
    // Replays the model's whole drawing for this chart, from its first shape, onto the image.
    PlayShapes(Model().timeseries[kind].Drawing, 0, target);
    return image;
  }
};

TEST_F(TimeSeriesWindowTest, TheMenuOpensTheWindowWithTheModelOfLakeHuron) {
  AnalyseSample("LakeHuron");
  EXPECT_TRUE(host.messages.empty());
  QWidget* ts = TimeSeries();
  ASSERT_NE(ts, nullptr);
  EXPECT_TRUE(ts->isVisible());
  EXPECT_TRUE(ts->isWindow());
  EXPECT_EQ(ts->windowTitle(), QStringLiteral("Time Series"));
  // The window opens 16 pixels right of and below the main window's frame corner.
  EXPECT_EQ(ts->pos(), window.frameGeometry().topLeft() + QPoint(16, 16));
  // 9720 / 15 = 648 pixels.
  EXPECT_EQ(ts->width(), 9720 / 15);  // the designed width; the height holds the content

  // Values from the independent implementation (tests/data/timeseries_reference.txt).
  const char* const texts[] = {"1.06", "-0.268", "0.237", "-0.205", "-0.199", "0.247"};
  const char* const lags[] = {"n-1", "n-2", "n-9", "n-10", "n-20", "n-21"};
  // There are fifteen coefficient rows in all. The Lake Huron model fills six of them, and the
  // rest stay hidden.
  for (int a = 1; a <= 15; ++a) {
    const QString n = QString::number(a);
    QLineEdit* box = TsBox(QStringLiteral("txtCoeff") + n);
    QLabel* x = Control<QLabel>(QStringLiteral("lblX") + n);
    QLabel* index = Control<QLabel>(QStringLiteral("lblIndex") + n);
    ASSERT_TRUE(box && x && index);
    EXPECT_EQ(box->isVisible(), a <= 6) << a;
    EXPECT_EQ(x->isVisible(), a <= 6) << a;
    EXPECT_EQ(index->isVisible(), a <= 6) << a;
    if (a > 6) continue;
    EXPECT_EQ(box->text(), QString::fromLatin1(texts[a - 1]));
    EXPECT_EQ(index->text(), QString::fromLatin1(lags[a - 1]));
    EXPECT_EQ(x->text(), QStringLiteral("X"));
    EXPECT_TRUE(x->font().italic());
  }
  EXPECT_EQ(TsBox("txtWhiteNoise")->text(), QStringLiteral("0.685"));
  EXPECT_EQ(TsBox("txtExplained")->text(), QStringLiteral("73%"));
  EXPECT_TRUE(TsBox("txtWhiteNoise")->isReadOnly());

  // The trend chart is up first; its boxes hold the limits.
  EXPECT_TRUE(Canvas("picTrend")->isVisible());
  // Only one chart canvas is visible at a time.
  for (const char* hidden : {"picCUSUM", "picPearson", "picModel"}) EXPECT_FALSE(Canvas(hidden)->isVisible()) << hidden;
  EXPECT_EQ(TsBox("txtTrendSampleLower")->text(), QStringLiteral("1"));
  EXPECT_EQ(TsBox("txtTrendSampleUpper")->text(), QStringLiteral("98"));
  EXPECT_EQ(TsBox("txtTrendMeasuredLower")->text(), QStringLiteral("576"));
  EXPECT_EQ(TsBox("txtTrendMeasuredUpper")->text(), QStringLiteral("582"));
  EXPECT_EQ(TsBox("txtCUSUMlower")->text(), QStringLiteral("-5.26"));
  EXPECT_EQ(TsBox("txtCUSUMupper")->text(), QStringLiteral("35.3"));
  EXPECT_EQ(TsBox("txtDelayUpper")->text(), QStringLiteral("30"));
  EXPECT_EQ(TsBox("txtPearsonUpper")->text(), QStringLiteral("1"));
  EXPECT_EQ(TsBox("txtMeasuredLower")->text(), QStringLiteral("576"));
  EXPECT_EQ(TsBox("txtModelledUpper")->text(), QStringLiteral("581"));

  // Each canvas shows what the model drew on it.
  for (int k = 0; k < kTimeSeriesChartCount; ++k) {
    const auto kind = static_cast<TimeSeriesChartKind>(k);
    ui::CanvasWidget* canvas = Canvas(QString::fromLatin1(TimeSeriesCanvasName(kind).data()));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->size(), QSize(504, 410));
    EXPECT_TRUE(canvas->Image() == Painted(kind, canvas->devicePixelRatioF())) << k;
  }
  // Red on the Pearson canvas: the line starts at (0, 1), the plot area's top-left corner.
  const QImage pearson = Canvas("picPearson")->Image();
  const qreal r = pearson.devicePixelRatio();
  bool red = false;
  // Scans four pixels starting at x = 64, y = 10, scaled to device pixels, so a line that is
  // slightly offset or anti-aliased still counts as red.
  for (int dx = 0; dx < 4; ++dx) red |= pearson.pixelColor(static_cast<int>((64 + dx) * r), static_cast<int>(10 * r)).red() > 200 &&
                                       pearson.pixelColor(static_cast<int>((64 + dx) * r), static_cast<int>(10 * r)).green() < 120;
  EXPECT_TRUE(red);
}

TEST_F(TimeSeriesWindowTest, ButtonsShowOneChartEach) {
  AnalyseSample("Nile");
  const struct {
    const char* button;
    const char* canvas;
    const char* tooltip;
  } buttons[] = {{"cmdCUSUM", "picCUSUM", "Plots CUSUM"},
                 {"cmdPearson", "picPearson", "Plots autocorrelation"},
                 {"cmdModel", "picModel", "Plots modelled values against measured"},
                 {"cmdTrend", "picTrend", "Plots data trend"}};
  // Each click must leave only its own canvas visible. The trend button comes last, which puts the
  // window back on its first chart.
  for (const auto& b : buttons) {
    QPushButton* button = Control<QPushButton>(QString::fromLatin1(b.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.tooltip));
    button->click();
    for (const char* canvas : {"picTrend", "picCUSUM", "picPearson", "picModel"}) {
      EXPECT_EQ(Canvas(QString::fromLatin1(canvas))->isVisible(), std::string(canvas) == b.canvas) << b.button << " " << canvas;
    }
  }
  EXPECT_EQ(Control<QPushButton>("cmdClose")->toolTip(), QStringLiteral("Closes window"));
}

TEST_F(TimeSeriesWindowTest, ReadoutsFollowThePointerInsideThePlotArea) {
  AnalyseSample("LakeHuron");
  ui::CanvasWidget* trend = Canvas("picTrend");
  QLineEdit* sample = TsBox("txtTrendSample");
  QLineEdit* measured = TsBox("txtTrendMeasured");
  ASSERT_TRUE(trend && sample && measured);
  EXPECT_FALSE(sample->isVisible());
  // The middle of the plot area (4200, 2880 twips): sample 49.5 shown whole, measured 579.
  MovePointer(trend, QPointF(280, 192));
  EXPECT_TRUE(sample->isVisible());
  EXPECT_TRUE(measured->isVisible());
  EXPECT_EQ(sample->text(), QStringLiteral("49"));
  EXPECT_EQ(measured->text(), QStringLiteral("579"));
  // The readout boxes move with the pointer: 3900 / 15 = 260 and 2745 / 15 = 183.
  EXPECT_EQ(sample->x(), 3900 / 15);
  EXPECT_EQ(measured->y(), 2745 / 15);
  EXPECT_EQ(trend->cursor().shape(), Qt::CrossCursor);
  // Outside the plot area the boxes go and the pointer is the default one again.
  MovePointer(trend, QPointF(30, 192));
  EXPECT_FALSE(sample->isVisible());
  EXPECT_FALSE(measured->isVisible());
  EXPECT_NE(trend->cursor().shape(), Qt::CrossCursor);

  Control<QPushButton>("cmdPearson")->click();
  // 64 + 216 = 280 is half-way across. With the delay axis running to 30, that reads as 15, and
  // the top edge reads as 1.
  MovePointer(Canvas("picPearson"), QPointF(64 + 216, 8));  // half-way across the top edge
  EXPECT_EQ(TsBox("txtDelay")->text(), QStringLiteral("15"));
  EXPECT_EQ(TsBox("txtPearson")->text(), QStringLiteral("1"));
}

TEST_F(TimeSeriesWindowTest, WhiteNoiseShowsTheMessageAndNoWindow) {
  AnalyseSeries("white_noise");
  // A series that is only white noise gives a single information message and no window. The
  // please-wait label must also be hidden again.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Information);
  EXPECT_EQ(host.messages[0].Text, "The data are not a time series");
  EXPECT_EQ(TimeSeries(), nullptr);
  EXPECT_FALSE(Find<QLabel>("lblPleaseWait")->isVisible());
}

TEST_F(TimeSeriesWindowTest, EighteenLagsFillAllFifteenRows) {
  // With 18 lags, an error message warns that only 15 are shown. Every row is filled, and the last
  // one is labelled with the fifteenth lag.
  AnalyseSeries("lags18");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, K::Error);
  EXPECT_EQ(host.messages[0].Text,
            "Only the first 15 coefficients\n(out of 18) will be displayed\n\nResult likely to be unreliable");
  ASSERT_NE(TimeSeries(), nullptr);
  for (int a = 1; a <= 15; ++a) EXPECT_TRUE(TsBox(QStringLiteral("txtCoeff%1").arg(a))->isVisible()) << a;
  EXPECT_EQ(Control<QLabel>("lblIndex15")->text(),
            QStringLiteral("n-%1").arg(Model().timeseries.Lags[14]));
}

TEST_F(TimeSeriesWindowTest, CloseAndTheWindowManagerDiscardTheWindowAndTheMenuBuildsANewOne) {
  AnalyseSample("LakeHuron");
  Control<QPushButton>("cmdPearson")->click();
  // Close discards the window and clears the model's Exists flag. Using the menu again builds a
  // new window that starts on the trend chart.
  Control<QPushButton>("cmdClose")->click();
  EXPECT_EQ(TimeSeries(), nullptr);
  EXPECT_FALSE(Model().timeseries.Exists);
  Action("TimeSeries")->trigger();
  ASSERT_NE(TimeSeries(), nullptr);
  EXPECT_TRUE(Canvas("picTrend")->isVisible());  // a new window starts with the trend
  // Closing through the window manager must discard the window in the same way as Close does.
  TimeSeries()->close();
  EXPECT_EQ(TimeSeries(), nullptr);
  EXPECT_FALSE(Model().timeseries.Exists);
}

TEST_F(TimeSeriesWindowTest, ARunAgainKeepsTheWindowAndItsChosenChart) {
  AnalyseSample("Nile");
  QWidget* first = TimeSeries();
  Control<QPushButton>("cmdModel")->click();
  // Running the analysis again reuses the same window, keeps the chosen chart, and repaints it
  // from the new model.
  Action("TimeSeries")->trigger();
  EXPECT_EQ(TimeSeries(), first);
  EXPECT_TRUE(Canvas("picModel")->isVisible());
  EXPECT_TRUE(Canvas("picModel")->Image() == Painted(TimeSeriesChartKind::Model, Canvas("picModel")->devicePixelRatioF()));
}

TEST_F(TimeSeriesWindowTest, ClearAndQuitDiscardTheWindow) {
  AnalyseSample("LakeHuron");
  ASSERT_NE(TimeSeries(), nullptr);
  host.answers = {true};
  // Clear discards the window and disables the Time Series menu. Quit then hides every top-level
  // window.
  Button("cmdDataClear")->click();
  EXPECT_EQ(TimeSeries(), nullptr);
  EXPECT_FALSE(Enabled("TimeSeries"));

  AnalyseSample("LakeHuron");
  ASSERT_NE(TimeSeries(), nullptr);
  host.answers = {true};
  Button("cmdQuit")->click();
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(TimeSeriesWindowTest, ChartsCopyAndSaveWithTheirScale) {
  AnalyseSample("LakeHuron");
  Control<QPushButton>("cmdPearson")->click();
  QAction* copy = Control<QAction>("picPearsonCopy");
  QAction* save = Control<QAction>("picPearsonSave");
  ASSERT_TRUE(copy && save);
  EXPECT_EQ(copy->text(), QStringLiteral("Copy chart"));
  EXPECT_EQ(save->text(), QStringLiteral("Save chart as..."));
  copy->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  // The copied image is in device pixels, so its size scales with the window's pixel ratio.
  EXPECT_EQ(copied.size(), QSize(504, 410) * window.devicePixelRatioF());
  // The copy carries the axis texts the window shows in boxes: more than the bare drawing.
  const QImage bare = painting::ChartImage(Model().timeseries[TimeSeriesChartKind::Pearson].Drawing, window.font(),
                                           window.devicePixelRatioF());
  // If the copy matched the bare chart image, the axis texts would be missing from it.
  EXPECT_FALSE(copied.convertToFormat(QImage::Format_RGB32) == bare.convertToFormat(QImage::Format_RGB32));

  QTemporaryDir dir;
  for (const char* name : {"pearson.png", "pearson.svg"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The chooser returns the given path instead of asking, and the same Save action writes both
    // files, differing only in the suffix.
    window.SetSaveFileChooser([path] { return path; });
    save->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_GT(file.size(), 1000) << name;
  }
  // The saved PNG has the logical size, whatever the screen's pixel ratio.
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("pearson.png"))).size(), QSize(504, 410));
  QFile svg(dir.filePath(QStringLiteral("pearson.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  // The SVG holds the axis text as text, so the word can be found in the file.
  EXPECT_TRUE(svg.readAll().contains("delay"));
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace kalvemir::test
