// Kalvemir - parameter captions: the Latin letter that stands for a Greek one.
#include "ui/greek_text.h"

#include <QStringList>

namespace kalvemir::ui {

QString ParameterCaption(const std::string& caption, bool greek) {
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  if (!greek) return text;
  QString shown;
  shown.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case 'a': shown += QChar(0x03B1); break;
      case 'b': shown += QChar(0x03B2); break;
      case 'd': shown += QChar(0x03B4); break;
      case 'g': shown += QChar(0x03B3); break;
      case 'k': shown += QChar(0x03BA); break;
      case 'l': shown += QChar(0x03BB); break;
      case 'm': shown += QChar(0x03BC); break;
      case 's': shown += QChar(0x03C3); break;
      default: shown += c; break;
    }
  }
  return shown;
}

QFont ParameterFont(const QFont& base) {
  QFont font = base;
  font.setFamilies(QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
  font.setStyleHint(QFont::Serif);
  font.setItalic(true);
  // The serif face runs small next to the sans-serif boxes; one point more evens it out.
  if (base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() + 1.0);
  return font;
}

}  // namespace kalvemir::ui
