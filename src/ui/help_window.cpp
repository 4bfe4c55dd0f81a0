// Kalvemir - a help window: a page of text with a Close button.
#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/colours.h"

namespace kalvemir::ui {
namespace {

constexpr HelpPageInfo kPages[kHelpPageCount] = {
    {"HelpIntroduction", "Introduction", "StatisticsHelpIntroduction", "Help: Introduction", "Exits Help"},
    {"Charts", "Charts", "StatisticsHelpCharts", "Help: Charts", "Exit Help"},
    {"HelpBootstrap", "Bootstrap", "StatisticsHelpBootstrap", "Help: Bootstrap", "Exit Help"},
    {"HelpFunction", "Function and Penalty", "StatisticsHelpFunction", "Help: Function and Penalty", "Exits Help"},
    {"HelpDistribution", "Distribution", "StatisticsHelpDistribution", "Help: Distribution", "Exit Help"},
    {"HelpEVA", "EVA", "StatisticsHelpEVA", "Help: Extreme Value Analysis", "Exits Help"},
    {"HelpTimeSeries", "Time Series", "StatisticsHelpTimeSeries", "Help: Time Series", "Exits Help"},
};

}  // namespace

const HelpPageInfo& HelpInfo(HelpPage page) { return kPages[static_cast<int>(page)]; }

HelpWindow::HelpWindow(HelpPage page, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_page(page) {
  const HelpPageInfo& info = HelpInfo(page);
  setObjectName(QString::fromLatin1(info.WindowName));
  setWindowTitle(QString::fromUtf8(info.Caption));
  setAttribute(Qt::WA_DeleteOnClose);
  SetBackground(this, kBackground);

  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setToolTip(QString::fromUtf8(info.CloseTooltip));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Escape is the page's cancel key.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addLayout(buttons);
  setFixedSize(648, 488);
}

}  // namespace kalvemir::ui
