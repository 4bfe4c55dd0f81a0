// Kalvemir - the distribution explorer window "StatisticsHelpExplore".
#include "ui/explorer_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/colours.h"
#include "ui/help_window.h"

namespace kalvemir::ui {

ExplorerWindow::ExplorerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("StatisticsHelpExplore"));
  setWindowTitle(tr("Help: Explore"));
  setAttribute(Qt::WA_DeleteOnClose);
  SetBackground(this, kBackground);

  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setToolTip(tr("Exit Help"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addLayout(buttons);
  setFixedSize(kHelpWidth, kHelpHeight);
}

}  // namespace kalvemir::ui
