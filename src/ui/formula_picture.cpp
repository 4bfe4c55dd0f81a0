// Kalvemir - a formula of the help pages, laid out as nested boxes and painted.
#include "ui/formula_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kalvemir::ui {
namespace {

using Kind = FormulaNode::Kind;

// ---------------------------------------------------------------------------------
// Building the three formulas

FormulaNode Text(const QString& text) { return {Kind::Text, text, false, {}}; }
FormulaNode Var(const QString& text) { return {Kind::Text, text, true, {}}; }
FormulaNode Row(std::vector<FormulaNode> parts) { return {Kind::Row, {}, false, std::move(parts)}; }
// An empty Row stands for a missing script or limit. ScriptsBox recognises it through IsEmpty and
// neither paints it nor reserves width or height for it.
FormulaNode None() { return Row({}); }
// Every Scripts node has exactly three children in the order base, subscript, superscript, because
// ScriptsBox reads children[0], [1] and [2] directly. Sub and Sup therefore fill the unused slot
// with None(), an empty Row.
FormulaNode Sub(FormulaNode base, FormulaNode sub) {
  return {Kind::Scripts, {}, false, {std::move(base), std::move(sub), None()}};
}
FormulaNode SubSup(FormulaNode base, FormulaNode sub, FormulaNode sup) {
  return {Kind::Scripts, {}, false, {std::move(base), std::move(sub), std::move(sup)}};
}
FormulaNode Sup(FormulaNode base, FormulaNode sup) { return SubSup(std::move(base), None(), std::move(sup)); }
// The numerator must come first, because FractionBox places children[0] above the bar and
// children[1] below it.
FormulaNode Frac(FormulaNode num, FormulaNode den) {
  return {Kind::Fraction, {}, false, {std::move(num), std::move(den)}};
}
// The lower limit comes first, matching SumBox, which draws children[0] under the sigma and
// children[1] over it.
FormulaNode Sum(FormulaNode lower, FormulaNode upper) {
  return {Kind::Sum, {}, false, {std::move(lower), std::move(upper)}};
}
FormulaNode Bar(FormulaNode part) { return {Kind::Bar, {}, false, {std::move(part)}}; }
FormulaNode Hat(FormulaNode part) { return {Kind::Hat, {}, false, {std::move(part)}}; }
FormulaNode Parens(FormulaNode part) { return {Kind::Parens, {}, false, {std::move(part)}}; }

// These operators carry their own spaces on both sides. RowBox butts parts edge to edge and adds
// no spacing of its own.
const QString kMinus = QStringLiteral(" \u2212 ");
const QString kPlus = QStringLiteral(" + ");
const QString kEquals = QStringLiteral(" = ");

// n − 1, t + k and the like, as a subscript.
FormulaNode Index(const QString& var, const QString& op, FormulaNode right) {
  return Row({Var(var), Text(op), std::move(right)});
}

// (x_t − x̄), with the index of x given.
FormulaNode Deviation(FormulaNode index) {
  return Parens(Row({Sub(Var(QStringLiteral("x")), std::move(index)), Text(kMinus), Bar(Var(QStringLiteral("x")))}));
}

// This builds a new tree on each call, because a FormulaNode owns its children by value and
// Pearson needs three separate copies of the same sum.
FormulaNode SumOverT() {
  return Sum(Row({Var(QStringLiteral("t")), Text(QStringLiteral("\u2009=\u20091"))}), Index(QStringLiteral("n"), QStringLiteral("\u2212"), Var(QStringLiteral("k"))));
}

// CUSUM_n = CUSUM_(n−1) + (x_n − x̄). The name is upright Text, while the indices and x are italic
// variables.
FormulaNode Cusum() {
  const QString cusum = QStringLiteral("CUSUM");
  return Row({
      Sub(Text(cusum), Var(QStringLiteral("n"))),
      Text(kEquals),
      Sub(Text(cusum), Index(QStringLiteral("n"), QStringLiteral("\u2212"), Text(QStringLiteral("1")))),
      Text(kPlus),
      Parens(Row({Sub(Var(QStringLiteral("x")), Var(QStringLiteral("n"))), Text(kMinus), Bar(Var(QStringLiteral("x")))})),
  });
}

FormulaNode Pearson() {
  // The lambdas return fresh nodes on every call, because Deviation takes its index by value and
  // moves it into the tree; a single node could not be placed twice.
  const auto t = [] { return Var(QStringLiteral("t")); };
  const auto tk = [] { return Index(QStringLiteral("t"), QStringLiteral("+"), Var(QStringLiteral("k"))); };
  // Σ (x_t − x̄)(x_t+k − x̄), squared, over the two sums of squared deviations.
  FormulaNode numerator = Sup(Parens(Row({SumOverT(), Deviation(t()), Deviation(tk())})), Text(QStringLiteral("2")));
  // Both sums sit side by side in one Row, separated by a centred dot, so the denominator of the
  // fraction stays a single line.
  FormulaNode denominator = Row({
      SumOverT(),
      Sup(Deviation(t()), Text(QStringLiteral("2"))),
      Text(QStringLiteral(" \u00B7 ")),
      SumOverT(),
      Sup(Deviation(tk()), Text(QStringLiteral("2"))),
  });
  // R carries both a subscript k and a superscript 2, so ScriptsBox's rule for the gap between the
  // two scripts applies here.
  return Row({SubSup(Var(QStringLiteral("R")), Var(QStringLiteral("k")), Text(QStringLiteral("2"))), Text(kEquals),
              Frac(std::move(numerator), std::move(denominator))});
}

FormulaNode Model() {
  // term(i) yields A_i X_(n−i). Three terms are written out, then an ellipsis, then the noise term
  // N(0, σ²_noise), where σ has both a subscript and a superscript.
  const auto term = [](int i) {
    const QString n = QString::number(i);
    return Row({Sub(Var(QStringLiteral("A")), Text(n)),
                Sub(Var(QStringLiteral("X")), Index(QStringLiteral("n"), QStringLiteral("\u2212"), Text(n)))});
  };
  return Row({
      Sub(Hat(Var(QStringLiteral("X"))), Var(QStringLiteral("n"))),
      Text(kEquals),
      term(1),
      Text(kPlus),
      term(2),
      Text(kPlus),
      term(3),
      Text(QStringLiteral(" + \u2026 + ")),
      Var(QStringLiteral("N")),
      Parens(Row({Text(QStringLiteral("0, ")),
                  SubSup(Var(QStringLiteral("\u03C3")), Text(QStringLiteral("noise")), Text(QStringLiteral("2")))})),
  });
}

// ---------------------------------------------------------------------------------
// Layout

// Scripts shrink once and then once more, no further.
constexpr double kLevelScale[] = {1.0, 0.7, 0.55};

// One recursive pass both measures and paints. Box returns a box's extent and, only while
// m_painter is non-null, also draws the box with its baseline starting at (x, baseline). A box
// whose children must be placed by their size first calls Measure, which runs the same code with
// painting off, and then calls Box again at the final position. Level 0 is the main line, and
// deeper levels stop at 2.
class Layout {
 public:
  Layout(const QFont& font, QPainter* painter) : m_font(font), m_painter(painter) {
    // A font sized in pixels reports no positive point size; it falls back to 12 points so that
    // every scaled size stays positive.
    m_size = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
  }

