// Kalvemir - the pop-up frames above the Bootstrap and EVA buttons, and the kernel
// bandwidth strips above the density and cumulative canvases.
#pragma once

#include <QFrame>

#include "app/extreme_values.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace kalvemir::ui {

// fraBootstrap: trials, confidence %, current trial and the Start button.
class BootstrapFrame : public QFrame {
  Q_OBJECT

 public:
  explicit BootstrapFrame(QWidget* parent);

  QLineEdit* Trials() const { return m_trials; }
  QLineEdit* Confidence() const { return m_confidence; }
  QLineEdit* CurrentTrial() const { return m_currentTrial; }
  QPushButton* Start() const { return m_start; }

 private:
  QLineEdit* m_trials;
  QLineEdit* m_confidence;
  QLineEdit* m_currentTrial;
  QPushButton* m_start;
};

// fraEVA: threshold exceedance on the left, period maxima or minima on the right. It
// shows the model's EVA controls; the main window forwards its clicks and edits.
class EvaFrame : public QFrame {
  Q_OBJECT

 public:
  explicit EvaFrame(QWidget* parent);

  // Shows the boxes' texts and the selected options of `eva`.
  void Render(const ExtremeValues& eva);

  QLineEdit* Limit() const { return m_limit; }
  QLineEdit* Events() const { return m_events; }
  QLineEdit* Period() const { return m_period; }
  QLineEdit* Periods() const { return m_periods; }
  QRadioButton* GreaterThan() const { return m_greaterThan; }
  QRadioButton* LessThan() const { return m_lessThan; }
  QRadioButton* Exceedances() const { return m_exceedances; }
  QRadioButton* Intervals() const { return m_intervals; }
  QRadioButton* PeriodMaxima() const { return m_periodMaxima; }
  QRadioButton* PeriodMinima() const { return m_periodMinima; }
  QPushButton* ExceedanceHighlight() const { return m_exceedanceHighlight; }
  QPushButton* PeriodHighlight() const { return m_periodHighlight; }
  QPushButton* UseExceedanceData() const { return m_useExceedanceData; }
  QPushButton* UsePeriodData() const { return m_usePeriodData; }

 private:
  QLineEdit* m_limit;
  QLineEdit* m_events;
  QLineEdit* m_period;
  QLineEdit* m_periods;
  QRadioButton* m_greaterThan;
  QRadioButton* m_lessThan;
  QRadioButton* m_exceedances;
  QRadioButton* m_intervals;
  QRadioButton* m_periodMaxima;
  QRadioButton* m_periodMinima;
  QPushButton* m_exceedanceHighlight;
  QPushButton* m_periodHighlight;
  QPushButton* m_useExceedanceData;
  QPushButton* m_usePeriodData;
};

// fraBandwidth / fraCumulativeBandwidth: the caption "kernel bandwidth", a slider
// (0 to 100, at 33 until a kernel chart sets it) and a read-only box for the bandwidth.
class BandwidthStrip : public QFrame {
  Q_OBJECT

 public:
  // `stem` is "Bandwidth" or "CumulativeBandwidth": it names fra<stem>, hsb<stem>, txt<stem>.
  BandwidthStrip(const QString& stem, int rowHeight, QWidget* parent);

  QSlider* Slider() const { return m_slider; }
  QLineEdit* Box() const { return m_box; }

 private:
  QSlider* m_slider;
  QLineEdit* m_box;
};

}  // namespace kalvemir::ui
