// Kalvemir - the window colours and the helpers that put them on widgets.
#pragma once

#include <QColor>

class QLineEdit;
class QWidget;

namespace kalvemir::ui {

inline const QColor kBackground{224, 224, 224};     // window, frames, canvases
inline const QColor kWhite{255, 255, 255};          // a normal box
inline const QColor kAmber{255, 204, 0};            // a doubtful result
inline const QColor kCyan{0, 255, 255};             // a highlighted grid value
inline const QColor kReadout{255, 255, 128};        // pointer readout boxes
inline const QColor kWarningText{255, 0, 0};        // please-wait and points-outside labels
inline const QColor kCrosshair{128, 128, 128};
inline const QColor kHelpHeading{0, 0, 255};        // help page section headings

// Gives a widget (and its children that inherit the palette) the grey background.
void SetBackground(QWidget* widget, const QColor& colour);

// The base colour of a text box; does nothing when it already has that colour.
void SetBoxColour(QLineEdit* box, const QColor& colour);
QColor BoxColour(const QLineEdit* box);

// Sets the text of a box only when it changed, so a repaint loop does not disturb the
// cursor or the selection, and shows it from its start.
void SetBoxText(QLineEdit* box, const QString& text);

}  // namespace kalvemir::ui
