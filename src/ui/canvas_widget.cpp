// Kalvemir - a chart canvas on screen.
#include "ui/canvas_widget.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "charts/chart_canvases.h"
#include "painting/chart_painter.h"
#include "ui/colours.h"

namespace kalvemir::ui {

CanvasWidget::CanvasWidget(const QString& name, double width_twips, double height_twips, QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  // The size is given in twips and converted to whole pixels; the widget cannot be resized
  // afterwards.
  const QSize size(painting::PixelsOf(width_twips), painting::PixelsOf(height_twips));
  setFixedSize(size);
  setMouseTracking(true);
  // paintEvent covers the whole widget with m_image, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const qreal ratio = devicePixelRatioF();
  // The image has device pixels (size times the ratio) and carries the ratio, so shapes drawn in
  // logical coordinates stay sharp on high-density screens.
  m_image = QImage(size * ratio, QImage::Format_RGB32);
  m_image.setDevicePixelRatio(ratio);
  Restart();
}

void CanvasWidget::Restart() {
  m_image.fill(painting::ToQColor(kCanvasBackground));
  // m_shapesShown counts the shapes already painted into m_image; Show paints only those after it.
  m_shapesShown = 0;
}

void CanvasWidget::Show(const RecordingCanvas& canvas) {
  // A different canvas, or a change in its items, needs a full repaint because the overlay is
  // drawn on top in paintEvent, not kept in m_image.
  bool whole = m_model != &canvas || canvas.Items() != m_overlayShown;
  m_model = &canvas;
  if (whole) m_overlayShown = canvas.Items();
  // A new erase, or fewer shapes than were already painted, means m_image no longer matches the
  // model, so it is cleared and every shape is replayed from 0.
  if (canvas.EraseCount() != m_erasesShown || canvas.Shapes().size() < m_shapesShown) {
    Restart();
    m_erasesShown = canvas.EraseCount();
    whole = true;
  }
  // With no new shapes nothing is painted into the image, and the screen is refreshed only when
  // the overlay or the model changed.
  if (canvas.Shapes().size() == m_shapesShown) {
    if (whole) update();
    return;
  }
  // New shapes only: repaint just the part of the widget they cover (the Q-Q data plot
  // adds one point at a time).
  const QRectF added = painting::ShapesBounds(canvas, m_shapesShown);
  {
    // The painter is scoped so that it finishes with m_image before update asks for a repaint.
    QPainter painter(&m_image);
    painting::PainterCanvas target(painter, canvas.Width(), canvas.Height());
    PlayShapes(canvas, m_shapesShown, target);
  }
  m_shapesShown = canvas.Shapes().size();
  if (whole) {
    update();
  } else {
    // The aligned bounds are widened by one pixel on each side so the edges of the new shapes are
    // repainted as well.
    update(added.toAlignedRect().adjusted(-1, -1, 1, 1));
  }
}

bool CanvasWidget::CrosshairVisible() const {
  // Only the first two lines of the items are considered; with fewer than two there is no
  // crosshair.
  if (m_model == nullptr || m_model->Items().Lines.size() < 2) return false;
  return m_model->Items().Lines[0].Visible || m_model->Items().Lines[1].Visible;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Captions and overlay are painted over the image on every paint, so changing them never needs a
  // replay of the shapes.
  painter.drawImage(QPoint(0, 0), m_image);
  if (m_model == nullptr) return;
  // A point added to the plot repaints only its own few pixels: the captions elsewhere
  // need no new layout.
  const QRectF area(event->rect());
  painting::PaintCaptions(painter, *m_model, font(), &area);
  painting::PaintOverlay(painter, *m_model, true);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  // Positions are sent in twips, the same units as the canvas size, by scaling the logical pixel
  // position.
  emit pointerMoved(QPointF(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel));
  event->accept();
}

void CanvasWidget::leaveEvent(QEvent* event) {
  emit pointerLeft();
  QWidget::leaveEvent(event);
}

void CanvasWidget::SetExportMenu(bool on) {
  // The menu is built at most once; a later call with false does not remove a menu that already
  // exists.
  if (!on || m_exportMenu != nullptr) return;
  m_exportMenu = new QMenu(this);
  // Names derived from the widget's name keep each canvas's menu and actions apart when they are
  // looked up by name.
  m_exportMenu->setObjectName(objectName() + QStringLiteral("Menu"));
  QAction* copy = m_exportMenu->addAction(tr("Copy chart"));
  copy->setObjectName(objectName() + QStringLiteral("Copy"));
  connect(copy, &QAction::triggered, this, &CanvasWidget::copyRequested);
  QAction* save = m_exportMenu->addAction(tr("Save chart as..."));
  save->setObjectName(objectName() + QStringLiteral("Save"));
  connect(save, &QAction::triggered, this, &CanvasWidget::saveRequested);
}

void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
  // Without an export menu the event goes to the default handling, which leaves it to the parent.
  if (m_exportMenu == nullptr) {
    QWidget::contextMenuEvent(event);
    return;
  }
  m_exportMenu->popup(event->globalPos());
  event->accept();
}

void PlaceReadoutBoxes(const QWidget& canvas, double width, double height, CanvasPoint pointer, const QString& x_text,
                       const QString& y_text, QLineEdit& x_box, QLineEdit& y_box) {
  // Box sizes are converted to twips because the placement works in canvas twips; the result is
  // converted back to pixels below.
  const ReadoutPlacement placed = PlaceReadout(pointer, width, height, x_box.width() * double(kTwipsPerPixel),
                                               y_box.width() * double(kTwipsPerPixel),
                                               y_box.height() * double(kTwipsPerPixel));
  // move takes parent coordinates, so adding canvas.pos() places the boxes correctly when they
  // share the canvas's parent.
  const QPoint origin = canvas.pos();
  x_box.move(origin + QPoint(qRound(placed.XBox.X / kTwipsPerPixel), qRound(placed.XBox.Y / kTwipsPerPixel)));
  y_box.move(origin + QPoint(qRound(placed.YBox.X / kTwipsPerPixel), qRound(placed.YBox.Y / kTwipsPerPixel)));
  SetBoxText(&x_box, x_text);
  SetBoxText(&y_box, y_text);
}

}  // namespace kalvemir::ui
