// Kalvemir - the main window "Statistics".
#include "ui/statistics_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QShortcut>
#include <QSlider>
#include <algorithm>

#include "app/bootstrap_chart_commands.h"
#include "app/bootstrap_command.h"
#include "app/chart_commands.h"
#include "app/data_commands.h"
#include "app/eva_commands.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/fitted_distribution.h"
#include "fit/fit_settings.h"
#include "app/frame_commands.h"
#include "app/history_edit.h"
#include "app/rank_command.h"
#include "app/time_series_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "charts/pointer_readout.h"
#include "charts/time_series_drawing.h"
#include "distributions/catalogue.h"
#include "painting/chart_painter.h"
#include "ui/canvas_widget.h"
#include "ui/colours.h"
#include "ui/display_box.h"
#include "ui/data_grid.h"
#include "ui/digit_key_filter.h"
#include "ui/explorer_window.h"
#include "ui/history_window.h"
#include "ui/mnemonics.h"
#include "ui/popup_frames.h"
#include "ui/qt_host.h"
#include "ui/ranking_window.h"
#include "ui/results_panel_frame.h"
#include "ui/time_series_window.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

// Builds the object name shared by a command's action, submenu or button. The command name arrives
// as a string_view, so its size is passed explicitly rather than relying on a terminating null.
QString Name(Command command) {
  const std::string_view name = CommandName(command);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Returns the host passed in when there is one. Otherwise it creates a QtHost, stores it in own so
// the window keeps it alive, and hands it the render callback. The returned reference is only
// valid while whichever of the two it came from still exists.
Host& ChooseHost(Host* injected, std::unique_ptr<QtHost>& own, QWidget* window,
                 std::function<void()> render) {
  if (injected != nullptr) return *injected;
  own = std::make_unique<QtHost>(window, std::move(render));
  return *own;
}

// Window geometry, in logical pixels. The chart canvases keep their designed size
// (5280 twips); everything with text in it is sized from the font.
struct Geometry {
  // Margin keeps its fixed 8 pixels. MeasureGeometry replaces the text-bearing sizes below from
  // the window font.
  int Margin = 8;
  int RowHeight = 21;     // a text box
  PanelMetrics Panel;
  int ReadoutWidth = 60;  // txtXaxis / txtYaxis
  int ButtonWidth = 80;
  int ButtonHeight = 26;
};

// Each size is the larger of a fixed floor and a width or height measured from the font, so a
// small font never shrinks the layout below its floors. For example, a font height of 15 gives
// RowHeight 21, RowPitch 23 and ButtonHeight 25.
Geometry MeasureGeometry(const QFontMetrics& fm) {
  Geometry g;
  // The floor of 20 decides for small fonts: a font height of 12 gives 12 + 6 = 18, so the row is
  // 20.
  g.RowHeight = std::max(20, fm.height() + 6);
  g.Panel.RowHeight = g.RowHeight;
  g.Panel.RowPitch = g.RowHeight + 2;
  int labelWidth = 0;
  // The label column must fit the widest statistic label. The lower row captioned "reliability
  // (%)" is also measured because it shares the column.
  for (int r = 0; r < kStatisticRowCount; ++r) {
    labelWidth = std::max(labelWidth, fm.horizontalAdvance(FromUtf8(StatisticRowLabel(static_cast<StatisticRow>(r)))));
  }
  labelWidth = std::max(labelWidth, fm.horizontalAdvance(QStringLiteral("reliability (%)")));
  // The 6 extra pixels leave room between the label and its first box.
  g.Panel.LabelWidth = labelWidth + 6;
  // Three significant figures at most take "-0.000123" or "-1.23e-05".
  g.Panel.BoxWidth = std::max({fm.horizontalAdvance(QStringLiteral("-1.23e-05")), fm.horizontalAdvance(QStringLiteral("-0.000123")),
                               fm.horizontalAdvance(QStringLiteral("calculated"))}) +
                     14;
  // The gap between value columns does not scale with the font.
  g.Panel.Gap = 4;
  // The readout box is at least 735 twips wide. It grows when the widest three-figure number plus
  // 10 pixels of padding needs more.
  g.ReadoutWidth = std::max(735 / kTwipsPerPixel, fm.horizontalAdvance(QStringLiteral("-1.23e-05")) + 10);
  // Buttons widen to fit "Bootstrap" plus 24 pixels of padding, with 75 pixels as the minimum.
  g.ButtonWidth = std::max(75, fm.horizontalAdvance(QStringLiteral("Bootstrap")) + 24);
  g.ButtonHeight = std::max(25, fm.height() + 10);
  return g;
}

// Centres a pop-up frame over its button, its bottom edge 8 pixels (120 twips) above
// the button's top, kept inside the window.
void PlaceOver(QWidget* frame, const QWidget* button, int windowWidth) {
  // The frame is centred on the button's middle: the left edge is the button's left plus half the
  // difference in widths.
  int left = button->x() + (button->width() - frame->width()) / 2;
  // std::clamp needs its lower bound not above its upper one. The inner max keeps the upper bound
  // at 0 or more, so a frame wider than the window lands at 0. For example, window 600, frame 200,
  // button at x 500 and width 80 gives 440, which is clamped to 400.
  left = std::clamp(left, 0, std::max(0, windowWidth - frame->width()));
  // A frame too tall to fit above its button is pinned to the top of the background instead of
  // going negative.
  const int top = std::max(0, button->y() - frame->height() - 120 / kTwipsPerPixel);
  frame->move(left, top);
}

}  // namespace

// CustomizeWindowHint together with WindowTitleHint replaces the platform's default set of window
// decorations with a title bar.
StatisticsWindow::StatisticsWindow(Host* host, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  // The render callback captures this, so the host can ask for a redraw later. It must not be
  // called before the controls exist.
  Host& chosen = ChooseHost(host, m_ownHost, this, [this] { Render(); });
  // The workbench holds all model state. Every command lambda below reaches it through m_wb.
  m_wb = std::make_unique<Workbench>(chosen);
  // The digit filter shares the host with the workbench. It is installed on the frame boxes later,
  // in BuildControls.
  m_digitFilter = std::make_unique<DigitKeyFilter>(chosen, nullptr);

  setObjectName(QStringLiteral("Statistics"));
  setWindowTitle(QStringLiteral("Kalvemir"));
  SetBackground(this, kBackground);

  // Menus come first so that BuildControls and RenderCommands find m_actions filled in.
  BuildMenus();
  BuildControls();
  // The model is started only after every control exists. The first Render then shows its initial
  // state.
  StartUp(*m_wb);
  Render();
}

// m_closing turns Render, RunCommand, CopyResults, PointerLeftCanvas and eventFilter into no-ops
// while child widgets emit signals during their destruction. The satellite windows are deleted
// through their guarded pointers; a null one is a harmless delete. takeCentralWidget then removes
// the background with every control on it, all before the m_wb member is destroyed.
StatisticsWindow::~StatisticsWindow() {
  // The controls go first, while the model they report to still exists.
  m_closing = true;
  delete m_history.data();
  delete m_timeSeries.data();
  delete takeCentralWidget();
}

// ---------------------------------------------------------------------------------
// Construction