  // Each Kind has its own case. The trailing empty extent is reached only for a value outside the
  // enum.
  FormulaExtent Box(const FormulaNode& node, int level, double x, double baseline) {
    switch (node.kind) {
      case Kind::Text: return TextBox(node, level, x, baseline);
      case Kind::Row: return RowBox(node, level, x, baseline);
      case Kind::Scripts: return ScriptsBox(node, level, x, baseline);
      case Kind::Fraction: return FractionBox(node, level, x, baseline);
      case Kind::Sum: return SumBox(node, level, x, baseline);
      case Kind::Bar: return BarBox(node, level, x, baseline);
      case Kind::Hat: return HatBox(node, level, x, baseline);
      case Kind::Parens: return ParensBox(node, level, x, baseline);
    }
    return {};
  }

 private:
  // The size is the base size × kLevelScale[level] × scale. For example, 12 pt at level 1 gives
  // 8.4 pt, and the sigma at level 0 with scale 1.45 gives 17.4 pt. Levels above 2 use the 0.55
  // factor.
  QFont FontAt(int level, bool italic, double scale = 1.0) const {
    QFont f = m_font;
    f.setPointSizeF(m_size * kLevelScale[std::min(level, 2)] * scale);
    f.setItalic(italic);
    return f;
  }
  // The height of the font's em at a level, in pixels.
  double Em(int level) const { return QFontMetricsF(FontAt(level, false)).height() * 0.85; }
  // The height of the fraction bar above the baseline: the middle of a lower-case letter.
  double Axis(int level) const { return QFontMetricsF(FontAt(level, false)).xHeight() * 0.5; }
  // Thickness of fraction bars, mean bars and the hat stroke: 5.5 % of the em, but never under one
  // pixel. For example, an em of 14 px gives 0.77, which is raised to 1.
  double Rule(int level) const { return std::max(1.0, Em(level) * 0.055); }
  // The slant of an italic letter: marks above and superscripts move right by this much.
  double Slant(const FormulaNode& node, int level) const {
    return node.kind == Kind::Text && node.italic ? Em(level) * 0.1 : 0.0;
  }
  // Each script goes one level smaller, but only down to level 2, so a subscript inside a
  // subscript keeps the 0.55 size.
  static int Smaller(int level) { return std::min(level + 1, 2); }
  bool Painting() const { return m_painter != nullptr; }

