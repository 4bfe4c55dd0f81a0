// Kalvemir - the time-series window "StatisticsTimeSeries".
#include "ui/time_series_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/canvas_widget.h"
#include "ui/colours.h"
#include "ui/display_box.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

constexpr int kMargin = 8;
// The coefficient column left of the canvases (twips 2160 wide).
constexpr int kColumnWidth = 2160 / kTwipsPerPixel;

// Converts twips to whole pixels, rounding to the nearest pixel for non-negative values because
// the cast truncates after 0.5 is added: a quotient of 12.6 gives 13, and 12.4 gives 12.
int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

// Labels and boxes on a canvas let the pointer through: the canvas reads every move.
template <typename W>
W* OnCanvas(W* widget) {
  // The attribute makes mouse events go through to the parent canvas, so pointerMoved keeps
  // arriving while the pointer is over a box or caption drawn on it.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

// The Pearson vertical caption is fixed rich text with an italic R and a superscript 2. Every
// other caption is HTML-escaped, so characters such as < or & in it show literally.
QString AxisCaption(TimeSeriesChartKind kind, bool vertical) {
  if (vertical && kind == TimeSeriesChartKind::Pearson) return QStringLiteral("Pearson <i>R</i><sup>2</sup>");
  return FromUtf8(vertical ? VerticalCaption(kind) : HorizontalCaption(kind)).toHtmlEscaped();
}

}  // namespace

// Only the title hint is requested with CustomizeWindowHint, so the title bar gets no default
// buttons beyond what that hint gives. Closing goes through the Close button or closeEvent.
TimeSeriesWindow::TimeSeriesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("StatisticsTimeSeries"));
  setWindowTitle(tr("Time Series"));
  SetBackground(this, kBackground);
  // Boxes are at least 20 pixels tall. For example, a font height of 13 gives 19, so 20 is used; a
  // font height of 16 gives 22.
  m_boxHeight = std::max(20, fontMetrics().height() + 6);

  BuildCoefficients(this);
  const QPoint canvasAt(kColumnWidth, kMargin);
  // Every canvas is placed at the same point. Only the Trend canvas starts visible, and
  // RenderChart later shows just the chart named by state.Shown.
  for (int k = 0; k < kTimeSeriesChartCount; ++k) BuildChart(static_cast<TimeSeriesChartKind>(k), this, canvasAt);

  // The button row starts one margin below the canvases' bottom edge.
  const int buttonTop = canvasAt.y() + Px(kTimeSeriesCanvasHeight) + kMargin;
  // The first chart button lines up with the left edge of the plot area, and each later one
  // follows one margin to the right of the previous one.
  int left = canvasAt.x() + Px(kPlotLeft);
  for (int k = 0; k < kTimeSeriesChartCount; ++k) {
    const auto kind = static_cast<TimeSeriesChartKind>(k);
    // The object name is "cmd" plus the button caption, so each chart button is named by its
    // caption.
    QPushButton* button = AddButton(QStringLiteral("cmd") + FromUtf8(TimeSeriesButtonCaption(kind)),
                                    TimeSeriesButtonCaption(kind), TimeSeriesButtonTooltip(kind));
    button->move(left, buttonTop);
    left += button->width() + kMargin;
    m_chartButtons[static_cast<std::size_t>(k)] = button;
    // Clicks are forwarded with their chart kind only outside Render, so widget changes made while
    // rendering never come back as user actions.
    connect(button, &QPushButton::clicked, this, [this, kind] {
      if (!m_rendering) emit chartClicked(kind);
    });
  }
  m_close = AddButton(QStringLiteral("cmdClose"), "Close", "Closes window");
  const int width = canvasAt.x() + Px(kTimeSeriesCanvasWidth);
  // The Close button's right edge lines up with the plot area's right edge: the canvas's right
  // end, minus the room right of kPlotRight, minus the button's width.
  m_close->move(width - Px(kTimeSeriesCanvasWidth - kPlotRight) - m_close->width(), buttonTop);
  connect(m_close, &QPushButton::clicked, this, [this] {
    if (!m_rendering) emit closeClicked();
  });
  // The height covers the button row plus a bottom margin. The width ends exactly at the canvases'
  // right edge.
  setFixedSize(width, buttonTop + m_close->height() + kMargin);
}

