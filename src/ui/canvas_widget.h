// Kalvemir - a chart canvas: a square surface that keeps its drawing while hidden.
#pragma once

#include <QImage>
#include <QWidget>

namespace kalvemir::ui {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kCanvasTwips = 5280;  // width and height of every chart canvas
inline constexpr int kCanvasPixels = kCanvasTwips / kTwipsPerPixel;

// The drawing lives in an off-screen image, so hiding and showing the canvas loses
// nothing; only Erase clears it. The cross-hair lines are overlay items painted above
// the image and never touched by drawing or erasing.
class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  CanvasWidget(const QString& name, QWidget* parent);

  // Fills the whole image with the background colour.
  void Erase();
  // The image charts draw on; one logical pixel is 15 twips.
  QImage& Image() { return m_image; }
  const QImage& Image() const { return m_image; }

  // The cross-hair through a point in canvas twips.
  void SetCrosshairVisible(bool visible);
  bool CrosshairVisible() const { return m_crosshairVisible; }
  void SetCrosshair(QPoint twips);
  QPoint Crosshair() const { return m_crosshair; }

 signals:
  // The pointer moved over the canvas, at this position in canvas twips.
  void pointerMoved(QPoint twips);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage m_image;
  bool m_crosshairVisible = false;
  // The lines start stretched across the canvas: the horizontal one at the top, the
  // vertical one at the left edge.
  QPoint m_crosshair{0, 0};
};

}  // namespace kalvemir::ui
