// Kalvemir - a formula of the help pages, laid out as nested boxes and painted.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/help_text.h"

class QPainter;

namespace kalvemir::ui {

// One box of a formula. Scripts, fractions and sums size themselves from their parts, so
// a formula reads correctly in whatever font the desktop gives.
struct FormulaNode {
  enum class Kind {
    Text,      // a run of text; `italic` for a variable
    Row,       // children side by side on one baseline
    Scripts,   // children: base, subscript, superscript (an empty Row for none)
    Fraction,  // children: numerator, denominator
    Sum,       // a large sigma; children: lower limit, upper limit
    Bar,       // children: the part under a bar (a mean)
    Hat,       // children: the part under a hat (an estimate)
    Parens,    // children: the part in parentheses that grow with it
  };
  Kind kind = Kind::Row;
  QString text;
  bool italic = false;
  std::vector<FormulaNode> children;
};

// Extent of a laid-out box in pixels: width, and height above and below the baseline.
struct FormulaExtent {
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

// The formula of a help page.
FormulaNode HelpFormulaNode(HelpFormula formula);

// Lays out `node` in `font` (the size of the main line; scripts are smaller) and, with a
// painter, paints it with its baseline starting at (x, baseline).
FormulaExtent LayOutFormula(const FormulaNode& node, const QFont& font, QPainter* painter = nullptr,
                            double x = 0, double baseline = 0);

// A help page's formula, centred in its row.
class FormulaPicture : public QWidget {
  Q_OBJECT

 public:
  FormulaPicture(HelpFormula formula, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont FormulaFont() const;

  FormulaNode m_node;
};

}  // namespace kalvemir::ui
