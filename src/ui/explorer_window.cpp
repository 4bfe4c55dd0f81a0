// Kalvemir - the distribution explorer window "StatisticsHelpExplore".
#include "ui/explorer_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "charts/pointer_readout.h"
#include "distributions/message_sink.h"
#include "ui/canvas_widget.h"
#include "ui/colours.h"
#include "ui/display_box.h"
#include "ui/greek_text.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

constexpr int kMargin = 8;
constexpr int kIndicatorSize = 135 / kTwipsPerPixel;  // 9 pixels

// Rounds to the nearest pixel, halves up, for non-negative twips: 1815 twips is 121 pixels and
// 5040 twips is 336.
int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

// Background falls out of the switch to the window grey, so such an indicator blends into the
// window.
QColor IndicatorColour(Indicator indicator) {
  switch (indicator) {
    case Indicator::Red: return QColor(255, 0, 0);
    case Indicator::Green: return QColor(0, 255, 0);
    case Indicator::Background: break;
  }
  return kBackground;
}

// "optNormal" -> "shpNormal"
QString IndicatorName(std::string_view option) { return QStringLiteral("shp") + FromUtf8(option.substr(3)); }

// An option button of an auto-exclusive column cannot be turned off directly.
void SetOption(QRadioButton* option, bool on) {
  if (option->isChecked() == on) return;
  // Exclusivity is switched off only for the uncheck and always switched back on.
  if (!on) option->setAutoExclusive(false);
  option->setChecked(on);
  option->setAutoExclusive(true);
}

}  // namespace

IndicatorCircle::IndicatorCircle(const QString& name, QWidget* parent) : QWidget(parent), m_fill(kBackground) {
  setObjectName(name);
  setFixedSize(kIndicatorSize, kIndicatorSize);
}

void IndicatorCircle::SetFill(const QColor& fill) {
  // Render sets every indicator on each pass; an unchanged colour schedules no repaint.
  if (fill == m_fill) return;
  m_fill = fill;
  update();
}

void IndicatorCircle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(m_fill);
  // The half-pixel inset and the size less one keep the one-pixel black outline inside the widget,
  // so its edges are not clipped.
  painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}