QAction* StatisticsWindow::AddItem(QMenu* menu, Command command, const QString& caption) {
  // The action is recorded in m_actions under its command's index. RenderCommands later enables it
  // and checks it from the model's command states.
  QAction* action = menu->addAction(caption);
  action->setObjectName(Name(command));
  m_actions[static_cast<std::size_t>(command)] = action;
  return action;
}

// The parent must be either the menu bar or a QMenu; any other widget is cast to QMenu regardless.
QMenu* StatisticsWindow::AddSubmenu(QWidget* parent, Command command, const QString& caption) {
  auto* menu = new QMenu(caption, parent);
  menu->setObjectName(Name(command));
  // The menu's own action carries the command name too. It is what m_actions stores, so disabling
  // that command greys out the whole submenu.
  menu->menuAction()->setObjectName(Name(command));
  if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
    bar->addMenu(menu);
  } else {
    static_cast<QMenu*>(parent)->addMenu(menu);
  }
  m_actions[static_cast<std::size_t>(command)] = menu->menuAction();
  return menu;
}

// Builds the menu bar: charts, function, penalty, distributions, History, Time Series and Help.
// Each command item is registered in m_actions so RenderCommands can keep its state in step with
// the model.
void StatisticsWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  // The draw function is captured by value. Each chart item runs it as a plain showing command,
  // with the default Shows effect.
  auto chartItem = [this](QMenu* menu, Command command, const QString& caption, void (*draw)(Workbench&)) {
    connect(AddItem(menu, command, caption), &QAction::triggered, this, [this, draw] {
      RunCommand([this, draw] {
        // A null draw function still goes through RunCommand, so the window is re-rendered without
        // drawing anything.
        if (draw != nullptr) draw(*m_wb);
      });
    });
  };
  // Submenus are created through AddSubmenu so that each one is itself a command that can be
  // disabled.
  QMenu* chart = AddSubmenu(bar, Command::Chart, tr("Chart"));
  QMenu* density = AddSubmenu(chart, Command::Density, tr("density"));
  chartItem(density, Command::Histogram, tr("histogram"), &HistogramChart);
  chartItem(density, Command::KernelDensity, tr("kernel"), &KernelDensityChart);
  chartItem(density, Command::PDF, tr("PDF"), &PdfChart);
  QMenu* cumulative = AddSubmenu(chart, Command::Cumulative, tr("cumulative"));
  chartItem(cumulative, Command::EDF, tr("EDF"), &EdfChart);
  chartItem(cumulative, Command::KernelCumulative, tr("kernel"), &KernelCumulativeChart);
  chartItem(cumulative, Command::CDF, tr("CDF"), &CdfChart);
  chartItem(chart, Command::PPplot, tr("P-P"), &PPplotChart);
  QMenu* qq = AddSubmenu(chart, Command::QQplot, tr("Q-Q"));
  chartItem(qq, Command::QQdata, tr("data"), &QQdataChart);
  chartItem(qq, Command::QQcentiles, tr("centiles"), &QQcentilesChart);
  // The bootstrap charts come with the bootstrap run.
  QMenu* bootstrap = AddSubmenu(chart, Command::BootstrapCharts, tr("bootstrap"));
  chartItem(bootstrap, Command::VarMean, tr("variance vs mean"), &VarMeanChart);
  chartItem(bootstrap, Command::Centiles, tr("1st vs 99th centile"), &CentilesChart);
  chartItem(bootstrap, Command::KurtSkew, tr("kurtosis vs skewness"), &KurtSkewChart);

  QMenu* function = AddSubmenu(bar, Command::FunctionType, tr("Function"));
  // These items are checkable, but their checked state is rewritten by RenderCommands from the
  // model after each command. A click only requests the change.
  auto functionItem = [this](QMenu* menu, Command command, const QString& caption, FitFunction choice) {
    QAction* action = AddItem(menu, command, caption);
    action->setCheckable(true);
    // Changing the fit function is run with the ChangesFit effect, unlike the chart items, which
    // only show.
    connect(action, &QAction::triggered, this,
            [this, choice] { RunCommand(CommandEffect::ChangesFit, [this, choice] { ChooseFunction(*m_wb, choice); }); });
  };
  functionItem(function, Command::CDFfit, tr("CDF"), FitFunction::CDF);
  functionItem(function, Command::QFfit, tr("QF"), FitFunction::QF);

  QMenu* penalty = AddSubmenu(bar, Command::Penalty, tr("Penalty"));
  auto penaltyItem = [this](QMenu* menu, Command command, const QString& caption, PenaltyKind choice) {
    QAction* action = AddItem(menu, command, caption);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this,
            [this, choice] { RunCommand(CommandEffect::ChangesFit, [this, choice] { ChoosePenalty(*m_wb, choice); }); });
  };
  penaltyItem(penalty, Command::CramerVonMises, QStringLiteral("Cram\u00e9r-von Mises"), PenaltyKind::CramerVonMises);
  penaltyItem(penalty, Command::AndersonDarling, tr("Anderson-Darling"), PenaltyKind::AndersonDarling);
  penaltyItem(penalty, Command::KolmogorovSmirnov, tr("Kolmogorov-Smirnov"), PenaltyKind::KolmogorovSmirnov);

  QMenu* distribution = AddSubmenu(bar, Command::Distribution, tr("Distribution"));
  // One checkable item per catalogue entry, stored by distribution id. These items are not in
  // m_actions: their ticks come from DistributionChecked in RenderCommands, and they are never
  // enabled or disabled one by one.
  for (const DistributionInfo& info : Catalogue()) {
    QAction* action = distribution->addAction(FromUtf8(info.MenuCaption));
    action->setObjectName(FromUtf8(info.MenuItem));
    action->setCheckable(true);
    const DistributionId id = info.Id;
    connect(action, &QAction::triggered, this,
            [this, id] { RunCommand(CommandEffect::ChangesFit, [this, id] { FitCommand(*m_wb, id); }); });
    m_distributionItems[static_cast<std::size_t>(id)] = action;
  }
  distribution->addSeparator();
  // Ranking every distribution is run as a fit-changing command.
  connect(AddItem(distribution, Command::FitAllAndRank, tr("Fit all and rank...")), &QAction::triggered, this,
          [this] { RunCommand(CommandEffect::ChangesFit, [this] { RankCommand(*m_wb); }); });

  // History and Time Series act directly from the menu bar.
  QAction* history = bar->addAction(tr("History"));
  // These two top-level actions have no menu. They are registered by hand because AddItem needs a
  // QMenu.
  history->setObjectName(Name(Command::History));
  m_actions[static_cast<std::size_t>(Command::History)] = history;
  // History goes through ShowHistoryWindow rather than RunCommand directly, because after the
  // model shows the history the window also has to be raised.
  connect(history, &QAction::triggered, this, [this] { ShowHistoryWindow(); });
  QAction* timeSeries = bar->addAction(tr("Time Series"));
  timeSeries->setObjectName(Name(Command::TimeSeries));
  m_actions[static_cast<std::size_t>(Command::TimeSeries)] = timeSeries;
  connect(timeSeries, &QAction::triggered, this, [this] { RunCommand([this] { RunTimeSeries(*m_wb); }); });

  // Help keeps the letter users expect of it; History takes another.
  QMenu* help = AddSubmenu(bar, Command::Help, tr("&Help"));
  // One item per help page, each opening its own help window. They are not in m_actions, so
  // RenderCommands never disables them.
  for (int p = 0; p < kHelpPageCount; ++p) {
    const auto page = static_cast<HelpPage>(p);
    QAction* action = help->addAction(QString::fromUtf8(HelpInfo(page).MenuCaption));
    action->setObjectName(QString::fromLatin1(HelpInfo(page).MenuItem));
    connect(action, &QAction::triggered, this, [this, page] { ShowHelp(page); });
  }

  // Alt and a letter reach every menu and item, the captions reading as before.
  GiveMnemonics(bar->actions());
  // findChildren searches recursively, so nested submenus such as density and cumulative get
  // mnemonics as well as the top-level menus.
  for (QMenu* menu : bar->findChildren<QMenu*>()) GiveMnemonics(menu->actions());

  // Alt alone enters the menu bar (the style's own navigation); F10 opens its first menu
  // the user can open, as on other desktops.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  menuKey->setObjectName(QStringLiteral("MenuBarShortcut"));
  connect(menuKey, &QShortcut::activated, this, [bar] {
    // Plain actions such as History and Time Series have no menu and are skipped. So are disabled
    // or hidden menus, and the first openable menu is made active.
    for (QAction* action : bar->actions()) {
      if (action->menu() != nullptr && action->isEnabled() && action->isVisible()) {
        bar->setActiveAction(action);
        return;
      }
    }
  });
}

