// Kalvemir - charts painted with Qt's painter.
#include "painting/chart_painter.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace kalvemir::painting {
namespace {

// Captions keep this far (twips) from the right and bottom edges.
constexpr double kCaptionMargin = 60.0;

// Twips land on whole pixels, as on the old canvases, so that level and upright lines are
// crisp; a line of odd width then runs along the pixel centres (offset 0.5), an even
// width along the pixel edges.
double Snap(double twips) { return std::floor(twips / kTwipsPerPixel + 0.5); }

// Each coordinate is snapped to a whole pixel and then shifted by the offset: X = 23 twips gives
// floor(23 / 15 + 0.5) = 2, then 2.5 with an offset of 0.5.
QPointF ToPixels(CanvasPoint p, double offset) { return QPointF(Snap(p.X) + offset, Snap(p.Y) + offset); }

// A width of 1 gives 0.5 and a width of 2 gives 0.0, so a level line of odd width fills whole
// pixel rows.
double PixelOffset(int width) { return width % 2 == 1 ? 0.5 : 0.0; }

// Dotted becomes a dotted line and every other style a solid one; flat caps end a line exactly at
// its end points.
QPen ToQPen(const Pen& pen) {
  QPen q(ToQColor(pen.Colour), pen.Width, pen.Style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
         Qt::MiterJoin);
  return q;
}

}  // namespace

