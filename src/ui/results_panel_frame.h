// Kalvemir - the results panel: calculated, confidence and fitted columns.
#pragma once

#include <QFrame>
#include <array>

#include "app/results_panel.h"

class QLabel;
class QLineEdit;

namespace kalvemir::ui {

// Size of the panel's parts, from the window font.
struct PanelMetrics {
  int RowHeight = 20;   // a box
  int RowPitch = 22;    // top of one row to the next
  int LabelWidth = 80;  // the row label column
  int BoxWidth = 70;    // each of the three value columns
  int Gap = 4;          // between columns
};

// fraResults: a borderless frame of display boxes named by ResultBoxName, the four
// lower boxes (txtSampleSize, txtIterations, txtPenalty, txtProbabilityCorrect) and the
// parameter labels and boxes lblParameter1..4 / txtParameter1..4.
class ResultsPanelFrame : public QFrame {
  Q_OBJECT

 public:
  ResultsPanelFrame(const PanelMetrics& metrics, QWidget* parent);

  // Text and colour of every box, the parameter captions and which parameters show.
  void Render(const ResultsPanel& panel);

  // What the panel shows, as cells of a sheet: the column headings, a line per statistic
  // (label, calculated, confidence, fitted), a line per shown parameter (its symbol as
  // shown, its value under "fitted"), then sample size, iterations, penalty and
  // reliability under "calculated". An empty box is an empty cell.
  QList<QStringList> Cells() const;

 private:
  std::array<std::array<QLineEdit*, kStatisticRowCount>, 3> m_cells{};
  std::array<QLabel*, 3> m_headings{};
  std::array<QLabel*, kStatisticRowCount> m_rowLabels{};
  std::array<QLabel*, 4> m_lowerLabels{};
  QLineEdit* m_sampleSize = nullptr;
  QLineEdit* m_iterations = nullptr;
  QLineEdit* m_penalty = nullptr;
  QLineEdit* m_reliability = nullptr;
  std::array<QLabel*, 4> m_parameterLabels{};
  std::array<QLineEdit*, 4> m_parameterBoxes{};
};

}  // namespace kalvemir::ui