// autoDefault is off so Enter in a frame box does not press a button. TabFocus means a mouse click
// does not move the keyboard focus onto the button. The button is filed in m_widgets so
// RenderCommands can enable it.
QPushButton* StatisticsWindow::AddButton(Command command, const QString& caption, const QString& tooltip) {
  auto* button = new QPushButton(caption, m_background);
  button->setObjectName(Name(command));
  button->setToolTip(tooltip);
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::TabFocus);
  m_widgets[static_cast<std::size_t>(command)] = button;
  return button;
}

// Lays out the fixed-size window from left to right: data grid, results panel, readout column,
// then the chart area. The command buttons run along the bottom. Pop-up frames and readouts are
// stacked on top, and every signal is wired to a model command.
void StatisticsWindow::BuildControls() {
  m_background = new QWidget(this);
  m_background->setObjectName(QStringLiteral("background"));
  // Mouse tracking makes the background report moves with no button held. eventFilter turns those
  // moves into PointerOverBackground.
  m_background->setMouseTracking(true);
  m_background->installEventFilter(this);
  setCentralWidget(m_background);

  // The geometry is measured once, here. A later font change does not relayout the window.
  const Geometry g = MeasureGeometry(fontMetrics());

  // Data grid at the left, results panel beside it.
  m_grid = new DataGrid(g.RowHeight, m_background);
  m_grid->move(g.Margin, g.Margin);
  // GridScroll is filed in m_widgets, but RenderCommands skips that command; the grid's own Render
  // sets the scroll bar's state.
  m_widgets[static_cast<std::size_t>(Command::GridScroll)] = m_grid->ScrollBar();
  // Every scroll position the grid reports becomes a model command, and the grid is then redrawn
  // from the model.
  connect(m_grid, &DataGrid::scrolled, this, [this](int position) {
    RunCommand([this, position] { ScrollGrid(*m_wb, position); });
  });

  m_panel = new ResultsPanelFrame(g.Panel, m_background);
  // geometry().right() is the last pixel column inside the grid, so +1 gives its outer edge. Two
  // margins then separate the grid from the panel.
  m_panel->move(m_grid->geometry().right() + 1 + 2 * g.Margin, g.Margin);
  m_panel->installEventFilter(this);
  // The panel leaves the program as tab-separated text: Ctrl+C, or "Copy results" on a
  // right-click over it.
  m_panel->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_panel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu lives on the stack. exec blocks until it closes, so the copy action and its
    // connection are destroyed right after.
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy results"));
    copy->setObjectName(QStringLiteral("mnuCopyResults"));
    connect(copy, &QAction::triggered, this, &StatisticsWindow::CopyResults);
    menu.exec(m_panel->mapToGlobal(at));
  });
  // QKeySequence::Copy follows the platform's copy keys. The shortcut's default window context
  // makes it fire anywhere in this window.
  auto* copyShortcut = new QShortcut(QKeySequence::Copy, this);
  copyShortcut->setObjectName(QStringLiteral("CopyResultsShortcut"));
  connect(copyShortcut, &QShortcut::activated, this, &StatisticsWindow::CopyResults);

  // Chart area: the seven canvases share one place, the pointer readout to the left
  // of and below it.
  const int canvasLeft = m_panel->geometry().right() + 1 + g.ReadoutWidth + 2 * g.Margin;
  const int canvasTop = 420 / kTwipsPerPixel;
  // All canvases sit at one position and start hidden. RenderCharts shows whichever ones the model
  // marks visible.
  for (int i = 0; i < kCanvasCount; ++i) {
    const auto id = static_cast<CanvasId>(i);
    auto* canvas = new CanvasWidget(FromUtf8(CanvasName(id)), m_background);
    canvas->move(canvasLeft, canvasTop);
    canvas->hide();
    canvas->SetExportMenu(true);
    // Pointer positions arrive in twips and are passed to the model with the id of the canvas they
    // came from.
    connect(canvas, &CanvasWidget::pointerMoved, this, [this, id](QPointF twips) {
      RunCommand([this, id, twips] { PointerOverCanvas(*m_wb, id, CanvasPoint{twips.x(), twips.y()}); });
    });
    connect(canvas, &CanvasWidget::pointerLeft, this, [this] { PointerLeftCanvas(); });
    connect(canvas, &CanvasWidget::copyRequested, this, [this, id] { CopyChart(id); });
    connect(canvas, &CanvasWidget::saveRequested, this, [this, id] { SaveChartAs(id); });
    m_canvases[static_cast<std::size_t>(i)] = canvas;
  }
  const int canvasBottom = canvasTop + kCanvasPixels;
  // The window width follows from the canvas's right edge plus a margin and 4 further pixels. The
  // button row below is spread over this width.
  const int windowWidth = canvasLeft + kCanvasPixels + g.Margin + 4;

  m_bandwidth = new BandwidthStrip(QStringLiteral("Bandwidth"), g.RowHeight, m_background);
  m_cumulativeBandwidth = new BandwidthStrip(QStringLiteral("CumulativeBandwidth"), g.RowHeight, m_background);
  for (BandwidthStrip* strip : {m_bandwidth, m_cumulativeBandwidth}) {
    // Both strips share one place above the canvas, 360 twips up and clamped at the top. The model
    // decides which one shows.
    strip->move(canvasLeft, std::max(0, canvasTop - 360 / kTwipsPerPixel));
  }
  m_widgets[static_cast<std::size_t>(Command::BandwidthFrame)] = m_bandwidth;
  m_widgets[static_cast<std::size_t>(Command::CumulativeBandwidthFrame)] = m_cumulativeBandwidth;
  // Scroll while the thumb is dragged; Change when the value has changed (on release,
  // a click beside the thumb, a key). A value set while the model is shown is neither.
  auto wireSlider = [this](BandwidthStrip* strip, void (*scroll)(Workbench&, int), void (*change)(Workbench&, int)) {
    QSlider* slider = strip->Slider();
    // With tracking off, valueChanged fires only when the value settles, while sliderMoved reports
    // the drag. The m_rendering checks drop the valueChanged that RenderCharts causes when it sets
    // the slider from the model.
    slider->setTracking(false);
    connect(slider, &QSlider::sliderMoved, this, [this, scroll](int value) {
      if (!m_rendering) RunCommand([this, scroll, value] { scroll(*m_wb, value); });
    });
    connect(slider, &QSlider::valueChanged, this, [this, change](int value) {
      if (!m_rendering) RunCommand([this, change, value] { change(*m_wb, value); });
    });
  };
  wireSlider(m_bandwidth, &BandwidthScroll, &BandwidthChange);
  wireSlider(m_cumulativeBandwidth, &CumulativeBandwidthScroll, &CumulativeBandwidthChange);

  // Warning labels are created hidden and centred. Render sets their text and visibility from the
  // model.
  auto redLabel = [this](const QString& name, const QString& text) {
    auto* label = new QLabel(text, m_background);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kWarningText);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
  };
  const int labelHeight = fontMetrics().height() + 2;
  m_pointsAbove = redLabel(QStringLiteral("lblPointsAbove"), tr("0 points above plot range"));
  // The points-above label sits 240 twips above the canvas and is 5295 twips wide. The
  // points-below label starts at the canvas bottom.
  m_pointsAbove->setGeometry(canvasLeft, std::max(0, canvasTop - 240 / kTwipsPerPixel), 5295 / kTwipsPerPixel, labelHeight);
  m_pointsBelow = redLabel(QStringLiteral("lblPointsBelow"), tr("0 points below plot range"));
  m_pointsBelow->setGeometry(canvasLeft, canvasBottom, 5295 / kTwipsPerPixel, labelHeight);

  m_xAxis = MakeDisplayBox(QStringLiteral("txtXaxis"), m_background);
  m_yAxis = MakeDisplayBox(QStringLiteral("txtYaxis"), m_background);
  for (QLineEdit* readout : {m_xAxis, m_yAxis}) {
    readout->setAlignment(Qt::AlignCenter);
    SetBoxColour(readout, kReadout);
    readout->resize(g.ReadoutWidth, g.RowHeight);
    readout->hide();
  }
  // These are only starting places. PlaceReadoutBoxes moves both readouts to follow the pointer
  // while the readout is visible.
  m_xAxis->move(canvasLeft, canvasBottom + 2);
  m_yAxis->move(canvasLeft - g.ReadoutWidth - 2, canvasTop);

  // The busy label sits in the chart area, which is empty while a paste runs.
  m_pleaseWait = redLabel(QStringLiteral("lblPleaseWait"), tr("This may take a while, please wait"));
  QFont bold = m_pleaseWait->font();
  bold.setBold(true);
  m_pleaseWait->setFont(bold);
  // The label is two text lines tall and centred vertically in the canvas area.
  m_pleaseWait->setGeometry(canvasLeft, canvasTop + kCanvasPixels / 2 - labelHeight, kCanvasPixels, 2 * labelHeight);

  // Command buttons in one row along the bottom, spread over the window's width.
  const int contentBottom = std::max({m_grid->geometry().bottom() + 1, m_panel->geometry().bottom() + 1,
                                      canvasBottom + 2 + g.RowHeight});
  const int buttonTop = contentBottom + g.Margin + 4;
  struct ButtonRow {
    Command Which;
    const char* Caption;
    const char* Tooltip;
    std::function<void()> Action;
  };
  // The array order is the left-to-right order of the buttons and the order of AddButton calls.
  const ButtonRow buttons[6] = {
      {Command::Paste, "Paste", "Pastes data from Clipboard to grid", [this] { RunCommand(CommandEffect::ChangesData, [this] { Paste(*m_wb); }); }},
      {Command::Bootstrap, "Bootstrap", "Define boostrap parameters",
       [this] { RunCommand([this] { ToggleBootstrapFrame(*m_wb); }); }},
      {Command::EVA, "EVA", "Define extreme values",
       [this] {
         // Captioned "Restore", the button brings the pasted data back.
         const bool restores = m_wb->commands.EvaCaption == "Restore";
         // The effect is chosen from the caption at click time. Restoring data is a data change;
         // opening the EVA frame only shows.
         RunCommand(restores ? CommandEffect::ChangesData : CommandEffect::Shows, [this] { EvaButton(*m_wb); });
       }},
      {Command::Refresh, "Refresh", "Clear all charts", [this] { RunCommand([this] { Refresh(*m_wb); }); }},
      {Command::Clear, "Clear", "Clear grid of all data", [this] { RunCommand(CommandEffect::ChangesData, [this] { Clear(*m_wb); }); }},
      {Command::Quit, "Quit", "Exit software", [this] { QuitClicked(); }},
  };
  // The width left over after the margins and the six buttons is split into five equal gaps. For
  // example, width 800, margin 8 and button width 80 give (800 - 16 - 480) / 5 = 60.
  const int spacing = (windowWidth - 2 * g.Margin - 6 * g.ButtonWidth) / 5;
  for (int i = 0; i < 6; ++i) {
    QPushButton* button = AddButton(buttons[i].Which, tr(buttons[i].Caption), tr(buttons[i].Tooltip));
    button->setGeometry(g.Margin + i * (g.ButtonWidth + spacing), buttonTop, g.ButtonWidth, g.ButtonHeight);
    connect(button, &QPushButton::clicked, this, buttons[i].Action);
    // The EVA button is kept apart because RenderCommands rewrites its caption and tooltip.
    if (buttons[i].Which == Command::EVA) m_evaButton = button;
  }
  // The platform's paste keys (Ctrl+V) press Paste while it is enabled. A box that takes
  // typing (the bootstrap and EVA frames) keeps them for itself.
  m_pasteKeys = new QAction(this);
  m_pasteKeys->setObjectName(QStringLiteral("PasteShortcut"));
  m_pasteKeys->setShortcuts(QKeySequence::Paste);
  m_pasteKeys->setShortcutContext(Qt::WindowShortcut);
  addAction(m_pasteKeys);
  auto* pasteButton = static_cast<QPushButton*>(m_widgets[static_cast<std::size_t>(Command::Paste)]);
  // The keys click the button, so they run exactly the button's command. click does nothing while
  // the button is disabled.
  connect(m_pasteKeys, &QAction::triggered, pasteButton, &QAbstractButton::click);

  // Pop-up frames over their buttons.
  m_bootstrapFrame = new BootstrapFrame(m_background);
  m_evaFrame = new EvaFrame(m_background);
  PlaceOver(m_bootstrapFrame, m_widgets[static_cast<std::size_t>(Command::Bootstrap)], windowWidth);
  PlaceOver(m_evaFrame, m_evaButton, windowWidth);
  // The filter catches pointer moves over the frames and keeps them from reaching the background.
  m_bootstrapFrame->installEventFilter(this);
  m_evaFrame->installEventFilter(this);
  m_widgets[static_cast<std::size_t>(Command::BootstrapFrame)] = m_bootstrapFrame;
  m_widgets[static_cast<std::size_t>(Command::EvaFrame)] = m_evaFrame;
  m_widgets[static_cast<std::size_t>(Command::BootstrapStart)] = m_bootstrapFrame->Start();
  m_widgets[static_cast<std::size_t>(Command::UseExceedanceData)] = m_evaFrame->UseExceedanceData();
  m_widgets[static_cast<std::size_t>(Command::UsePeriodData)] = m_evaFrame->UsePeriodData();
  // Only the two bootstrap boxes that take typed numbers get the digit filter. The trial counter
  // box is display only.
  m_digitFilter->Install(m_bootstrapFrame->Trials());
  m_digitFilter->Install(m_bootstrapFrame->Confidence());

  // What the user types into the frames' boxes is model state.
  auto keepText = [this](QLineEdit* box, std::string PopupFrames::*field) {
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      if (!m_rendering) (m_wb->frames.*field) = text.toStdString();
    });
  };
  keepText(m_bootstrapFrame->Trials(), &PopupFrames::BootstrapTrials);
  keepText(m_bootstrapFrame->Confidence(), &PopupFrames::BootstrapConfidence);
  // Starting the bootstrap changes the fit, so it runs with the ChangesFit effect.
  connect(m_bootstrapFrame->Start(), &QPushButton::clicked, this,
          [this] { RunCommand(CommandEffect::ChangesFit, [this] { StartBootstrap(*m_wb); }); });
  ConnectEvaFrame();

  // Stacking: frames over the panel, the readouts and the busy label over everything.
  m_bootstrapFrame->raise();
  m_evaFrame->raise();
  m_xAxis->raise();
  m_yAxis->raise();
  m_pleaseWait->raise();

  // The height runs from the top margin down to the bottom margin under the buttons. The main
  // window adds the menu bar's height above the central widget.
  const int windowHeight = buttonTop + g.ButtonHeight + g.Margin;
  m_background->setFixedSize(windowWidth, windowHeight);
  setFixedSize(windowWidth, windowHeight + menuBar()->sizeHint().height());
}

