// Kalvemir - a read-only box that never hides a digit without saying so.
#pragma once

#include <QFont>
#include <QLineEdit>

namespace kalvemir::ui {

// A display-only box (grid, results panel, history, time series): read-only, never takes
// the focus. A text wider than the box is drawn in a smaller font, down to
// kSmallestFontScale of the box's own size; only a text that does not fit even then shows
// its start followed by an ellipsis, with the whole text as the box's tooltip. text()
// always returns the whole text, whatever is drawn.
class DisplayBox : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr double kSmallestFontScale = 0.7;

  explicit DisplayBox(QWidget* parent);

  // What the box draws: the whole text, or its start and an ellipsis.
  QString ShownText() const { return m_elided.isEmpty() ? text() : m_elided; }
  // The font the box would use for a text that fits.
  QFont NormalFont() const { return m_normal; }
  // The width a box needs to show `text` whole at `scale` times its normal font size.
  int WidthToShow(const QString& text, double scale = 1.0) const;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // The wheel belongs to what scrolls behind the box (the grid, the history's table).
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Chooses the font (and the ellipsis) for the current text and width.
  void Fit();
  // The width the text has between the frame and QLineEdit's own margins.
  int Room() const;
  // Whether `text` fits `room` pixels drawn in `font`.
  static bool Fits(const QString& text, const QFont& font, int room);
  void SetOwnFont(const QFont& font);

  QFont m_normal;
  QString m_elided;
  bool m_settingFont = false;
};

// A display box named `name` on `parent`, white.
QLineEdit* MakeDisplayBox(const QString& name, QWidget* parent);

}  // namespace kalvemir::ui