QPushButton* TimeSeriesWindow::AddButton(const QString& name, std::string_view caption, std::string_view tooltip) {
  auto* button = new QPushButton(FromUtf8(caption), this);
  button->setObjectName(name);
  button->setToolTip(FromUtf8(tooltip));
  button->setAutoDefault(false);
  // Buttons are at least 75 pixels wide, or the caption's advance plus 24 when that is larger.
  // autoDefault is off, so Enter does not press them.
  button->resize(std::max(75, fontMetrics().horizontalAdvance(button->text()) + 24), button->sizeHint().height());
  // The filter lets eventFilter see Enter events on this button and report pointerOverButton.
  button->installEventFilter(this);
  return button;
}

void TimeSeriesWindow::BuildCoefficients(QWidget* column) {
  const QFontMetrics& fm = fontMetrics();
  const int h = m_boxHeight;
  QFont symbolFont(QStringLiteral("Times New Roman"));
  symbolFont.setStyleHint(QFont::Serif);
  symbolFont.setItalic(true);
  symbolFont.setPointSizeF(font().pointSizeF() * 1.2);
  QFont indexFont = font();
  indexFont.setPointSizeF(font().pointSizeF() * 0.8);

  // The word "explained" sets the label width. The boxes take the rest of the column less one
  // margin.
  const int labelWidth = fm.horizontalAdvance(QStringLiteral("explained")) + 6;
  const int boxLeft = kMargin + labelWidth;
  const int boxWidth = kColumnWidth - boxLeft - kMargin;

  auto* heading = new QLabel(tr("coefficients"), column);
  // The heading is centred over the boxes and reaches 10 pixels beyond them on each side.
  heading->setGeometry(boxLeft - 10, kMargin, boxWidth + 20, fm.height() + 2);
  heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

  int top = kMargin + fm.height() + 6;
  for (int a = 0; a < kCoefficientRows; ++a) {
    RowControls& row = m_rows[static_cast<std::size_t>(a)];
    // Numbering is 1-based, so the object names run lblX1, lblIndex1, txtCoeff1 and onward.
    const QString number = QString::number(a + 1);
    row.X = new QLabel(QStringLiteral("X"), column);
    row.X->setObjectName(QStringLiteral("lblX") + number);
    row.X->setFont(symbolFont);
    const int xWidth = QFontMetrics(symbolFont).horizontalAdvance(QStringLiteral("X")) + 2;
    row.X->setGeometry(kMargin + 4, top, xWidth, h);
    row.X->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.Index = new QLabel(column);
    row.Index->setObjectName(QStringLiteral("lblIndex") + number);
    row.Index->setFont(indexFont);
    // The lag sits as a subscript: low beside the X.
    row.Index->setGeometry(kMargin + 4 + xWidth, top + h / 3, boxLeft - (kMargin + 4 + xWidth) - 2, h - h / 3);
    row.Index->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    row.Box = MakeDisplayBox(QStringLiteral("txtCoeff") + number, column);
    row.Box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Box->setGeometry(boxLeft, top, boxWidth, h);
    for (QWidget* w : {static_cast<QWidget*>(row.X), static_cast<QWidget*>(row.Index), static_cast<QWidget*>(row.Box)}) {
      // Rows start hidden; Render shows each one according to its row's Visible flag.
      w->hide();
    }
    // Each row steps down by one pixel less than the box height, so neighbouring boxes overlap by
    // one pixel.
    top += h - 1;
  }

  // The noise and explained rows have fixed positions below the last row, however many rows Render
  // shows.
  top += 2 * kMargin;
  auto* noiseLabel = new QLabel(column);
  noiseLabel->setObjectName(QStringLiteral("lblWhiteNoise"));
  noiseLabel->setTextFormat(Qt::RichText);
  noiseLabel->setText(QStringLiteral("<span style=\"font-family:'Times New Roman',serif; font-style:italic; "
                                     "font-size:large\">&sigma;</span><sub>noise</sub>"));
  // The label sits 4 pixels higher and is 6 pixels taller than its box to fit the enlarged sigma
  // and its subscript.
  noiseLabel->setGeometry(kMargin, top - 4, labelWidth, h + 6);
  m_noise = MakeDisplayBox(QStringLiteral("txtWhiteNoise"), column);
  m_noise->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_noise->setGeometry(boxLeft, top, boxWidth, h);

  top += h + kMargin;
  auto* explainedLabel = new QLabel(tr("explained"), column);
  explainedLabel->setObjectName(QStringLiteral("lblExplained"));
  explainedLabel->setGeometry(kMargin, top, labelWidth, h);
  m_explained = MakeDisplayBox(QStringLiteral("txtExplained"), column);
  m_explained->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_explained->setGeometry(boxLeft, top, boxWidth, h);
}