  // Ascent and descent come from the tight ink bounds rather than from the font's ascent. This
  // lets a bar or hat sit close above a short letter such as x. The width still uses the advance,
  // so neighbouring text keeps its normal spacing.
  FormulaExtent TextBox(const FormulaNode& node, int level, double x, double baseline) {
    const QFont font = FontAt(level, node.italic);
    const QFontMetricsF fm(font);
    const QRectF ink = fm.tightBoundingRect(node.text);
    // The tight rectangle's top is negative above the baseline. Clamping both values at zero keeps
    // a glyph lying wholly on one side of the baseline from giving a negative extent.
    FormulaExtent e{fm.horizontalAdvance(node.text), std::max(0.0, -ink.top()), std::max(0.0, ink.bottom())};
    // Blanks alone still take the height of a digit, so that rows of operators keep a line.
    if (node.text.trimmed().isEmpty()) e.ascent = fm.capHeight();
    if (Painting()) {
      m_painter->setFont(font);
      m_painter->drawText(QPointF(x, baseline), node.text);
    }
    return e;
  }

  // Each part is laid out at the running width, so with a painter the parts are drawn left to
  // right. The row's ascent and descent are the largest of its parts. An empty Row yields a zero
  // extent.
  FormulaExtent RowBox(const FormulaNode& node, int level, double x, double baseline) {
    FormulaExtent e;
    for (const FormulaNode& part : node.children) {
      const FormulaExtent p = Box(part, level, x + e.width, baseline);
      e.width += p.width;
      e.ascent = std::max(e.ascent, p.ascent);
      e.descent = std::max(e.descent, p.descent);
    }
    return e;
  }

  // Measures a part without painting it.
  FormulaExtent Measure(const FormulaNode& node, int level) {
    // The painter is restored afterwards, so a caller that is painting goes on painting. The
    // origin passed is 0,0 because only the sizes are used.
    QPainter* painter = m_painter;
    m_painter = nullptr;
    const FormulaExtent e = Box(node, level, 0, 0);
    m_painter = painter;
    return e;
  }

  static bool IsEmpty(const FormulaNode& node) { return node.kind == Kind::Row && node.children.empty(); }

