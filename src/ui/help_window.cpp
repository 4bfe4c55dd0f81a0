// Kalvemir - a help window: a page of text with a Close button.
#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/colours.h"
#include "ui/formula_picture.h"

namespace kalvemir::ui {
namespace {

// Indexed by the HelpPage value in HelpInfo, so the rows must stay in the enum's order,
// Introduction first. The fields are, in order, the menu item name, the menu caption, the window's
// object name, the window title and the Close button's tooltip.
constexpr HelpPageInfo kPages[kHelpPageCount] = {
    {"HelpIntroduction", "Introduction", "StatisticsHelpIntroduction", "Help: Introduction", "Exits Help"},
    {"Charts", "Charts", "StatisticsHelpCharts", "Help: Charts", "Exit Help"},
    {"HelpBootstrap", "Bootstrap", "StatisticsHelpBootstrap", "Help: Bootstrap", "Exit Help"},
    {"HelpFunction", "Function and Penalty", "StatisticsHelpFunction", "Help: Function and Penalty", "Exits Help"},
    {"HelpDistribution", "Distribution", "StatisticsHelpDistribution", "Help: Distribution", "Exit Help"},
    {"HelpEVA", "EVA", "StatisticsHelpEVA", "Help: Extreme Value Analysis", "Exits Help"},
    {"HelpTimeSeries", "Time Series", "StatisticsHelpTimeSeries", "Help: Time Series", "Exits Help"},
};

constexpr int kMargin = 12;
constexpr int kParagraphGap = 6;
// The column layout adds its own kParagraphGap as well, so a heading that follows other blocks
// sits 6 + 6 = 12 pixels below them.
constexpr int kHeadingGap = 6;  // more space above a heading than between paragraphs
constexpr int kPointIndent = 24;

// Plain text, so any markup-like characters in the page text show as written. A Point is shifted
// right by an inner left margin rather than by the layout. Every kind other than Heading and Point
// is styled as a paragraph.
QLabel* MakeText(const HelpBlock& block, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(block.text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  switch (block.kind) {
    case HelpBlock::Kind::Heading: {
      label->setObjectName(QStringLiteral("lblHeading"));
      QFont font = label->font();
      font.setUnderline(true);
      label->setFont(font);
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, kHelpHeading);
      label->setPalette(palette);
      break;
    }
    case HelpBlock::Kind::Point:
      label->setObjectName(QStringLiteral("lblPoint"));
      label->setContentsMargins(kPointIndent, 0, 0, 0);
      break;
    default:
      label->setObjectName(QStringLiteral("lblParagraph"));
      break;
  }
  return label;
}

}  // namespace

// No bounds check: page must be one of the seven enum values.
const HelpPageInfo& HelpInfo(HelpPage page) { return kPages[static_cast<int>(page)]; }

HelpWindow::HelpWindow(HelpPage page, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_page(page) {
  const HelpPageInfo& info = HelpInfo(page);
  setObjectName(QString::fromLatin1(info.WindowName));
  setWindowTitle(QString::fromUtf8(info.Caption));
  // Closing deletes the window, so its column and scroll area last only for one showing of the
  // page.
  setAttribute(Qt::WA_DeleteOnClose);
  SetBackground(this, kBackground);

  // The paragraphs, top to bottom.
  m_column = new QWidget;
  m_column->setObjectName(QStringLiteral("HelpText"));
  auto* column = new QVBoxLayout(m_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kParagraphGap);
  // Keeps the extra heading gap off the top of the column when a page opens with a heading.
  bool first = true;
  for (const HelpBlock& block : HelpBlocks(page)) {
    if (block.kind == HelpBlock::Kind::Heading && !first) column->addSpacing(kHeadingGap);
    if (block.kind == HelpBlock::Kind::Formula) {
      auto* formula = new FormulaPicture(block.formula, m_column);
      formula->setObjectName(QStringLiteral("picFormula"));
      column->addWidget(formula);
    } else {
      column->addWidget(MakeText(block, m_column));
    }
    first = false;
  }
  // The scroll area stretches the column to its viewport, so the stretch keeps the blocks packed
  // at the top when the text is shorter than the window.
  column->addStretch();

  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  // Labels word-wrap to the viewport width instead, so only the height ever scrolls.
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(true);
  m_scroll->setWidget(m_column);
  SetBackground(m_scroll->viewport(), kBackground);
  SetBackground(m_column, kBackground);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (page == HelpPage::Distribution) {
    auto* explore = new QPushButton(tr("Explore"), this);
    explore->setObjectName(QStringLiteral("cmdExplore"));
    explore->setToolTip(tr("Explore different distributions"));
    // Emits before closing, so the request goes out while the window still exists.
    connect(explore, &QPushButton::clicked, this, [this] {
      emit exploreRequested();
      close();
    });
    buttons->addWidget(explore);
  }
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setToolTip(QString::fromUtf8(info.CloseTooltip));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(close);
  // Close is the page's cancel button: Escape closes it too.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  layout->addWidget(m_scroll, 1);
  layout->addLayout(buttons);
  // Called only once the layout is complete, because it reads the margins, the spacing and the
  // button row as layout item 1.
  FitHeight();
}

// Fits the window to the column's wrapped text at the fixed width, never below the designed height
// and, when the screen is known, no taller than its available height less 60. For example, with
// 648 - 24 = 624 pixels for text, a page needing 900 pixels on a screen with 800 available gets
// min(900, max(488, 740)) = 740, and its text scrolls.
void HelpWindow::FitHeight() {
  const QMargins margins = layout()->contentsMargins();
  const int textWidth = kHelpWidth - margins.left() - margins.right();
  const int textHeight = m_column->layout()->totalHeightForWidth(textWidth);
  const int buttonHeight = layout()->itemAt(1)->sizeHint().height();
  const int needed = margins.top() + textHeight + layout()->spacing() + buttonHeight + margins.bottom();
  int height = std::max(kHelpHeight, needed);
  if (const QScreen* s = screen()) height = std::min(height, std::max(kHelpHeight, s->availableGeometry().height() - 60));
  setFixedSize(kHelpWidth, height);
}

}  // namespace kalvemir::ui
