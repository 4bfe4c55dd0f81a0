// Kalvemir - the abstract drawing surface every chart draws on, in twips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvemir {

// Twips from the canvas's top-left corner, y growing downward (15 twips to a pixel at
// 96 dots per inch).
struct CanvasPoint {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct ChartColour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const ChartColour&, const ChartColour&) = default;
};

// The chart palette.
inline constexpr ChartColour kCanvasBackground{224, 224, 224};  // also the colour that erases
inline constexpr ChartColour kDataColour{0, 0, 255};            // observed points, histogram, bootstrap trials
inline constexpr ChartColour kFittedColour{255, 0, 0};          // fitted curves and lines
inline constexpr ChartColour kKernelColour{0, 255, 0};          // kernel curves, Q-Q centiles
inline constexpr ChartColour kCrosshairColour{128, 128, 128};
inline constexpr ChartColour kMarkerBorderColour{255, 255, 255};

enum class LineStyle { Solid, Dotted };

// How a line or a circle outline is stroked: width in pixels (1 or 2).
struct Pen {
  ChartColour Colour;
  int Width = 1;
  LineStyle Style = LineStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// What can be painted into a canvas.
struct LineShape {
  CanvasPoint From;
  CanvasPoint To;
  Pen Stroke;
  friend bool operator==(const LineShape&, const LineShape&) = default;
};
struct CircleShape {  // an outline
  CanvasPoint Centre;
  double Radius = 0.0;
  Pen Stroke;
  friend bool operator==(const CircleShape&, const CircleShape&) = default;
};
// A disc in one colour: every circle of radius 0 to Radius stroked with Stroke, which is
// how the old canvases filled a small disc. Its edge therefore reaches half the pen
// width beyond Radius.
struct DiscShape {
  CanvasPoint Centre;
  double Radius = 0.0;
  Pen Stroke;
  friend bool operator==(const DiscShape&, const DiscShape&) = default;
};

// Items that lie above the painting and are moved, shown and hidden as objects: painting
// and erasing never touch them.
struct OverlayLine {
  CanvasPoint From;
  CanvasPoint To;
  ChartColour Colour;
  int Width = 1;
  bool Visible = false;
  // Follows the pointer: left out when a chart leaves the program as an image.
  bool Pointer = false;
  friend bool operator==(const OverlayLine&, const OverlayLine&) = default;
};
struct OverlayMarker {  // a filled square with a border
  CanvasPoint Centre;
  double Size = 120.0;  // twips, the side of the square
  ChartColour Fill;
  ChartColour Border = kMarkerBorderColour;
  bool Visible = false;
  friend bool operator==(const OverlayMarker&, const OverlayMarker&) = default;
};
struct Overlay {
  std::vector<OverlayLine> Lines;
  std::vector<OverlayMarker> Markers;
  friend bool operator==(const Overlay&, const Overlay&) = default;
};

// A fixed caption on the canvas (an axis name). Its top-left corner is at Position; a
// caption wider or taller than the room left there is moved in so that nothing is cut
// off at the edges. Lines are separated by '\n'; Centred centres each line on the widest.
struct CanvasCaption {
  std::string Text;
  CanvasPoint Position;
  bool Centred = false;
};

// A drawing surface of Width x Height twips with the state the old canvases had: a
// current line width and style that later lines and circles use. Lines and circles are
// clamped before they reach the implementation: a line is cut to the canvas (with a
// margin wider than any pen), a shape entirely outside is dropped, a coordinate that is
// not a finite number never gets through. Nothing is painted outside the canvas anyway.
class Canvas {
 public:
  Canvas(double width, double height);
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = default;
  Canvas& operator=(const Canvas&) = default;

  double Width() const { return width_; }
  double Height() const { return height_; }

  // The drawing state: 1 or 2 pixels, solid or dotted.
  void SetLineWidth(int pixels) { pen_width_ = pixels; }
  void SetLineStyle(LineStyle style) { style_ = style; }
  int LineWidth() const { return pen_width_; }
  LineStyle Style() const { return style_; }

  // Shapes stroked with the current line width and style.
  void Line(CanvasPoint from, CanvasPoint to, ChartColour colour) { Draw(LineShape{from, to, CurrentPen(colour)}); }
  void Circle(CanvasPoint centre, double radius, ChartColour colour) {
    Draw(CircleShape{centre, radius, CurrentPen(colour)});
  }
  void Disc(CanvasPoint centre, double radius, ChartColour colour) { Draw(DiscShape{centre, radius, CurrentPen(colour)}); }
  // Shapes that bring their own pen (a recorded drawing played onto another canvas).
  void Draw(LineShape line);
  void Draw(const CircleShape& circle);
  void Draw(const DiscShape& disc);
  // Fills the whole canvas with the background colour and sets the line style to solid.
  // Overlay items and captions stay as they are.
  void Erase();

  Overlay& Items() { return overlay_; }
  const Overlay& Items() const { return overlay_; }
  std::vector<CanvasCaption>& Captions() { return captions_; }
  const std::vector<CanvasCaption>& Captions() const { return captions_; }

  // Beyond this distance (twips) from the canvas nothing drawn can show: coordinates are
  // clamped to it, shapes further out are dropped.
  static constexpr double kMargin = 60.0;

 protected:
  virtual void PaintLine(const LineShape& line) = 0;
  virtual void PaintCircle(const CircleShape& circle) = 0;
  virtual void PaintDisc(const DiscShape& disc) = 0;
  virtual void PaintErase() = 0;

 private:
  Pen CurrentPen(ChartColour colour) const { return Pen{colour, pen_width_, style_}; }
  bool ShapeCanShow(CanvasPoint centre, double radius) const;

  double width_;
  double height_;
  int pen_width_ = 1;
  LineStyle style_ = LineStyle::Solid;
  Overlay overlay_;
  std::vector<CanvasCaption> captions_;
};

// Cuts the segment to the rectangle [left, right] x [top, bottom]. Returns false when no
// part of it lies inside; non-finite coordinates are treated as far outside.
bool ClipSegment(CanvasPoint& from, CanvasPoint& to, double left, double top, double right, double bottom);

}  // namespace kalvemir