  // The base is painted in place at once. Both scripts are only measured first, because their
  // positions depend on their own sizes and on the base. They are then painted from `start`,
  // raised and dropped.
  FormulaExtent ScriptsBox(const FormulaNode& node, int level, double x, double baseline) {
    const FormulaNode& base = node.children[0];
    const FormulaNode& sub = node.children[1];
    const FormulaNode& sup = node.children[2];
    const int small = Smaller(level);
    const double em = Em(level);
    const FormulaExtent b = Box(base, level, x, baseline);
    const FormulaExtent lo = Measure(sub, small);
    const FormulaExtent hi = Measure(sup, small);
    // The superscript baseline rises at least 0.42 em, or enough that half its ascent overhangs
    // the base. For example, with an em of 14, a base ascent of 10 and a superscript ascent of 6,
    // raise = max(5.88, 10 − 3) = 7.
    double raise = std::max(0.42 * em, b.ascent - 0.5 * hi.ascent);
    // The subscript drops at least 0.2 em, further below a base with descenders or a tall
    // subscript. For example, with an em of 14, a base descent of 0 and a subscript ascent of 6,
    // drop = max(2.8, 2.1 − 1.4) = 2.8.
    double drop = std::max(0.2 * em, b.descent + 0.35 * lo.ascent - 0.1 * em);
    if (!IsEmpty(sub) && !IsEmpty(sup)) {
      // Keep a gap between the two scripts.
      const double gap = (raise - hi.descent) - (lo.ascent - drop);
      if (gap < 0.12 * em) raise += 0.12 * em - gap;
    }
    const double start = x + b.width + 0.04 * em;
    if (Painting()) {
      if (!IsEmpty(sub)) Box(sub, small, start, baseline + drop);
      // The superscript moves right by the italic slant so that it clears the top of an italic
      // base, while the subscript stays flush under it.
      if (!IsEmpty(sup)) Box(sup, small, start + Slant(base, level), baseline - raise);
    }
    FormulaExtent e = b;
    // The width runs to the end of whichever script reaches furthest, the superscript counting its
    // slant. A missing script counts as zero width.
    e.width = start - x + std::max(IsEmpty(sub) ? 0.0 : lo.width, IsEmpty(sup) ? 0.0 : hi.width + Slant(base, level));
    if (!IsEmpty(sup)) e.ascent = std::max(e.ascent, raise + hi.ascent);
    if (!IsEmpty(sub)) e.descent = std::max(e.descent, drop + lo.descent);
    return e;
  }

  // The bar is centred on the axis. The numerator's lowest ink sits gap + half the rule above the
  // bar, and the denominator's highest ink sits the same distance below it. Both are centred in a
  // width made of the wider part plus `side` on each end.
  FormulaExtent FractionBox(const FormulaNode& node, int level, double x, double baseline) {
    const double em = Em(level);
    const FormulaExtent num = Measure(node.children[0], level);
    const FormulaExtent den = Measure(node.children[1], level);
    const double rule = Rule(level);
    const double axis = Axis(level);
    const double gap = 0.22 * em;
    const double side = 0.15 * em;
    const double width = std::max(num.width, den.width) + 2 * side;
    // For example, with baseline 100, axis 3, rule 1, gap 3 and a numerator descent of 0, the
    // numerator baseline is 100 − 3 − 0.5 − 3 − 0 = 93.5.
    const double numBaseline = baseline - axis - rule / 2 - gap - num.descent;
    const double denBaseline = baseline - axis + rule / 2 + gap + den.ascent;
    if (Painting()) {
      Box(node.children[0], level, x + (width - num.width) / 2, numBaseline);
      Box(node.children[1], level, x + (width - den.width) / 2, denBaseline);
      // The bar is inset by side/2 at each end, so it overhangs the wider part by side/2 on each
      // side. It takes the pen colour so that it matches the text.
      m_painter->fillRect(QRectF(x + side / 2, baseline - axis - rule / 2, width - side, rule), m_painter->pen().color());
    }
    return {width, baseline - numBaseline + num.ascent, denBaseline - baseline + den.descent};
  }

  FormulaExtent SumBox(const FormulaNode& node, int level, double x, double baseline) {
    const double em = Em(level);
    const int small = Smaller(level);
    const FormulaExtent lo = Measure(node.children[0], small);
    const FormulaExtent hi = Measure(node.children[1], small);
    // The sigma is drawn in a font 1.45 times the level's size, and its limits are drawn one level
    // smaller.
    const QFont sigmaFont = FontAt(level, false, 1.45);
    const QString sigma = QStringLiteral("\u2211");
    const QFontMetricsF fm(sigmaFont);
    const QRectF ink = fm.tightBoundingRect(sigma);
    // The sigma is centred on the fraction axis, like the bar of a fraction.
    const double sigmaBaseline = baseline - Axis(level) - (ink.top() + ink.bottom()) / 2;
    const double sigmaTop = sigmaBaseline + ink.top();
    const double sigmaBottom = sigmaBaseline + ink.bottom();
    const double gap = 0.12 * em;
    // Every element is centred in the widest of the sigma's ink and the two limits.
    const double width = std::max({ink.width(), lo.width, hi.width});
    const double hiBaseline = sigmaTop - gap - hi.descent;
    const double loBaseline = sigmaBottom + gap + lo.ascent;
    if (Painting()) {
      m_painter->setFont(sigmaFont);
      // Subtracting ink.left positions the inked glyph rather than its pen origin, which may lie
      // to either side of the ink.
      m_painter->drawText(QPointF(x + (width - ink.width()) / 2 - ink.left(), sigmaBaseline), sigma);
      Box(node.children[0], small, x + (width - lo.width) / 2, loBaseline);
      Box(node.children[1], small, x + (width - hi.width) / 2, hiBaseline);
    }
    // A thin space after the sigma before what it sums.
    return {width + 0.15 * em, baseline - hiBaseline + hi.ascent, loBaseline - baseline + lo.descent};
  }

