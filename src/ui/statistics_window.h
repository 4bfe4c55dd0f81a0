// Kalvemir - the main window "Statistics": grid, results panel, chart area, buttons,
// menus and the two pop-up frames. It shows the Workbench and sends every user action
// to a Workbench command.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "app/chart_area.h"
#include "app/command_state.h"
#include "app/time_series_state.h"
#include "ui/help_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kalvemir {
class Host;
struct Workbench;
}  // namespace kalvemir

namespace kalvemir::ui {

class BandwidthStrip;
class BootstrapFrame;
class CanvasWidget;
class DataGrid;
class DigitKeyFilter;
class EvaFrame;
class ExplorerWindow;
class HistoryWindow;
class TimeSeriesWindow;
class QtHost;
class RankingProgress;
class RankingWindow;
class ResultsPanelFrame;

class StatisticsWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Without a host the window talks to the desktop itself (message boxes, clipboard,
  // event loop); tests pass their own.
  explicit StatisticsWindow(Host* host = nullptr, QWidget* parent = nullptr);
  ~StatisticsWindow() override;

  Workbench& Model() { return *m_wb; }
  const Workbench& Model() const { return *m_wb; }

  // Shows the whole model: panel, grid, command states, frames, chart area.
  void Render();

  // Runs a command and then shows the model. A command may process events (a fit
  // once per iteration); a Quit confirmed meanwhile is carried out only once the
  // outermost command has returned, so nothing is torn down under a running computation.
  // A command that would change the data or the fit while a computation runs is
  // refused (kalvemir::RunCommand) and changes nothing.
  void RunCommand(CommandEffect effect, const std::function<void()>& command);
  // A command that changes neither the data nor the fit (CommandEffect::Shows).
  void RunCommand(const std::function<void()>& command);

  // Quit was confirmed while a command ran; the window closes when it returns.
  bool QuitPending() const { return m_quitPending; }

  // A chart leaves the program: as an image on the clipboard, or as a PNG or SVG file
  // chosen with a file dialog (tests choose the file with SetSaveFileChooser).
  void CopyChart(CanvasId canvas);
  void SaveChartAs(CanvasId canvas);
  // The same for a chart of the time-series window, with its axis captions and limits.
  void CopyTimeSeriesChart(TimeSeriesChartKind kind);
  void SaveTimeSeriesChartAs(TimeSeriesChartKind kind);
  // The same for the explorer's canvas (nothing when the explorer is not open).
  void CopyExplorerChart();
  void SaveExplorerChartAs();
  void SetSaveFileChooser(std::function<QString()> choose) { m_chooseSaveFile = std::move(choose); }

  // The results panel as tab-separated text, as Ctrl+C and "Copy results" put it on the
  // clipboard: a line naming the fit shown (distribution, function, penalty), the column
  // headings, the twelve statistics, the parameters, then sample size, iterations, penalty
  // and reliability; every cell the text its box shows, an empty box an empty cell.
  QString ResultsText() const;
  void CopyResults();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class QuitDecision { Cancelled, Deferred, Now };

  void BuildMenus();
  void BuildControls();
  void ConnectEvaFrame();
  QAction* AddItem(QMenu* menu, Command command, const QString& caption);
  QMenu* AddSubmenu(QWidget* parent, Command command, const QString& caption);
  QPushButton* AddButton(Command command, const QString& caption, const QString& tooltip);
  void ShowHelp(HelpPage page);
  void ShowExplorer();
  void ShowHistoryWindow();

  QuitDecision DecideQuit();
  void QuitClicked();
  void FinishQuit();
  void CloseOtherWindows();

  void RenderCommands();
  void RenderFrames();
  void RenderCharts();
  void PointerLeftCanvas();
  void RenderHistory();
  void DiscardHistoryWindow();
  void RenderTimeSeries();
  void DiscardTimeSeriesWindow();
  void RenderRanking();
  void DiscardRankingWindow();
  void CopyCanvas(const RecordingCanvas& canvas);
  void SaveChart(const RecordingCanvas& canvas, const QString& suggested_name);

  std::unique_ptr<QtHost> m_ownHost;
  std::unique_ptr<Workbench> m_wb;
  std::unique_ptr<DigitKeyFilter> m_digitFilter;

  std::array<QAction*, kCommandCount> m_actions{};  // menus (their menu action) and items
  std::array<QWidget*, kCommandCount> m_widgets{};  // buttons and frames
  std::array<QAction*, kDistributionCount> m_distributionItems{};

  QWidget* m_background = nullptr;
  DataGrid* m_grid = nullptr;
  ResultsPanelFrame* m_panel = nullptr;
  BootstrapFrame* m_bootstrapFrame = nullptr;
  EvaFrame* m_evaFrame = nullptr;
  BandwidthStrip* m_bandwidth = nullptr;
  BandwidthStrip* m_cumulativeBandwidth = nullptr;
  std::array<CanvasWidget*, kCanvasCount> m_canvases{};
  int m_periodFocusShown = 0;
  QLabel* m_pleaseWait = nullptr;
  QLabel* m_pointsAbove = nullptr;
  QLabel* m_pointsBelow = nullptr;
  QLineEdit* m_xAxis = nullptr;
  QLineEdit* m_yAxis = nullptr;
  QPushButton* m_evaButton = nullptr;
  QAction* m_pasteKeys = nullptr;  // Ctrl+V, enabled with Paste
  std::array<QPointer<HelpWindow>, kHelpPageCount> m_helpWindows{};
  QPointer<ExplorerWindow> m_explorer;
  // Exists exactly while the model's history does; shows it, never holds rows of its own.
  QPointer<HistoryWindow> m_history;
  // Exists exactly while the model's time-series window does.
  QPointer<TimeSeriesWindow> m_timeSeries;
  int m_timeSeriesShowCount = 0;  // the analyses that have shown it so far
  // Exist exactly while a ranking runs, and while the model's ranking does.
  QPointer<RankingProgress> m_rankingProgress;
  QPointer<RankingWindow> m_ranking;
  int m_rankingShowCount = 0;
  std::function<QString()> m_chooseSaveFile;

  bool m_rendering = false;
  int m_commandDepth = 0;
  bool m_quitPending = false;
  bool m_closing = false;
};

}  // namespace kalvemir::ui
