// Kalvemir - a chart canvas on screen: shows a model canvas and keeps its painting while
// hidden.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstddef>

#include "charts/pointer_readout.h"
#include "charts/recording_canvas.h"

class QLineEdit;
class QMenu;

namespace kalvemir::ui {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kCanvasTwips = 5280;  // width and height of every chart canvas of the main window
inline constexpr int kCanvasPixels = kCanvasTwips / kTwipsPerPixel;

// The painting lives in an off-screen image at the screen's pixel ratio: each Show plays
// only the shapes recorded since the last one onto it (all of them again after an
// erase), so hiding and showing the canvas loses nothing. Captions and the overlay items
// (cross-hair, kernel segments, markers) are drawn above the image in every paint and
// never touch it. Any size in twips: the main window's 5280-twip squares, an explorer
// canvas, a time-series plot area.
class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  CanvasWidget(const QString& name, double width_twips, double height_twips, QWidget* parent);
  CanvasWidget(const QString& name, QWidget* parent) : CanvasWidget(name, kCanvasTwips, kCanvasTwips, parent) {}

  // Brings the image up to date with the model canvas and repaints what changed. The
  // canvas must outlive the widget or the next Show.
  void Show(const RecordingCanvas& canvas);

  // The painted image (without captions and overlay); one logical pixel is 15 twips.
  const QImage& Image() const { return m_image; }
  // Whether the model's cross-hair is drawn.
  bool CrosshairVisible() const;
  // Offers "Copy chart" and "Save chart as..." on a right-click (actions named
  // <name>Copy and <name>Save).
  void SetExportMenu(bool on);

 signals:
  // The pointer moved over the canvas, at this position in canvas twips.
  void pointerMoved(QPointF twips);
  void pointerLeft();
  void copyRequested();
  void saveRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Restart();

  QImage m_image;
  const RecordingCanvas* m_model = nullptr;
  int m_erasesShown = -1;
  std::size_t m_shapesShown = 0;
  Overlay m_overlayShown;  // the overlay items as last painted
  QMenu* m_exportMenu = nullptr;
};

// Moves the pointer readout boxes beside `pointer` on `canvas` (of width x height twips),
// where PlaceReadout puts them, and shows their texts.
void PlaceReadoutBoxes(const QWidget& canvas, double width, double height, CanvasPoint pointer, const QString& x_text,
                       const QString& y_text, QLineEdit& x_box, QLineEdit& y_box);

}  // namespace kalvemir::ui