// The EVA frame's clicks and edits go to the EVA commands.
void StatisticsWindow::ConnectEvaFrame() {
  // Sends each radio button, highlight and Use button of the EVA frame to its EVA command. The
  // limit and period boxes run edit commands both from the key filter and from any text edit.
  EvaFrame* frame = m_evaFrame;
  // Captureless lambdas convert to the plain function pointer taken here. Effect defaults to
  // Shows, and only the Use buttons replace data.
  auto forward = [this](QAbstractButton* control, void (*command)(Workbench&),
                        CommandEffect effect = CommandEffect::Shows) {
    connect(control, &QAbstractButton::clicked, this,
            [this, command, effect] { RunCommand(effect, [this, command] { command(*m_wb); }); });
  };
  forward(frame->GreaterThan(), [](Workbench& wb) { ChooseDirection(wb, Direction::GreaterThan); });
  forward(frame->LessThan(), [](Workbench& wb) { ChooseDirection(wb, Direction::LessThan); });
  forward(frame->Exceedances(), [](Workbench& wb) { ChooseExceedanceUse(wb, ExceedanceUse::Exceedances); });
  forward(frame->Intervals(), [](Workbench& wb) { ChooseExceedanceUse(wb, ExceedanceUse::Intervals); });
  forward(frame->PeriodMaxima(), [](Workbench& wb) { ChoosePeriodKind(wb, PeriodKind::Maxima); });
  forward(frame->PeriodMinima(), [](Workbench& wb) { ChoosePeriodKind(wb, PeriodKind::Minima); });
  forward(frame->ExceedanceHighlight(), [](Workbench& wb) { HighlightExceedances(wb); });
  forward(frame->PeriodHighlight(), [](Workbench& wb) { HighlightPeriodExtremes(wb); });
  // Replacing the data by exceedances or period extremes is a data change, like Paste and Clear.
  forward(frame->UseExceedanceData(), ReplaceByExceedanceData, CommandEffect::ChangesData);
  forward(frame->UsePeriodData(), ReplaceByPeriodData, CommandEffect::ChangesData);

  // The limit takes digits, the point and the minus sign, the period digits only. Every
  // accepted key (and any other edit) empties the count beside the box and withdraws its
  // Replace.
  auto editLimit = [this] { RunCommand([this] { EditLimit(*m_wb, m_evaFrame->Limit()->text().toStdString()); }); };
  // Each edit command reads the box's text when it runs, not when the key was typed.
  auto editPeriod = [this] { RunCommand([this] { EditPeriod(*m_wb, m_evaFrame->Period()->text().toStdString()); }); };
  m_digitFilter->Install(frame->Limit(), QStringLiteral(".-"), QStringLiteral("eE+"), editLimit);
  m_digitFilter->Install(frame->Period(), QString(), QString(), editPeriod);
  // textEdited also covers edits the key filter does not handle, such as pasting or deleting with
  // the mouse. Both paths run the same command.
  connect(frame->Limit(), &QLineEdit::textEdited, this, [this, editLimit] {
    if (!m_rendering) editLimit();
  });
  connect(frame->Period(), &QLineEdit::textEdited, this, [this, editPeriod] {
    if (!m_rendering) editPeriod();
  });
}

