// Kalvemir - the history window "StatisticsHistory": the calculated row and up to 17
// stored fits side by side, with delete ticks and the Delete and Close buttons.
#pragma once

#include <QWidget>
#include <array>

#include "app/history.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kalvemir::ui {

// Shows the History model and reports what the user does; it keeps no rows of its own.
// The main window owns it and discards it when the model's history is discarded.
class HistoryWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryWindow(QWidget* parent);

  // Row 0, the occupied rows (texts, amber backgrounds, ticks), the Delete button's
  // enabled state and whether the window is shown.
  void Render(const History& history);

  // Every shown row as tab-separated text with the column headings (the delete ticks
  // left out): the calculated row, then the stored fits, each cell as displayed.
  QString CopyText() const;

 signals:
  // The delete box of row `row` (1..17) was clicked.
  void rowTicked(int row, bool ticked);
  void deleteClicked();
  // Close was clicked, or the window manager closed the window: it is hidden, rows stay.
  void closeClicked();
  // "Copy" was chosen on a right-click.
  void copyRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The controls of one table row; row 0 has only the name and the fitted boxes.
  struct RowControls {
    QLabel* Distribution = nullptr;
    QLabel* Function = nullptr;
    QLabel* PenaltyKind = nullptr;
    QLineEdit* Iterations = nullptr;
    QLineEdit* Penalty = nullptr;
    QLineEdit* Reliability = nullptr;
    std::array<QLineEdit*, kStatisticRowCount> Fitted{};
    QCheckBox* Delete = nullptr;
  };

  void BuildTable(QWidget* table);
  void RenderRow(int index, const HistoryRow* row);

  std::array<RowControls, kHistoryRows + 1> m_rows{};
  QStringList m_headings;  // the columns' headings, the name column's empty
  QScrollArea* m_scroll = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_close = nullptr;
  bool m_rendering = false;
};

}  // namespace kalvemir::ui
