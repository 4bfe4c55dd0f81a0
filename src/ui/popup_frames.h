// Kalvemir - the pop-up frames above the Bootstrap and EVA buttons, and the kernel
// bandwidth strips above the density and cumulative canvases.
#pragma once

#include <QFrame>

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

// fraEVA: threshold exceedance on the left, period maxima or minima on the right.
class EvaFrame : public QFrame {
  Q_OBJECT

 public:
  explicit EvaFrame(QWidget* parent);

  QLineEdit* Limit() const { return m_limit; }
  QLineEdit* Period() const { return m_period; }
  QPushButton* UseExceedanceData() const { return m_useExceedanceData; }
  QPushButton* UsePeriodData() const { return m_usePeriodData; }

 private:
  QLineEdit* m_limit;
  QLineEdit* m_period;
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