// ---------------------------------------------------------------------------------
// Rendering

void StatisticsWindow::Render() {
  // The guard stops re-entry: setting widget values here can emit signals whose handlers would
  // otherwise run commands and render again midway. Nothing is drawn once closing has begun.
  if (m_rendering || m_closing) return;
  m_rendering = true;
  m_panel->Render(m_wb->panel);
  // The grid is told whether its scroll bar is enabled because RenderCommands leaves GridScroll
  // alone.
  m_grid->Render(m_wb->dataset, m_wb->commands.IsEnabled(Command::GridScroll));
  RenderCommands();
  RenderFrames();
  RenderCharts();
  m_pleaseWait->setVisible(m_wb->PleaseWaitVisible);
  // The satellite windows come last. Each may create or discard its window to match the model.
  RenderHistory();
  RenderTimeSeries();
  RenderRanking();
  m_rendering = false;
}

void StatisticsWindow::RenderCommands() {
  const CommandStates& states = m_wb->commands;
  // Every command has an optional menu action and an optional widget. Empty slots are skipped, so
  // a command may drive either, both or neither.
  for (int i = 0; i < kCommandCount; ++i) {
    const auto command = static_cast<Command>(i);
    if (command == Command::GridScroll) continue;  // the grid renders its scroll bar
    const bool enabled = states.IsEnabled(command);
    if (QAction* action = m_actions[static_cast<std::size_t>(i)]) {
      action->setEnabled(enabled);
      // Only checkable actions take a checked state, which keeps plain items and submenus
      // unchecked.
      if (action->isCheckable()) action->setChecked(states.IsChecked(command));
    }
    if (QWidget* widget = m_widgets[static_cast<std::size_t>(i)]) widget->setEnabled(enabled);
  }
  m_pasteKeys->setEnabled(states.IsEnabled(Command::Paste));
  for (std::size_t d = 0; d < m_distributionItems.size(); ++d) {
    // The distribution ticks come from the model's per-id flags. Several ticks or none are shown
    // exactly as the model has them.
    m_distributionItems[d]->setChecked(states.DistributionChecked[d]);
  }
  const QString evaCaption = QString::fromStdString(states.EvaCaption);
  // The caption is replaced only when it differs from what is shown.
  if (m_evaButton->text() != evaCaption) m_evaButton->setText(evaCaption);
  m_evaButton->setToolTip(QString::fromStdString(states.EvaTooltip));
}