  // The part is painted first. The bar then goes 0.12 em above its ink, and the box's ascent grows
  // to the top of the bar. The bar moves right by the part's slant and is shortened by 0.05 em at
  // the left, so it follows an italic letter.
  FormulaExtent BarBox(const FormulaNode& node, int level, double x, double baseline) {
    const FormulaNode& part = node.children[0];
    const FormulaExtent p = Box(part, level, x, baseline);
    const double em = Em(level);
    const double rule = Rule(level);
    const double top = baseline - p.ascent - 0.12 * em - rule;
    if (Painting()) {
      const double slant = Slant(part, level);
      m_painter->fillRect(QRectF(x + 0.05 * em + slant, top, p.width - 0.05 * em, rule), m_painter->pen().color());
    }
    return {p.width, baseline - top, p.descent};
  }

  // The hat is a caret drawn as a three-point polyline. Its half-width is capped at 35 % of the
  // part's width and at 0.3 em, so a narrow letter gets a narrow hat. The returned ascent includes
  // the stroke's thickness.
  FormulaExtent HatBox(const FormulaNode& node, int level, double x, double baseline) {
    const FormulaNode& part = node.children[0];
    const FormulaExtent p = Box(part, level, x, baseline);
    const double em = Em(level);
    const double height = 0.2 * em;
    const double bottom = baseline - p.ascent - 0.1 * em;
    if (Painting()) {
      const double middle = x + p.width / 2 + Slant(part, level);
      const double half = std::min(p.width * 0.35, 0.3 * em);
      QPen pen = m_painter->pen();
      pen.setWidthF(Rule(level));
      pen.setJoinStyle(Qt::MiterJoin);
      // Saving and restoring keeps the wider pen, the mitre joins and antialiasing from carrying
      // over into later text and bars.
      m_painter->save();
      m_painter->setPen(pen);
      m_painter->setRenderHint(QPainter::Antialiasing, true);
      const QPointF points[] = {{middle - half, bottom}, {middle, bottom - height}, {middle + half, bottom}};
      m_painter->drawPolyline(points, 3);
      m_painter->restore();
    }
    return {p.width, baseline - bottom + height + Rule(level), p.descent};
  }

