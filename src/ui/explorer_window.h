// Kalvemir - the distribution explorer window "StatisticsHelpExplore".
#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <array>

#include "explorer/explorer_state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace kalvemir {
class MessageSink;
}

namespace kalvemir::ui {

class CanvasWidget;

// A small filled circle (shpNormal, ...) beside each option button.
class IndicatorCircle : public QWidget {
  Q_OBJECT

 public:
  IndicatorCircle(const QString& name, QWidget* parent);
  QColor Fill() const { return m_fill; }
  void SetFill(const QColor& fill);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_fill;
};

// Opened by the Explore button of the distribution help page; Close discards it, so the
// next Explore starts afresh. It owns its model (ExplorerState), sends every user action
// to it and then shows it; the gamma function's messages go to `messages`.
class ExplorerWindow : public QWidget {
  Q_OBJECT

 public:
  ExplorerWindow(MessageSink* messages, QWidget* parent);

  const ExplorerState& Model() const { return m_state; }
  CanvasWidget* Canvas() const { return m_canvas; }

  // Shows the whole model.
  void Render();

 signals:
  // "Copy chart" and "Save chart as..." of the canvas's right-click menu.
  void copyRequested();
  void saveRequested();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct RowControls {
    QLabel* Label = nullptr;       // lblParameter(i)
    QScrollBar* Slider = nullptr;  // hsbParameter(i)
    QLineEdit* Box = nullptr;      // txtParameter(i)
  };

  // Runs an action on the model, then shows it.
  template <typename Action>
  void Act(Action action);
  void PointerOffCanvas();
  QPushButton* AddButton(const QString& name, const QString& caption, const QString& tooltip);

  MessageSink* m_messages;
  ExplorerState m_state;
  std::array<QRadioButton*, kDistributionCount> m_options{};      // by DistributionId
  std::array<IndicatorCircle*, kDistributionCount> m_indicators{};  // by DistributionId
  std::array<RowControls, kExplorerRows> m_rows{};
  CanvasWidget* m_canvas = nullptr;
  QLineEdit* m_xAxis = nullptr;
  QLineEdit* m_yAxis = nullptr;
  std::array<QLineEdit*, 4> m_keys{};  // txtMean, txtStdDev, txtSkewness, txtKurtosis
  QPushButton* m_keep = nullptr;
  QPushButton* m_refresh = nullptr;
  QPushButton* m_close = nullptr;
  bool m_rendering = false;
};

}  // namespace kalvemir::ui