void StatisticsWindow::RenderFrames() {
  const PopupFrames& frames = m_wb->frames;
  m_bootstrapFrame->setVisible(frames.BootstrapVisible);
  SetBoxText(m_bootstrapFrame->Trials(), QString::fromStdString(frames.BootstrapTrials));
  SetBoxText(m_bootstrapFrame->Confidence(), QString::fromStdString(frames.BootstrapConfidence));
  // The current trial comes from the bootstrap state, not from the frame state.
  SetBoxText(m_bootstrapFrame->CurrentTrial(), QString::fromStdString(m_wb->bootstrap.CurrentTrial));
  m_evaFrame->setVisible(frames.EvaVisible);
  m_evaFrame->Render(m_wb->eva);
  // The request counter is compared with the last one handled, so focus moves once per new
  // request. For example, when the counter goes from 2 to 3 the period box gets focus once, and
  // later renders at 3 leave the focus alone. A request arriving while the frame is hidden is
  // still counted and moves no focus.
  if (m_wb->eva.PeriodFocusRequests != m_periodFocusShown) {
    m_periodFocusShown = m_wb->eva.PeriodFocusRequests;
    if (frames.EvaVisible) m_evaFrame->Period()->setFocus();
  }
}

void StatisticsWindow::RenderCharts() {
  const ChartArea& charts = m_wb->charts;
  // Widget canvases and model canvases share the same index order.
  for (std::size_t i = 0; i < m_canvases.size(); ++i) {
    const ChartCanvas& model = charts.Canvases[i];
    CanvasWidget* canvas = m_canvases[i];
    canvas->Show(model.Drawing);
    canvas->setVisible(model.Visible);
  }
  auto renderStrip = [](BandwidthStrip* strip, const KernelBandwidth& model) {
    QSlider* slider = strip->Slider();
    // The slider is not moved under the user's drag and is set only when its value differs. The
    // resulting valueChanged is ignored because m_rendering is set.
    if (!slider->isSliderDown() && slider->value() != model.Slider) slider->setValue(model.Slider);
    SetBoxText(strip->Box(), FromUtf8(model.Text));
    strip->setVisible(model.Visible);
  };
  renderStrip(m_bandwidth, charts.Bandwidth);
  renderStrip(m_cumulativeBandwidth, charts.CumulativeBandwidth);
  m_pointsAbove->setText(FromUtf8(charts.PointsAboveCaption));
  m_pointsBelow->setText(FromUtf8(charts.PointsBelowCaption));
  m_pointsAbove->setVisible(charts.PointsAboveVisible);
  m_pointsBelow->setVisible(charts.PointsBelowVisible);

  const PointerReadout& readout = charts.Readout;
  // The boxes are placed against the canvas the pointer is over, using its drawing's width and
  // height to map the model position onto the widget.
  if (readout.Visible) {
    const CanvasWidget* canvas = m_canvases[static_cast<std::size_t>(readout.Canvas)];
    const RecordingCanvas& model = charts[readout.Canvas].Drawing;
    PlaceReadoutBoxes(*canvas, model.Width(), model.Height(), readout.At, FromUtf8(readout.XText),
                      FromUtf8(readout.YText), *m_xAxis, *m_yAxis);
  }
  m_xAxis->setVisible(readout.Visible);
  m_yAxis->setVisible(readout.Visible);
}

// ---------------------------------------------------------------------------------
// Charts leaving the program

void StatisticsWindow::CopyCanvas(const RecordingCanvas& canvas) {
  // The image is painted from the recorded drawing with the window font at the screen's pixel
  // ratio.
  QGuiApplication::clipboard()->setImage(painting::ChartImage(canvas, font(), devicePixelRatioF()), QClipboard::Clipboard);
}

void StatisticsWindow::CopyChart(CanvasId id) { CopyCanvas(m_wb->charts[id].Drawing); }

// The first three characters of the canvas name are dropped to form the suggested file name.
void StatisticsWindow::SaveChartAs(CanvasId id) {
  SaveChart(m_wb->charts[id].Drawing, FromUtf8(CanvasName(id)).mid(3));
}

