// Kalvemir - a chart canvas: a square surface that keeps its drawing while hidden.
#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/colours.h"

namespace kalvemir::ui {

CanvasWidget::CanvasWidget(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(kCanvasPixels, kCanvasPixels);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const qreal ratio = devicePixelRatioF();
  m_image = QImage(QSize(kCanvasPixels, kCanvasPixels) * ratio, QImage::Format_RGB32);
  m_image.setDevicePixelRatio(ratio);
  Erase();
}

void CanvasWidget::Erase() {
  m_image.fill(kBackground);
  update();
}

void CanvasWidget::SetCrosshairVisible(bool visible) {
  if (m_crosshairVisible == visible) return;
  m_crosshairVisible = visible;
  update();
}

void CanvasWidget::SetCrosshair(QPoint twips) {
  m_crosshair = twips;
  if (m_crosshairVisible) update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), m_image);
  if (m_crosshairVisible) {
    painter.setPen(QPen(kCrosshair, 0));
    const QPointF at(m_crosshair.x() / double(kTwipsPerPixel), m_crosshair.y() / double(kTwipsPerPixel));
    painter.drawLine(QPointF(0, at.y()), QPointF(width(), at.y()));
    painter.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
  }
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit pointerMoved(QPoint(qRound(p.x() * kTwipsPerPixel), qRound(p.y() * kTwipsPerPixel)));
  event->accept();
}

void CanvasWidget::leaveEvent(QEvent* event) {
  emit pointerLeft();
  QWidget::leaveEvent(event);
}

}  // namespace kalvemir::ui
