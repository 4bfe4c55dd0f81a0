// Kalvemir - the distribution explorer window "StatisticsHelpExplore".
#pragma once

#include <QWidget>

namespace kalvemir::ui {

// Opened by the Explore button of the distribution help page; Close discards it, so the
// next Explore starts afresh.
class ExplorerWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ExplorerWindow(QWidget* parent);
};

}  // namespace kalvemir::ui
