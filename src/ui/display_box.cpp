// Kalvemir - a read-only box that never hides a digit without saying so.
#include "ui/display_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/colours.h"

namespace kalvemir::ui {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditMargin = 2;
// Font sizes are tried in steps of this fraction of the normal size.
constexpr double kScaleStep = 0.025;

QFont Scaled(const QFont& normal, double scale) {
  QFont font = normal;
  if (normal.pointSizeF() > 0) {
    font.setPointSizeF(normal.pointSizeF() * scale);
  } else {
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(normal.pixelSize() * scale))));
  }
  return font;
}

// The width QLineEdit itself gives `text` drawn in `font` before it starts to scroll it.
int TextWidth(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1 + std::max(0, -metrics.minLeftBearing()) +
         std::max(0, -metrics.minRightBearing());
}

}  // namespace

DisplayBox::DisplayBox(QWidget* parent) : QLineEdit(parent), m_normal(font()) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QLineEdit::textChanged, this, &DisplayBox::Fit);
}

int DisplayBox::Room() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  return contents.width() - 2 * kLineEditMargin;
}

bool DisplayBox::Fits(const QString& text, const QFont& font, int room) { return TextWidth(text, font) <= room; }

int DisplayBox::WidthToShow(const QString& text, double scale) const {
  return TextWidth(text, Scaled(m_normal, scale)) + (width() - Room());
}

void DisplayBox::SetOwnFont(const QFont& font) {
  if (this->font() == font) return;
  m_settingFont = true;
  setFont(font);
  m_settingFont = false;
}

void DisplayBox::Fit() {
  const QString whole = text();
  const int room = Room();
  QString elided;
  QFont chosen = m_normal;
  if (!Fits(whole, m_normal, room)) {
    // The largest size in steps that fits, else the smallest size with an ellipsis.
    bool fitted = false;
    for (double scale = 1.0 - kScaleStep; scale > kSmallestFontScale - 1e-9; scale -= kScaleStep) {
      chosen = Scaled(m_normal, std::max(scale, kSmallestFontScale));
      if (Fits(whole, chosen, room)) {
        fitted = true;
        break;
      }
    }
    if (!fitted) {
      chosen = Scaled(m_normal, kSmallestFontScale);
      const int spare = TextWidth(QString(), chosen);
      elided = QFontMetrics(chosen).elidedText(whole, Qt::ElideRight, std::max(0, room - spare));
    }
  }
  m_elided = elided;
  SetOwnFont(chosen);
  setToolTip(elided.isEmpty() ? QString() : whole);
  // A text that fits is shown from its start, never scrolled to the cursor.
  setCursorPosition(0);
  update();
}

void DisplayBox::changeEvent(QEvent* event) {
  // A font given from outside (the window's, a style's) is the new normal size.
  if (event->type() == QEvent::FontChange && !m_settingFont) {
    m_normal = font();
    QLineEdit::changeEvent(event);
    Fit();
    return;
  }
  QLineEdit::changeEvent(event);
}

void DisplayBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Fit();
}

void DisplayBox::paintEvent(QPaintEvent* event) {
  if (m_elided.isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The box's own frame and background, then the shortened text where QLineEdit would
  // draw the text.
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  contents.adjust(kLineEditMargin, 0, -kLineEditMargin, 0);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(contents, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), m_elided);
}

void DisplayBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

QLineEdit* MakeDisplayBox(const QString& name, QWidget* parent) {
  auto* box = new DisplayBox(parent);
  box->setObjectName(name);
  SetBoxColour(box, kWhite);
  return box;
}

}  // namespace kalvemir::ui
