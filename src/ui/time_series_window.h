// Kalvemir - the time-series window "StatisticsTimeSeries": the model's coefficients,
// noise and explained share, and the trend, CUSUM, Pearson and model charts with their
// limit boxes and pointer readouts.
#pragma once

#include <QPointF>
#include <QWidget>
#include <array>

#include "app/time_series_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvemir::ui {

class CanvasWidget;

// Shows the TimeSeriesState and reports what the user does; it keeps nothing of its
// own. The main window owns it and discards it with the model's window.
class TimeSeriesWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TimeSeriesWindow(QWidget* parent);

  void Render(const TimeSeriesState& state);

  CanvasWidget* Canvas(TimeSeriesChartKind kind) const { return m_charts[Index(kind)].Canvas; }

 signals:
  void chartClicked(kalvemir::TimeSeriesChartKind kind);
  // Close was clicked, or the window manager closed the window: it is discarded.
  void closeClicked();
  void pointerMoved(kalvemir::TimeSeriesChartKind kind, QPointF twips);
  void pointerLeft(kalvemir::TimeSeriesChartKind kind);
  void pointerOverButton();
  void copyRequested(kalvemir::TimeSeriesChartKind kind);
  void saveRequested(kalvemir::TimeSeriesChartKind kind);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RowControls {
    QLabel* X = nullptr;      // lblX
    QLabel* Index = nullptr;  // lblIndex
    QLineEdit* Box = nullptr; // txtCoeff
  };
  struct ChartControls {
    CanvasWidget* Canvas = nullptr;
    std::array<QLineEdit*, 4> Limits{};  // horizontal lower, upper; vertical lower, upper
    QLineEdit* HorizontalReadout = nullptr;
    QLineEdit* VerticalReadout = nullptr;
  };

  static std::size_t Index(TimeSeriesChartKind kind) { return static_cast<std::size_t>(kind); }
  void BuildCoefficients(QWidget* column);
  void BuildChart(TimeSeriesChartKind kind, QWidget* parent, QPoint at);
  QPushButton* AddButton(const QString& name, std::string_view caption, std::string_view tooltip);
  void RenderChart(TimeSeriesChartKind kind, const TimeSeriesState& state);

  std::array<RowControls, kCoefficientRows> m_rows{};
  std::array<ChartControls, kTimeSeriesChartCount> m_charts{};
  QLineEdit* m_noise = nullptr;
  QLineEdit* m_explained = nullptr;
  std::array<QPushButton*, kTimeSeriesChartCount> m_chartButtons{};
  QPushButton* m_close = nullptr;
  int m_boxHeight = 20;
  bool m_rendering = false;
};

}  // namespace kalvemir::ui
