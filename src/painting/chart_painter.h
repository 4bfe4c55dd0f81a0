// Kalvemir - charts painted with Qt's painter: on the window's canvases, into a PNG or an
// SVG file, onto the clipboard. Qt GUI only, no widgets, so kalvemir-cli can use it.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "charts/recording_canvas.h"

class QPainter;

namespace kalvemir::painting {

// One logical pixel is this many twips.
inline constexpr double kTwipsPerPixel = 15.0;

// The logical size in pixels of a canvas of so many twips.
int PixelsOf(double twips);
QColor ToQColor(ChartColour colour);

// A canvas that paints onto a painter whose unit is one logical pixel: twips are divided
// by 15, line widths are logical pixels, lines and circles anti-aliased; lines of odd
// width sit on pixel centres so that a level or upright line covers whole pixels.
class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QPainter& painter, double width, double height);

 protected:
  void PaintLine(const LineShape& line) override;
  void PaintCircle(const CircleShape& circle) override;
  void PaintDisc(const DiscShape& disc) override;
  void PaintErase() override;

 private:
  QPainter& painter_;
};

// The area in logical pixels that shapes [first, end) of a recording paint on, pen
// widths included.
QRectF ShapesBounds(const RecordingCanvas& canvas, std::size_t first);

// The captions of the canvas (above the painting), in `font`; each is kept inside the
// canvas, moved in from its given corner when the font is wider than the room there.
// With `within`, only the captions that reach into that area (logical pixels).
void PaintCaptions(QPainter& painter, const Canvas& canvas, const QFont& font, const QRectF* within = nullptr);

// The visible overlay items; the cross-hair only with include_pointer.
void PaintOverlay(QPainter& painter, const Canvas& canvas, bool include_pointer);

// The chart as it leaves the program: background, the recorded shapes, the captions and
// the visible overlay items other than the cross-hair.
void PaintChart(QPainter& painter, const RecordingCanvas& canvas, const QFont& font);

// The chart as an image of the canvas's logical size times the pixel ratio.
QImage ChartImage(const RecordingCanvas& canvas, const QFont& font, qreal pixel_ratio = 1.0);
// The chart as an SVG document of the canvas's logical size.
QByteArray ChartSvg(const RecordingCanvas& canvas, const QFont& font);

// Writes the chart to `path`: SVG when the name ends in ".svg" (any case), PNG
// otherwise. False when the file cannot be written.
bool SaveChart(const RecordingCanvas& canvas, const QFont& font, const QString& path);

}  // namespace kalvemir::painting