ExplorerWindow::ExplorerWindow(MessageSink* messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_messages(messages) {
  setObjectName(QStringLiteral("StatisticsHelpExplore"));
  setWindowTitle(tr("Help: Explore"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetBackground(this, kBackground);
  // Mouse tracking makes moves over the window itself arrive without a button held; mouseMoveEvent
  // uses them to notice the pointer off the canvas.
  setMouseTracking(true);
  const QFontMetrics& fm = fontMetrics();
  // At least 20 pixels, else the text height plus 6.
  const int boxHeight = std::max(20, fm.height() + 6);
  const QFont greekFont = ParameterFont(font());

  // The option buttons, one column down the left, each with its indicator before it.
  int optionsRight = 0;
  int top = Px(120);
  // 240 twips (16 pixels) or the text height plus 3, whichever is larger.
  const int optionStep = std::max(Px(240), fm.height() + 3);
  for (DistributionId id : ExplorerOptionOrder()) {
    const DistributionInfo& info = Info(id);
    const auto k = static_cast<std::size_t>(id);
    auto* indicator = new IndicatorCircle(IndicatorName(info.ExplorerOption), this);
    // Centres the indicator in its row: with a 16-pixel step, (16 - 9) / 2 puts it 3 pixels down.
    indicator->move(kMargin, top + (optionStep - kIndicatorSize) / 2);
    m_indicators[k] = indicator;
    auto* option = new QRadioButton(FromUtf8(info.ExplorerCaption), this);
    option->setObjectName(FromUtf8(info.ExplorerOption));
    option->setAutoExclusive(true);
    option->resize(option->sizeHint().width(), optionStep);
    option->move(kMargin + kIndicatorSize + 4, top);
    optionsRight = std::max(optionsRight, option->geometry().right());
    m_options[k] = option;
    // toggled fires for the button turned off as well as the one turned on; only the one turned on
    // selects. Render's own SetOption calls are ignored through m_rendering.
    connect(option, &QRadioButton::toggled, this, [this, id](bool on) {
      if (on && !m_rendering) Act([this, id] { SelectDistribution(m_state, id, m_messages); });
    });
    top += optionStep;
  }

  // The parameter rows under the options: label, slider (1815 twips) and value box.
  int labelWidth = 0;
  // The label column fits the widest of these captions in the parameter font, plus 6 pixels.
  for (const char* caption : {"Xmode", "d1 ", "f2 "}) {
    labelWidth = std::max(labelWidth, QFontMetrics(greekFont).horizontalAdvance(QString::fromLatin1(caption)) + 6);
  }
  const int sliderWidth = Px(1815);
  const int valueWidth = fm.horizontalAdvance(QStringLiteral("-0.0198")) + 12;
  const int rowStep = std::max(Px(360), boxHeight + 4);
  // Rows start at 5040 twips (336 pixels), or a margin below the last option if the options reach
  // further.
  int rowTop = std::max(Px(5040), top + kMargin);
  for (int i = 0; i < kExplorerRows; ++i) {
    RowControls& row = m_rows[static_cast<std::size_t>(i)];
    const QString index = QString::number(i);
    row.Label = new QLabel(this);
    row.Label->setObjectName(QStringLiteral("lblParameter") + index);
    row.Label->setFont(greekFont);
    row.Label->setGeometry(kMargin, rowTop, labelWidth, boxHeight);
    row.Slider = new QScrollBar(Qt::Horizontal, this);
    row.Slider->setObjectName(QStringLiteral("hsbParameter") + index);
    // Dragging reports moves (Scroll); the value changes when the thumb is released.
    row.Slider->setTracking(false);
    row.Slider->setFocusPolicy(Qt::StrongFocus);
    // The right arrow key moves the thumb right (a scroll bar inverts its keys by default).
    row.Slider->setInvertedControls(false);
    row.Slider->setRange(0, kSliderMax);
    row.Slider->setGeometry(kMargin + labelWidth, rowTop + 2, sliderWidth, boxHeight - 4);
    row.Box = MakeDisplayBox(QStringLiteral("txtParameter") + index, this);
    row.Box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Box->setGeometry(kMargin + labelWidth + sliderWidth + 4, rowTop, valueWidth, boxHeight);
    // With tracking off, sliderMoved reports the drag and valueChanged reports the release, an
    // arrow or a page click, each to its own model call.
    connect(row.Slider, &QScrollBar::sliderMoved, this, [this, i](int value) {
      if (!m_rendering) Act([this, i, value] { ScrollSlider(m_state, i, value, m_messages); });
    });
    connect(row.Slider, &QScrollBar::valueChanged, this, [this, i](int value) {
      if (!m_rendering) Act([this, i, value] { ChangeSlider(m_state, i, value, m_messages); });
    });
    for (QWidget* w : {static_cast<QWidget*>(row.Label), static_cast<QWidget*>(row.Slider), static_cast<QWidget*>(row.Box)}) {
      // Rows start hidden; Render shows the ones the model marks visible.
      w->hide();
    }
    rowTop += rowStep;
  }
  // Every row has the same horizontal layout, so row 0's box gives the right edge for all.
  const int columnRight = std::max(optionsRight, m_rows[0].Box->geometry().right());

  // The canvas, with the pointer readouts below it and to its left.
  const int readoutWidth = std::max(Px(735), fm.horizontalAdvance(QStringLiteral("-1.23e-05")) + 10);
  // At least 3360 twips (224 pixels), else far enough right of the column to leave room for a
  // readout box and two margins.
  const int canvasLeft = std::max(Px(3360), columnRight + readoutWidth + 2 * kMargin);
  const int canvasTop = Px(120);
  m_canvas = new CanvasWidget(QStringLiteral("picPDFplot"), kExplorerCanvasTwips, kExplorerCanvasTwips, this);
  m_canvas->move(canvasLeft, canvasTop);
  m_canvas->SetExportMenu(true);
  connect(m_canvas, &CanvasWidget::pointerMoved, this, [this](QPointF twips) {
    if (!m_rendering) Act([this, twips] { PointerOverExplorerCanvas(m_state, {twips.x(), twips.y()}); });
  });
  // pointerLeft goes through PointerOffCanvas, which does nothing when no readout or cross-hair
  // pointer is showing.
  connect(m_canvas, &CanvasWidget::pointerLeft, this, [this] { PointerOffCanvas(); });
  connect(m_canvas, &CanvasWidget::copyRequested, this, &ExplorerWindow::copyRequested);
  connect(m_canvas, &CanvasWidget::saveRequested, this, &ExplorerWindow::saveRequested);
  m_xAxis = MakeDisplayBox(QStringLiteral("txtXaxis"), this);
  m_yAxis = MakeDisplayBox(QStringLiteral("txtYaxis"), this);
  for (QLineEdit* readout : {m_xAxis, m_yAxis}) {
    readout->setAlignment(Qt::AlignCenter);
    SetBoxColour(readout, kReadout);
    readout->resize(readoutWidth, boxHeight);
    // The readouts sit beside the pointer over the canvas; letting mouse events through keeps them
    // from catching the pointer.
    readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout->hide();
  }
  const int canvasBottom = canvasTop + m_canvas->height();
  const int canvasRight = canvasLeft + m_canvas->width();

  // The key values under the canvas (below the room of the x readout), in a frame as wide
  // as the canvas: mu, sigma, gamma and kappa over their boxes.
  const int bandTop = canvasBottom + Px(30) + boxHeight + kMargin;
  auto* moments = new QGroupBox(this);
  moments->setObjectName(QStringLiteral("fraMoments"));
  // Four boxes and five margins share the canvas width: a 300-pixel canvas gives (300 - 40) / 4 =
  // 65 pixels each.
  const int keyWidth = (m_canvas->width() - 5 * kMargin) / 4;
  const char* keyNames[] = {"txtMean", "txtStdDev", "txtSkewness", "txtKurtosis"};
  const char* keyLetters[] = {"m", "s", "g", "k"};
  const char* labelNames[] = {"lblMean", "lblStdDev", "lblSkewness", "lblKurtosis"};
  const int labelHeight = QFontMetrics(greekFont).height() + 2;
  for (int k = 0; k < 4; ++k) {
    const int left = kMargin + k * (keyWidth + kMargin);
    auto* label = new QLabel(ParameterCaption(keyLetters[k], true), moments);
    label->setObjectName(QString::fromLatin1(labelNames[k]));
    label->setFont(greekFont);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(left, 6, keyWidth, labelHeight);
    QLineEdit* box = MakeDisplayBox(QString::fromLatin1(keyNames[k]), moments);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(left, 6 + labelHeight, keyWidth, boxHeight);
    m_keys[static_cast<std::size_t>(k)] = box;
  }
  const int momentsHeight = 6 + labelHeight + boxHeight + kMargin;
  moments->setGeometry(canvasLeft, bandTop, m_canvas->width(), momentsHeight);
  // Mouse moves over the frame, which it does not handle, go on to the window and so count as off
  // the canvas.
  moments->setMouseTracking(true);

  // Keep, Refresh and Close under the frame, at the right.
  m_keep = AddButton(QStringLiteral("cmdKeep"), tr("Keep"), tr("Keep a copy of the PDF curve"));
  m_refresh = AddButton(QStringLiteral("cmdRefresh"), tr("Refresh"), tr("Clear the chart"));
  m_close = AddButton(QStringLiteral("cmdClose"), tr("Close"), tr("Exit Help"));
  const int buttonTop = bandTop + momentsHeight + kMargin;
  int right = canvasRight;
  // Placed right to left from the canvas's right edge: Close at the edge, then Refresh, then Keep,
  // a margin apart.
  for (QPushButton* button : {m_close, m_refresh, m_keep}) {
    button->move(right - button->width(), buttonTop);
    right -= button->width() + kMargin;
  }
  connect(m_keep, &QPushButton::clicked, this, [this] {
    if (!m_rendering) Act([this] { KeepCurve(m_state); });
  });
  connect(m_refresh, &QPushButton::clicked, this, [this] {
    if (!m_rendering) Act([this] { RefreshExplorer(m_state); });
  });
  // Close needs no model change, so it does not go through Act.
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);

  const int contentBottom = std::max(buttonTop + m_close->height(), rowTop);
  // At least 648 pixels wide (9720 twips) and 458 high (7320 twips less 30), or larger when the
  // content needs it.
  setFixedSize(std::max(Px(9720), canvasRight + Px(360)), std::max(Px(7320) - 30, contentBottom + kMargin));
  // A first pass makes the controls match the model's initial state.
  Render();
}

QPushButton* ExplorerWindow::AddButton(const QString& name, const QString& caption, const QString& tooltip) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  button->setAutoDefault(false);
  // At least 75 pixels, else the caption plus 24.
  button->resize(std::max(75, fontMetrics().horizontalAdvance(caption) + 24), button->sizeHint().height());
  return button;
}

template <typename Action>
void ExplorerWindow::Act(Action action) {
  action();
  Render();
}

void ExplorerWindow::PointerOffCanvas() {
  // Leaving the canvas matters only while a readout or the cross-hair pointer is showing;
  // otherwise there is no model call and no redraw.
  if (m_rendering || (!m_state.Readout.Visible && !m_state.CrosshairPointer)) return;
  Act([this] { PointerOffExplorerCanvas(m_state); });
}

void ExplorerWindow::mouseMoveEvent(QMouseEvent* event) {
  PointerOffCanvas();
  QWidget::mouseMoveEvent(event);
}

void ExplorerWindow::Render() {
  // m_rendering holds for the whole pass, so the toggled and valueChanged signals from the setters
  // below are not taken as user actions.
  m_rendering = true;
  for (DistributionId id : ExplorerOptionOrder()) {
    const auto k = static_cast<std::size_t>(id);
    SetOption(m_options[k], m_state.Selected == id);
    m_indicators[k]->SetFill(IndicatorColour(m_state.IndicatorOf(id)));
  }
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ExplorerRow& model = m_state.Rows[i];
    RowControls& row = m_rows[i];
    if (model.Visible) {
      row.Label->setText(ParameterCaption(model.Caption, model.Font == kGreekFont));
      // A thumb being dragged stays where the pointer holds it.
      if (!row.Slider->isSliderDown()) {
        row.Slider->setRange(model.SliderMin, model.SliderMax);
        row.Slider->setValue(model.SliderValue);
      }
      // SetBoxText leaves an unchanged box alone and shows a new text from its start.
      SetBoxText(row.Box, FromUtf8(model.Text));
    }
    row.Label->setVisible(model.Visible);
    row.Slider->setVisible(model.Visible);
    row.Box->setVisible(model.Visible);
  }

  // Show plays only the shapes recorded since the last pass, so calling it on every Render is
  // cheap.
  m_canvas->Show(m_state.Canvas);
  if (m_state.CrosshairPointer) {
    m_canvas->setCursor(Qt::CrossCursor);
  } else {
    m_canvas->unsetCursor();
  }
  const ExplorerReadout& readout = m_state.Readout;
  if (readout.Visible) {
    // The boxes are moved beside the pointer, then raised so the canvas, a sibling, cannot cover
    // them.
    PlaceReadoutBoxes(*m_canvas, kExplorerCanvasTwips, kExplorerCanvasTwips, readout.At, FromUtf8(readout.XText),
                      FromUtf8(readout.YText), *m_xAxis, *m_yAxis);
    m_xAxis->raise();
    m_yAxis->raise();
  }
  m_xAxis->setVisible(readout.Visible);
  m_yAxis->setVisible(readout.Visible);

  const ExplorerKeyValues& keys = m_state.Keys;
  // Same order as the boxes were made: mean, standard deviation, skewness, kurtosis.
  const std::string* texts[] = {&keys.Mean, &keys.StdDev, &keys.Skewness, &keys.Kurtosis};
  for (std::size_t k = 0; k < m_keys.size(); ++k) SetBoxText(m_keys[k], FromUtf8(*texts[k]));
  m_keep->setEnabled(m_state.KeepEnabled);
  m_rendering = false;
}

}  // namespace kalvemir::ui
