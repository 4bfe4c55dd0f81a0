// Kalvemir - the ranking window "Ranking": every distribution's fit by ascending penalty,
// and the progress window of a ranking under way.
#pragma once

#include <QWidget>

#include "app/ranking_state.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kalvemir::ui {

// Shows the RankingState's rows and reports what the user does; keeps no rows of its own
// beyond the table it shows. Columns sort by a click on their heading; a double-click, Enter
// or Show on a row asks for that distribution's fit in the main window; a right-click
// offers Copy (every row with the headings, as tab-separated text).
class RankingWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RankingWindow(QWidget* parent);

  // Rebuilds the rows when a new ranking is shown (its ShowCount), and shows or hides the window.
  void Render(const RankingState& state);

  // The table as shown: the headings, then every row in its current order, each cell's
  // text as displayed, tab-separated, one line per row.
  QString CopyText() const;
  // Puts CopyText on the clipboard.
  void Copy();

  QTableWidget* Table() const { return m_table; }

 signals:
  void showRequested(kalvemir::DistributionId id);
  // Close, or the window manager's close: the window is hidden, its rows stay.
  void closeClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(const RankingState& state);
  void ShowCurrentRow();

  QLabel* m_status = nullptr;
  QTableWidget* m_table = nullptr;
  QPushButton* m_show = nullptr;
  QPushButton* m_close = nullptr;
  int m_shown = 0;  // the ShowCount of the rows in the table
  bool m_rendering = false;
};

// "RankingProgress": "Fitting 7 of 20: gamma", a progress bar and Cancel, shown while a
// ranking runs. It is not modal: Quit, History and Time Series stay in reach, as during a fit.
class RankingProgress : public QWidget {
  Q_OBJECT

 public:
  explicit RankingProgress(QWidget* parent);
  void Render(const RankingState& state);

 signals:
  void cancelClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* m_text = nullptr;
  QProgressBar* m_bar = nullptr;
  QPushButton* m_cancel = nullptr;
};

// Lines of cells joined by tabs and line breaks, as a spreadsheet pastes them into cells.
QString TabSeparated(const QList<QStringList>& rows);

}  // namespace kalvemir::ui