void StatisticsWindow::SaveChart(const RecordingCanvas& canvas, const QString& suggested_name) {
  QString path;
  // When m_chooseSaveFile is set, it supplies the path and the dialog is not shown.
  if (m_chooseSaveFile) {
    path = m_chooseSaveFile();
  } else {
    // filter receives the filter the user picked. A path typed without a suffix gets .svg or .png
    // to match it.
    QString filter = tr("PNG image (*.png)");
    path = QFileDialog::getSaveFileName(this, tr("Save chart as"), suggested_name + QStringLiteral(".png"),
                                        tr("PNG image (*.png);;SVG image (*.svg)"), &filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
      path += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
  }
  // An empty path means nothing was chosen, and nothing is saved or reported.
  if (path.isEmpty()) return;
  // Failures are reported through the host with the path that was attempted.
  if (!painting::SaveChart(canvas, font(), path)) {
    m_wb->host.ShowError("The chart could not be saved as\n" + path.toStdString());
  }
}

namespace {

// A time-series chart as it leaves the program: the drawing with its axis texts.
RecordingCanvas TimeSeriesExport(const TimeSeriesState& state, TimeSeriesChartKind kind) {
  // The export copies the chart's axis limits and captions into a new drawing. The Pearson chart's
  // vertical caption is replaced by "Pearson R²".
  const TimeSeriesChartState& chart = state[kind];
  TimeSeriesAxisTexts texts;
  texts.Horizontal = std::string(HorizontalCaption(kind));
  texts.Vertical = kind == TimeSeriesChartKind::Pearson ? std::string("Pearson R\u00b2") : std::string(VerticalCaption(kind));
  texts.HorizontalLower = chart.HorizontalLower;
  texts.HorizontalUpper = chart.HorizontalUpper;
  texts.VerticalLower = chart.VerticalLower;
  texts.VerticalUpper = chart.VerticalUpper;
  return TimeSeriesChartForExport(chart.Drawing, texts);
}

}  // namespace

void StatisticsWindow::CopyTimeSeriesChart(TimeSeriesChartKind kind) {
  CopyCanvas(TimeSeriesExport(m_wb->timeseries, kind));
}

void StatisticsWindow::CopyExplorerChart() {
  // The explorer may already have been closed and deleted, and the guarded pointer is then null.
  if (!m_explorer.isNull()) CopyCanvas(m_explorer->Model().Canvas);
}

void StatisticsWindow::SaveExplorerChartAs() {
  if (!m_explorer.isNull()) SaveChart(m_explorer->Model().Canvas, QStringLiteral("PDFplot"));
}

void StatisticsWindow::SaveTimeSeriesChartAs(TimeSeriesChartKind kind) {
  SaveChart(TimeSeriesExport(m_wb->timeseries, kind), FromUtf8(TimeSeriesCanvasName(kind)).mid(3));
}

// The history window follows the model's history: created (hidden) when the history
// comes into being, discarded with it (Clear, Quit), rows and visibility as the model says.
void StatisticsWindow::RenderHistory() {
  // Renders the history window from the model: it is discarded when the history no longer exists
  // and otherwise created on first need. Its own signals come back as model commands.
  const History& history = m_wb->history;
  if (!history.Exists) {
    DiscardHistoryWindow();
    return;
  }
  // A new window is wired once, here. Later renders only pass it the model.
  if (m_history.isNull()) {
    m_history = new HistoryWindow(this);
    // The satellite windows open 240 twips right and below the main window's top-left corner.
    m_history->move(frameGeometry().topLeft() + QPoint(240 / kTwipsPerPixel, 240 / kTwipsPerPixel));
    connect(m_history, &HistoryWindow::rowTicked, this, [this](int row, bool ticked) {
      RunCommand([this, row, ticked] { TickHistoryRow(*m_wb, row, ticked); });
    });
    connect(m_history, &HistoryWindow::deleteClicked, this,
            [this] { RunCommand([this] { DeleteTickedHistoryRows(*m_wb); }); });
    connect(m_history, &HistoryWindow::closeClicked, this, [this] { RunCommand([this] { CloseHistory(*m_wb); }); });
    connect(m_history, &HistoryWindow::copyRequested, this,
            [this] { QGuiApplication::clipboard()->setText(m_history->CopyText(), QClipboard::Clipboard); });
  }
  m_history->Render(history);
}

// The time-series window follows the model's: created by the first analysis that shows
// it, discarded with it (Close, Clear, Quit); raised with the focus by every analysis
// that shows it.
void StatisticsWindow::RenderTimeSeries() {
  // Renders the time-series window from the model in the same create-or-discard way as the history
  // window.
  const TimeSeriesState& state = m_wb->timeseries;
  if (!state.Exists) {
    DiscardTimeSeriesWindow();
    return;
  }
  if (m_timeSeries.isNull()) {
    m_timeSeries = new TimeSeriesWindow(this);
    m_timeSeries->move(frameGeometry().topLeft() + QPoint(240 / kTwipsPerPixel, 240 / kTwipsPerPixel));
    TimeSeriesWindow* window = m_timeSeries;
    connect(window, &TimeSeriesWindow::chartClicked, this,
            [this](TimeSeriesChartKind kind) { RunCommand([this, kind] { ShowTimeSeriesChart(*m_wb, kind); }); });
    connect(window, &TimeSeriesWindow::closeClicked, this, [this] { RunCommand([this] { CloseTimeSeries(*m_wb); }); });
    connect(window, &TimeSeriesWindow::pointerMoved, this, [this](TimeSeriesChartKind kind, QPointF at) {
      RunCommand([this, kind, at] { TimeSeriesPointerMove(*m_wb, kind, at.x(), at.y()); });
    });
    connect(window, &TimeSeriesWindow::pointerLeft, this,
            [this](TimeSeriesChartKind kind) { RunCommand([this, kind] { TimeSeriesPointerLeft(*m_wb, kind); }); });
    connect(window, &TimeSeriesWindow::pointerOverButton, this,
            [this] { RunCommand([this] { TimeSeriesPointerOverButton(*m_wb); }); });
    connect(window, &TimeSeriesWindow::copyRequested, this, [this](TimeSeriesChartKind kind) { CopyTimeSeriesChart(kind); });
    connect(window, &TimeSeriesWindow::saveRequested, this, [this](TimeSeriesChartKind kind) { SaveTimeSeriesChartAs(kind); });
    // The counter restarts at 0 for a new window. A model ShowCount other than 0 then raises it on
    // this same render; for example, ShowCount 1 against 0 raises it once.
    m_timeSeriesShowCount = 0;
  }
  m_timeSeries->Render(state);
  m_timeSeries->setVisible(state.Visible);
  // Raising follows the count, not visibility, so later renders at the same count leave window
  // order and focus alone.
  if (state.ShowCount != m_timeSeriesShowCount) {
    m_timeSeriesShowCount = state.ShowCount;
    m_timeSeries->raise();
    m_timeSeries->activateWindow();
  }
}

// The progress window shows exactly while a ranking runs; the ranking window follows the
// model's ranking: created by the first ranking that ends, discarded with it (Clear, an
// EVA replacement or restore, Quit), raised by every new ranking.
void StatisticsWindow::RenderRanking() {
  // Handles two windows: the progress window, which exists only while a ranking runs, and the
  // ranking window, which follows the model's ranking.
  const RankingState& state = m_wb->ranking;
  if (state.Running) {
    if (m_rankingProgress.isNull()) {
      m_rankingProgress = new RankingProgress(this);
      connect(m_rankingProgress, &RankingProgress::cancelClicked, this,
              [this] { RunCommand([this] { CancelRanking(*m_wb); }); });
    }
    m_rankingProgress->Render(state);
    if (!m_rankingProgress->isVisible()) {
      // The progress window is positioned only when it first appears: centred horizontally on the
      // main window, with its top at the main window's centre line.
      m_rankingProgress->move(frameGeometry().center() - QPoint(m_rankingProgress->width() / 2, 0));
      m_rankingProgress->show();
    }
  } else if (!m_rankingProgress.isNull()) {
    // Its signals are cut before the deferred delete so that nothing from it reaches this window
    // in the meantime. Clearing the pointer makes the next ranking create a new one.
    m_rankingProgress->disconnect(this);
    m_rankingProgress->hide();
    m_rankingProgress->deleteLater();
    m_rankingProgress = nullptr;
  }

  if (!state.Exists) {
    DiscardRankingWindow();
    return;
  }
  if (m_ranking.isNull()) {
    m_ranking = new RankingWindow(this);
    m_ranking->move(frameGeometry().topLeft() + QPoint(240 / kTwipsPerPixel, 240 / kTwipsPerPixel));
    connect(m_ranking, &RankingWindow::showRequested, this, [this](DistributionId id) {
      RunCommand(CommandEffect::ChangesFit, [this, id] { ShowRankedFit(*m_wb, id); });
    });
    connect(m_ranking, &RankingWindow::closeClicked, this, [this] { RunCommand([this] { CloseRanking(*m_wb); }); });
    // As with the time-series window, the count restarts at 0 for each new ranking window.
    m_rankingShowCount = 0;
  }
  m_ranking->Render(state);
  if (state.ShowCount != m_rankingShowCount) {
    m_rankingShowCount = state.ShowCount;
    m_ranking->raise();
    m_ranking->activateWindow();
  }
}

// Hiding, disconnecting and deferred deletion leave the window inert at once. A null pointer makes
// a second discard a no-op.
void StatisticsWindow::DiscardRankingWindow() {
  if (m_ranking.isNull()) return;
  // Deferred: the window may be discarded from inside one of its own signals.
  m_ranking->disconnect(this);
  m_ranking->hide();
  m_ranking->deleteLater();
  m_ranking = nullptr;
}

// Builds the copied text: a heading line naming the checked distribution, function and penalty
// when a distribution is checked, then the panel's cells, all tab-separated.
QString StatisticsWindow::ResultsText() const {
  const Workbench& wb = *m_wb;
  QList<QStringList> rows;
  // Which fit the fitted column shows, as the history names it.
  if (const std::optional<DistributionId> fitted = CheckedDistribution(wb)) {
    rows << QStringList{FromUtf8(Settings(*fitted).HistoryName), QString::fromLatin1(FunctionCaption(wb.fit.Function)),
                        QString::fromLatin1(PenaltyCaption(wb.fit.Penalty))};
  }
  rows << m_panel->Cells();
  return TabSeparated(rows);
}

void StatisticsWindow::CopyResults() {
  // A copy requested while the window is closing is ignored.
  if (m_closing) return;
  QGuiApplication::clipboard()->setText(ResultsText(), QClipboard::Clipboard);
}

void StatisticsWindow::DiscardTimeSeriesWindow() {
  // Same pattern as DiscardRankingWindow.
  if (m_timeSeries.isNull()) return;
  // Deferred: the window may be discarded from inside one of its own signals.
  m_timeSeries->disconnect(this);
  m_timeSeries->hide();
  m_timeSeries->deleteLater();
  m_timeSeries = nullptr;
}

void StatisticsWindow::DiscardHistoryWindow() {
  // Same pattern as DiscardRankingWindow.
  if (m_history.isNull()) return;
  // Deferred: the window may be discarded from inside one of its own signals.
  m_history->disconnect(this);
  m_history->hide();
  m_history->deleteLater();
  m_history = nullptr;
}

// ---------------------------------------------------------------------------------
// Commands

void StatisticsWindow::RunCommand(const std::function<void()>& command) { RunCommand(CommandEffect::Shows, command); }

// m_commandDepth counts commands in progress, including one that starts while an outer command is
// processing events. A pending quit is finished only by the outermost command: Quit during a long
// computation sets the flag at depth 1, the computation returns, depth falls to 0, and FinishQuit
// runs instead of Render. When kalvemir::RunCommand returns false, nothing is rendered and the
// pending quit is not checked.
void StatisticsWindow::RunCommand(CommandEffect effect, const std::function<void()>& command) {
  if (m_closing) return;
  ++m_commandDepth;
  const bool ran = kalvemir::RunCommand(*m_wb, effect, command);
  --m_commandDepth;
  if (!ran) return;
  if (m_quitPending && m_commandDepth == 0) {
    FinishQuit();
    return;
  }
  Render();
}

void StatisticsWindow::ShowHelp(HelpPage page) {
  // Each help page has its own window, made once and reused. If the user closes and deletes it,
  // the guarded pointer becomes null and a new one is made.
  QPointer<HelpWindow>& window = m_helpWindows[static_cast<std::size_t>(page)];
  if (window.isNull()) {
    window = new HelpWindow(page, this);
    window->move(frameGeometry().topLeft() + QPoint(240 / kTwipsPerPixel, 240 / kTwipsPerPixel));
    connect(window, &HelpWindow::exploreRequested, this, &StatisticsWindow::ShowExplorer);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void StatisticsWindow::ShowExplorer() {
  if (m_explorer.isNull()) {
    // A single explorer window is shared by every help page that asks for it. It is given the
    // workbench's host.
    m_explorer = new ExplorerWindow(&m_wb->host, this);
    m_explorer->move(frameGeometry().topLeft() + QPoint(240 / kTwipsPerPixel, 240 / kTwipsPerPixel));
    connect(m_explorer, &ExplorerWindow::copyRequested, this, &StatisticsWindow::CopyExplorerChart);
    connect(m_explorer, &ExplorerWindow::saveRequested, this, &StatisticsWindow::SaveExplorerChartAs);
  }
  m_explorer->show();
  m_explorer->raise();
  m_explorer->activateWindow();
}

void StatisticsWindow::ShowHistoryWindow() {
  RunCommand([this] { ShowHistory(*m_wb); });
  // Raising depends on what the model decided: if it did not create or show the history, there is
  // nothing to bring forward.
  if (m_history.isNull() || !m_history->isVisible()) return;
  m_history->raise();
  m_history->activateWindow();
}

// Quit(*m_wb) lets the model accept or refuse. A refusal re-renders to show whatever the model
// changed while asking. An accepted quit during a command is postponed until that command unwinds.
StatisticsWindow::QuitDecision StatisticsWindow::DecideQuit() {
  if (m_closing || m_quitPending) return QuitDecision::Deferred;
  const bool end = Quit(*m_wb);
  if (!end) {
    Render();
    return QuitDecision::Cancelled;
  }
  if (m_commandDepth > 0) {
    // A computation is processing events below us: it sees QuitRequested at its next
    // event point and returns; RunCommand then closes the window.
    m_quitPending = true;
    return QuitDecision::Deferred;
  }
  return QuitDecision::Now;
}

void StatisticsWindow::QuitClicked() {
  // Deferred and Cancelled need nothing more here: RunCommand finishes a deferred quit, and a
  // cancelled one has already rendered.
  if (DecideQuit() == QuitDecision::Now) FinishQuit();
}

void StatisticsWindow::FinishQuit() {
  // m_closing is set before close() so that closeEvent accepts at once instead of asking again.
  m_closing = true;
  CloseOtherWindows();
  close();
}

// The three model-driven windows are discarded first, which hides them. The loop then closes every
// remaining visible top-level window, such as help, the explorer and the progress window.
void StatisticsWindow::CloseOtherWindows() {
  DiscardHistoryWindow();
  DiscardTimeSeriesWindow();
  DiscardRankingWindow();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible()) window->close();
  }
}

// A close from the window manager goes through the same decision as the Quit button. A deferred or
// cancelled quit ignores the event, so the window stays open.
void StatisticsWindow::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  // The window manager's close is the Quit button.
  if (DecideQuit() == QuitDecision::Now) {
    m_closing = true;
    CloseOtherWindows();
    event->accept();
    return;
  }
  event->ignore();
}

