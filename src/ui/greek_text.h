// Kalvemir - parameter captions: the Latin letter that stands for a Greek one.
#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace kalvemir::ui {

// The caption as shown: for a Greek caption each of a b d g k l m s becomes α β δ γ κ λ μ σ
// (digits and blanks stay), otherwise the caption is shown as written.
QString ParameterCaption(const std::string& caption, bool greek);

// Both kinds of caption are shown in an italic serif face.
QFont ParameterFont(const QFont& base);

}  // namespace kalvemir::ui