// Rounds to the nearest whole pixel: 4500 twips is 300 pixels.
int PixelsOf(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QColor ToQColor(ChartColour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

// Anti-aliasing is switched on for the painter itself and is not switched off when the canvas
// goes.
PainterCanvas::PainterCanvas(QPainter& painter, double width, double height) : Canvas(width, height), painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
}

void PainterCanvas::PaintLine(const LineShape& line) {
  painter_.setPen(ToQPen(line.Stroke));
  painter_.setBrush(Qt::NoBrush);
  const double offset = PixelOffset(line.Stroke.Width);
  const QPointF from = ToPixels(line.From, offset);
  const QPointF to = ToPixels(line.To, offset);
  // When both ends snap to the same pixel, a single point is painted in place of the line.
  if (from == to) {
    painter_.drawPoint(from);
  } else {
    painter_.drawLine(from, to);
  }
}

void PainterCanvas::PaintCircle(const CircleShape& circle) {
  painter_.setPen(ToQPen(circle.Stroke));
  painter_.setBrush(Qt::NoBrush);
  // Only the centre is snapped; the radius stays a fractional number of pixels.
  const double r = circle.Radius / kTwipsPerPixel;
  painter_.drawEllipse(ToPixels(circle.Centre, PixelOffset(circle.Stroke.Width)), r, r);
}

void PainterCanvas::PaintDisc(const DiscShape& disc) {
  // Every circle of radius 0..r with this pen: a disc reaching half the pen width beyond r.
  const double r = disc.Radius / kTwipsPerPixel + disc.Stroke.Width / 2.0;
  // With no pen, the brush alone paints the disc in the stroke's colour.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(disc.Stroke.Colour));
  painter_.drawEllipse(ToPixels(disc.Centre, PixelOffset(disc.Stroke.Width)), r, r);
  // The brush is cleared again, so later drawing on the same painter has no fill.
  painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::PaintErase() {
  // Covers the whole canvas in logical pixels, with no snapping.
  painter_.fillRect(QRectF(0, 0, Width() / kTwipsPerPixel, Height() / kTwipsPerPixel), ToQColor(kCanvasBackground));
}

// Each shape's snapped box is widened by its full pen width plus one pixel. An empty range returns
// a null rectangle, and shapes that are not lines, circles or discs add nothing.
QRectF ShapesBounds(const RecordingCanvas& canvas, std::size_t first) {
  QRectF bounds;
  const auto add = [&bounds](CanvasPoint a, CanvasPoint b, double reach) {
    const QRectF box = QRectF(ToPixels(a, 0.0), ToPixels(b, 0.0)).normalized().adjusted(-reach, -reach, reach, reach);
    // The first box starts the bounds, and every later box extends them.
    bounds = bounds.isNull() ? box : bounds.united(box);
  };
  const std::vector<Shape>& shapes = canvas.Shapes();
  for (std::size_t i = first; i < shapes.size(); ++i) {
    if (const auto* line = std::get_if<LineShape>(&shapes[i])) {
      add(line->From, line->To, line->Stroke.Width + 1.0);
    } else if (const auto* circle = std::get_if<CircleShape>(&shapes[i])) {
      const double r = circle->Radius / kTwipsPerPixel + circle->Stroke.Width + 1.0;
      add(circle->Centre, circle->Centre, r);
    } else if (const auto* disc = std::get_if<DiscShape>(&shapes[i])) {
      const double r = disc->Radius / kTwipsPerPixel + disc->Stroke.Width + 1.0;
      add(disc->Centre, disc->Centre, r);
    }
  }
  return bounds;
}

void PaintCaptions(QPainter& painter, const Canvas& canvas, const QFont& font, const QRectF* within) {
  // Save and restore keep the font and pen set here from reaching later drawing.
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font);
  const double width = canvas.Width() / kTwipsPerPixel;
  const double height = canvas.Height() / kTwipsPerPixel;
  const double margin = kCaptionMargin / kTwipsPerPixel;
  for (const CanvasCaption& caption : canvas.Captions()) {
    // The text is read as UTF-8 and split at line feeds; its lines are stacked one font height
    // apart.
    const QStringList lines = QString::fromUtf8(caption.Text.data(), static_cast<qsizetype>(caption.Text.size())).split('\n');
    double box_width = 0.0;
    for (const QString& line : lines) box_width = std::max(box_width, metrics.horizontalAdvance(line));
    const double box_height = metrics.height() * lines.size();
    // Example: on a 400-pixel canvas with a 4-pixel margin, a 100-pixel-wide box placed at 350
    // moves to min(350, 296) = 296. A box wider than the canvas starts at 0.
    const double left = std::max(0.0, std::min(caption.Position.X / kTwipsPerPixel, width - margin - box_width));
    const double top = std::max(0.0, std::min(caption.Position.Y / kTwipsPerPixel, height - margin - box_height));
    // The area test uses the box after it has been moved inside the canvas.
    if (within != nullptr && !within->intersects(QRectF(left, top, box_width, box_height))) continue;
    for (int i = 0; i < lines.size(); ++i) {
      const double line_width = metrics.horizontalAdvance(lines[i]);
      const double x = caption.Centred ? left + (box_width - line_width) / 2.0 : left;
      // Each line's baseline sits one ascent below the top of its row.
      painter.drawText(QPointF(x, top + i * metrics.height() + metrics.ascent()), lines[i]);
    }
  }
  painter.restore();
}

void PaintOverlay(QPainter& painter, const Canvas& canvas, bool include_pointer) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double margin = Canvas::kMargin;
  for (const OverlayLine& line : canvas.Items().Lines) {
    if (!line.Visible || (line.Pointer && !include_pointer)) continue;
    CanvasPoint from = line.From;
    CanvasPoint to = line.To;
    // Lines are clipped to the canvas widened by Canvas::kMargin twips on every side, before they
    // are converted to pixels.
    if (!ClipSegment(from, to, -margin, -margin, canvas.Width() + margin, canvas.Height() + margin)) continue;
    painter.setPen(QPen(ToQColor(line.Colour), line.Width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    const double offset = PixelOffset(line.Width);
    painter.drawLine(ToPixels(from, offset), ToPixels(to, offset));
  }
  for (const OverlayMarker& marker : canvas.Items().Markers) {
    if (!marker.Visible) continue;
    const double side = marker.Size / kTwipsPerPixel;
    const QPointF centre = ToPixels(marker.Centre, 0.0);
    painter.setPen(QPen(ToQColor(marker.Border), 1));
    painter.setBrush(ToQColor(marker.Fill));
    // With side 150 twips (10 pixels), the rectangle starts at centre - 4.5 and is 9 pixels wide.
    // The 1-pixel border then covers exactly the 10 pixels from centre - 5 to centre + 5.
    painter.drawRect(QRectF(centre.x() - side / 2.0 + 0.5, centre.y() - side / 2.0 + 0.5, side - 1.0, side - 1.0));
  }
  painter.restore();
}

// Painting order: background, every recorded shape from index 0, captions over the shapes, then
// the overlay on top without the cross-hair.
void PaintChart(QPainter& painter, const RecordingCanvas& canvas, const QFont& font) {
  PainterCanvas target(painter, canvas.Width(), canvas.Height());
  target.Erase();
  PlayShapes(canvas, 0, target);
  PaintCaptions(painter, canvas, font);
  PaintOverlay(painter, canvas, false);
}

QImage ChartImage(const RecordingCanvas& canvas, const QFont& font, qreal pixel_ratio) {
  const QSize size(PixelsOf(canvas.Width()), PixelsOf(canvas.Height()));
  // Example: a 300 x 200 canvas at ratio 2 becomes a 600 x 400 image. The device pixel ratio keeps
  // the painter working in logical pixels.
  QImage image(size * pixel_ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(pixel_ratio);
  image.fill(ToQColor(kCanvasBackground));
  QPainter painter(&image);
  PaintChart(painter, canvas, font);
  return image;
}

QByteArray ChartSvg(const RecordingCanvas& canvas, const QFont& font) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const QSize size(PixelsOf(canvas.Width()), PixelsOf(canvas.Height()));
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // The view box matches the size, so one user unit is one logical pixel.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);  // one pixel of the canvas is one CSS pixel
  svg.setTitle(QStringLiteral("Kalvemir chart"));
  {
    // The painter must end, closing this block, before the buffer is read; only then is the SVG
    // document complete.
    QPainter painter(&svg);
    PaintChart(painter, canvas, font);
  }
  return buffer.data();
}

bool SaveChart(const RecordingCanvas& canvas, const QFont& font, const QString& path) {
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QFile file(path);
    // The file is opened before anything is painted, so a path that cannot be written fails at
    // once. Truncate replaces any earlier contents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray svg = ChartSvg(canvas, font);
    // Success requires every byte to be written and the flush to succeed.
    return file.write(svg) == svg.size() && file.flush();
  }
  // PNG is used for every name that does not end in .svg, whatever its extension.
  return ChartImage(canvas, font).save(path, "PNG");
}

}  // namespace kalvemir::painting