// Child widgets (the readout boxes, the labels and strips around the canvas) swallow
// pointer moves, so leaving a canvas counts as arriving where the pointer now is.
void StatisticsWindow::PointerLeftCanvas() {
  if (m_closing) return;
  // Starts from the widget now under the cursor and walks up through its parents to see where the
  // pointer went.
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  for (QWidget* w = under; w != nullptr; w = w->parentWidget()) {
    // Another canvas reports its own pointer move, so leaving this one needs no command.
    if (qobject_cast<CanvasWidget*>(w) != nullptr) return;  // onto another canvas: its own move follows
    if (w == m_panel || w == m_bootstrapFrame || w == m_evaFrame) {
      RunCommand([this] { PointerOverPanelOrFrame(*m_wb); });
      return;
    }
  }
  RunCommand([this] { PointerOverBackground(*m_wb); });
}

// Background moves run PointerOverBackground but still reach the background. Moves over the panel
// or a frame are consumed after their command. Every other event goes to the base filter.
bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && !m_closing) {
    if (watched == m_background) {
      RunCommand([this] { PointerOverBackground(*m_wb); });
    } else if (watched == m_panel || watched == m_bootstrapFrame || watched == m_evaFrame) {
      RunCommand([this] { PointerOverPanelOrFrame(*m_wb); });
      // Handled here: the move must not travel on to the background behind the frame.
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kalvemir::ui