  FormulaExtent ParensBox(const FormulaNode& node, int level, double x, double baseline) {
    const FormulaExtent inner = Measure(node.children[0], level);
    const QFont font = FontAt(level, false);
    const QFontMetricsF fm(font);
    const QRectF glyph = fm.tightBoundingRect(QStringLiteral("("));
    // If the content's ink fits within the ink of the font's own parenthesis, the glyphs are used.
    // Otherwise the parentheses are drawn to cover the content.
    if (inner.ascent <= -glyph.top() && inner.descent <= glyph.bottom()) {
      // Text-sized content: the font's own parentheses.
      const double open = fm.horizontalAdvance(QStringLiteral("("));
      const double close = fm.horizontalAdvance(QStringLiteral(")"));
      if (Painting()) {
        m_painter->setFont(font);
        m_painter->drawText(QPointF(x, baseline), QStringLiteral("("));
        Box(node.children[0], level, x + open, baseline);
        // The font is set again because painting the content may have left the painter in a script
        // size or in italics.
        m_painter->setFont(font);
        m_painter->drawText(QPointF(x + open + inner.width, baseline), QStringLiteral(")"));
      }
      return {open + inner.width + close, std::max(inner.ascent, -glyph.top()), std::max(inner.descent, glyph.bottom())};
    }
    // Taller content: parentheses drawn to its height, as crescents thickest in the middle.
    const double em = Em(level);
    const double pad = 0.1 * em;
    const double top = baseline - inner.ascent - pad;
    const double bottom = baseline + inner.descent + pad;
    // The crescents grow wider with their height: 0.25 em plus 5 % of the full height.
    const double width = 0.25 * em + 0.05 * (bottom - top);
    const double thick = std::max(1.5, 0.11 * em);
    const double space = 0.15 * em;
    if (Painting()) {
      // A crescent from its tips at `edge` to its outermost point at `extreme`.
      const auto crescent = [&](double edge, double extreme) {
        const double middle = (top + bottom) / 2;
        const double inward = extreme < edge ? thick : -thick;
        QPainterPath path;
        path.moveTo(edge, top);
        // A quadratic curve's midpoint lies halfway between its chord's midpoint and its control
        // point, so the control point 2·extreme − edge makes the outer curve reach exactly
        // `extreme`. The return curve stops `thick` short of it, giving zero width at the tips and
        // `thick` in the middle.
        path.quadTo(2 * extreme - edge, middle, edge, bottom);
        path.quadTo(2 * (extreme + inward) - edge, middle, edge, top);
        m_painter->fillPath(path, m_painter->pen().color());
      };
      m_painter->save();
      m_painter->setRenderHint(QPainter::Antialiasing, true);
      // The closing crescent's tips start after the opening crescent, the content and a `space` on
      // each side of the content.
      const double right = x + width + space + inner.width + space;
      crescent(x + width, x);
      crescent(right, right + width);
      m_painter->restore();
      // The content is painted after the restore, so it uses the caller's render hints rather than
      // the antialiasing set for the crescents.
      Box(node.children[0], level, x + width + space, baseline);
    }
    return {2 * width + 2 * space + inner.width, baseline - top, bottom - baseline};
  }

  QFont m_font;
  QPainter* m_painter;
  double m_size = 12;
};

// Blank pixels kept on each side of the formula by sizeHint.
constexpr int kMargin = 2;

}  // namespace

// A fresh tree is built on each call. A value outside the enum yields an empty Row, which lays out
// with zero size.
FormulaNode HelpFormulaNode(HelpFormula formula) {
  switch (formula) {
    case HelpFormula::Cusum: return Cusum();
    case HelpFormula::Pearson: return Pearson();
    case HelpFormula::Model: return Model();
  }
  return None();
}

// Layout always starts at level 0. With the default null painter this only measures.
FormulaExtent LayOutFormula(const FormulaNode& node, const QFont& font, QPainter* painter, double x, double baseline) {
  Layout layout(font, painter);
  return layout.Box(node, 0, x, baseline);
}

// The tree is built once and kept. The fixed vertical policy makes the row exactly as tall as
// sizeHint.
FormulaPicture::FormulaPicture(HelpFormula formula, QWidget* parent)
    : QWidget(parent), m_node(HelpFormulaNode(formula)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The serif families are tried in the order listed, and the style hint covers a desktop that has
// none of them.
QFont FormulaPicture::FormulaFont() const {
  QFont f = font();
  f.setFamilies(QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
  f.setStyleHint(QFont::Serif);
  // A touch larger than the text around it, as a displayed formula is.
  f.setPointSizeF((font().pointSizeF() > 0 ? font().pointSizeF() : 9.0) * 1.25);
  return f;
}

// The formula is measured without a painter. Rounding up keeps the last fraction of a pixel from
// being clipped, and the margin is added on both sides.
QSize FormulaPicture::sizeHint() const {
  const FormulaExtent e = LayOutFormula(m_node, FormulaFont());
  return {static_cast<int>(std::ceil(e.width)) + 2 * kMargin,
          static_cast<int>(std::ceil(e.ascent + e.descent)) + 2 * kMargin};
}

void FormulaPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFont font = FormulaFont();
  const FormulaExtent e = LayOutFormula(m_node, font);
  // The formula is centred horizontally, but it never starts left of the widget's edge when the
  // widget is narrower than the formula.
  const double x = std::max(0.0, (width() - e.width) / 2);
  // This centres ink height vertically. For example, with a height of 40, an ascent of 20 and a
  // descent of 6, the baseline is (40 − 26)/2 + 20 = 27.
  const double baseline = (height() - (e.ascent + e.descent)) / 2 + e.ascent;
  // The layout runs a second time with the painter, because the centring above needed the measured
  // extent first.
  LayOutFormula(m_node, font, &painter, x, baseline);
}

}  // namespace kalvemir::ui