void TimeSeriesWindow::BuildChart(TimeSeriesChartKind kind, QWidget* parent, QPoint at) {
  ChartControls& chart = m_charts[Index(kind)];
  const QString name = FromUtf8(TimeSeriesCanvasName(kind));
  chart.Canvas = new CanvasWidget(name, kTimeSeriesCanvasWidth, kTimeSeriesCanvasHeight, parent);
  chart.Canvas->move(at);
  // Copy and save requests from the canvas's export menu are forwarded with the chart kind, even
  // during Render. Pointer moves and leaves are forwarded only outside it.
  chart.Canvas->SetExportMenu(true);
  chart.Canvas->setVisible(kind == TimeSeriesChartKind::Trend);
  CanvasWidget* canvas = chart.Canvas;
  connect(canvas, &CanvasWidget::pointerMoved, this, [this, kind](QPointF twips) {
    if (!m_rendering) emit pointerMoved(kind, twips);
  });
  connect(canvas, &CanvasWidget::pointerLeft, this, [this, kind] {
    if (!m_rendering) emit pointerLeft(kind);
  });
  connect(canvas, &CanvasWidget::copyRequested, this, [this, kind] { emit copyRequested(kind); });
  connect(canvas, &CanvasWidget::saveRequested, this, [this, kind] { emit saveRequested(kind); });

  // The vertical axis's boxes stand in the room left of the plot area, the horizontal
  // axis's boxes in the room below it.
  const int h = m_boxHeight;
  const int left = Px(kPlotLeft);
  const int right = Px(kPlotRight);
  const int top = Px(kPlotTop);
  const int bottom = Px(kPlotBottom);
  const int verticalWidth = left - 4;
  // Horizontal limit boxes are at least as wide as the vertical ones and wide enough for a sample
  // like -0.000123 plus 10 pixels.
  const int horizontalWidth = std::max(verticalWidth, fontMetrics().horizontalAdvance(QStringLiteral("-0.000123")) + 10);
  const int below = bottom + 4;
  const std::array<std::string_view, 4> names = LimitBoxNames(kind);
  // The order of places must match names and the limits order in RenderChart: horizontal lower
  // under the plot's left end, horizontal upper under its right end, vertical lower at the plot's
  // bottom, vertical upper at its top.
  const std::array<QRect, 4> places{QRect(left, below, horizontalWidth, h), QRect(right - horizontalWidth, below, horizontalWidth, h),
                                    QRect(2, bottom - h, verticalWidth, h), QRect(2, top, verticalWidth, h)};
  for (std::size_t i = 0; i < 4; ++i) {
    QLineEdit* box = OnCanvas(MakeDisplayBox(FromUtf8(names[i]), canvas));
    // Horizontal limit boxes are centred; vertical ones are right-aligned toward the plot.
    box->setAlignment(i < 2 ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(places[i]);
    chart.Limits[i] = box;
  }

  auto* horizontalCaption = OnCanvas(new QLabel(AxisCaption(kind, false), canvas));
  horizontalCaption->setObjectName(name + QStringLiteral("HorizontalCaption"));
  horizontalCaption->setAlignment(Qt::AlignCenter);
  // The horizontal caption fills the gap between the two horizontal limit boxes.
  horizontalCaption->setGeometry(left + horizontalWidth, below, right - left - 2 * horizontalWidth, h);
  auto* verticalCaption = OnCanvas(new QLabel(AxisCaption(kind, true), canvas));
  verticalCaption->setObjectName(name + QStringLiteral("VerticalCaption"));
  verticalCaption->setTextFormat(Qt::RichText);
  verticalCaption->setAlignment(Qt::AlignCenter);
  verticalCaption->setWordWrap(true);
  // The vertical caption is two box heights tall and centred on the plot's vertical middle, so
  // with word wrap it can use two lines.
  verticalCaption->setGeometry(0, (top + bottom) / 2 - h, left, 2 * h);

  chart.HorizontalReadout = OnCanvas(MakeDisplayBox(FromUtf8(HorizontalReadoutName(kind)), canvas));
  chart.HorizontalReadout->setAlignment(Qt::AlignCenter);
  // Only the readout's size is set here; RenderChart moves it under the pointer position.
  chart.HorizontalReadout->resize(std::max(Px(600.0), horizontalWidth), h);
  chart.VerticalReadout = OnCanvas(MakeDisplayBox(FromUtf8(VerticalReadoutName(kind)), canvas));
  chart.VerticalReadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  chart.VerticalReadout->resize(verticalWidth, h);
  for (QLineEdit* readout : {chart.HorizontalReadout, chart.VerticalReadout}) {
    SetBoxColour(readout, kReadout);
    readout->hide();
  }
}

void TimeSeriesWindow::Render(const TimeSeriesState& state) {
  // While this flag is set, the signal lambdas stay silent, so the updates below are not reported
  // as user input.
  m_rendering = true;
  for (int a = 0; a < kCoefficientRows; ++a) {
    const CoefficientRow& row = state.Rows[static_cast<std::size_t>(a)];
    RowControls& controls = m_rows[static_cast<std::size_t>(a)];
    SetBoxText(controls.Box, FromUtf8(row.Text));
    const QString index = FromUtf8(row.Index);
    // The index label is written only when its text differs from the current one.
    if (controls.Index->text() != index) controls.Index->setText(index);
    controls.X->setVisible(row.Visible);
    controls.Index->setVisible(row.Visible);
    controls.Box->setVisible(row.Visible);
  }
  SetBoxText(m_noise, FromUtf8(state.Noise));
  SetBoxText(m_explained, FromUtf8(state.Explained));
  for (int k = 0; k < kTimeSeriesChartCount; ++k) RenderChart(static_cast<TimeSeriesChartKind>(k), state);
  m_rendering = false;
}

void TimeSeriesWindow::RenderChart(TimeSeriesChartKind kind, const TimeSeriesState& state) {
  const TimeSeriesChartState& model = state[kind];
  ChartControls& chart = m_charts[Index(kind)];
  chart.Canvas->Show(model.Drawing);
  const std::array<const std::string*, 4> limits{&model.HorizontalLower, &model.HorizontalUpper, &model.VerticalLower,
                                                 &model.VerticalUpper};
  for (std::size_t i = 0; i < 4; ++i) SetBoxText(chart.Limits[i], FromUtf8(*limits[i]));

  const int canvasWidth = chart.Canvas->width();
  if (model.Horizontal.Visible) {
    SetBoxText(chart.HorizontalReadout, FromUtf8(model.Horizontal.Text));
    // The readout's left edge is limited so the box ends inside the canvas. For example, with a
    // canvas 500 wide and a readout 80 wide, a position of 460 pixels is moved to 420.
    const int left = std::min(Px(model.Horizontal.Position), canvasWidth - chart.HorizontalReadout->width());
    chart.HorizontalReadout->move(left, Px(kPlotBottom) + 4);
    // Raising keeps the readout above the limit boxes, which share the strip below the plot.
    chart.HorizontalReadout->raise();
  }
  if (model.Vertical.Visible) {
    SetBoxText(chart.VerticalReadout, FromUtf8(model.Vertical.Text));
    chart.VerticalReadout->move(2, Px(model.Vertical.Position));
    chart.VerticalReadout->raise();
  }
  // Visibility is set after any move, and a hidden readout keeps its last text and place.
  chart.HorizontalReadout->setVisible(model.Horizontal.Visible);
  chart.VerticalReadout->setVisible(model.Vertical.Visible);

  const bool shown = kind == state.Shown;
  // Only the shown chart gets a crosshair, and only when the state asks for it; every other canvas
  // falls back to the inherited cursor.
  if (shown && state.PointerShape == Pointer::Crosshair) {
    chart.Canvas->setCursor(Qt::CrossCursor);
  } else {
    chart.Canvas->unsetCursor();
  }
  chart.Canvas->setVisible(shown);
}

void TimeSeriesWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close is the Close button: the window and its contents go.
  if (!m_rendering) emit closeClicked();
  // The event is always accepted. closeClicked is emitted only outside Render.
  event->accept();
}

bool TimeSeriesWindow::eventFilter(QObject* watched, QEvent* event) {
  // An Enter on any chart button or on Close emits pointerOverButton. The event is still passed on
  // to the base class, so it is not consumed.
  if (event->type() == QEvent::Enter && !m_rendering) {
    for (QPushButton* button : m_chartButtons) {
      if (watched == button) emit pointerOverButton();
    }
    if (watched == m_close) emit pointerOverButton();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvemir::ui
