// Kalvemir - the ranking window and the progress window of a ranking.
#include "ui/ranking_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "fit/fit_settings.h"
#include "stats/number_reading.h"
#include "ui/colours.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

// Fills the ranking window's sortable table from a RankingState and shows the progress window of a
// running ranking. Fill turns each RankingEntry into one row of RankingItem cells that carry a
// sort key, the ranking order and the distribution id; Render refills only when ShowCount changes.
// The windows change no model: user actions leave as showRequested, closeClicked and
// cancelClicked, with Show and the Close button ignored while Render runs.
constexpr int kMargin = 8;

// Enumerator order is the column order: kHeadings and the widths array in the constructor are
// indexed by it, and kColumnCount sizes them.
enum Column { kRankColumn, kDistributionColumn, kPenaltyColumn, kReliabilityColumn, kIterationsColumn, kParametersColumn, kAmberColumn, kNoteColumn, kColumnCount };

const char* const kHeadings[kColumnCount] = {"rank",       "distribution", "penalty",      "reliability (%)",
                                             "iterations", "parameters",   "amber values", "note"};

// Rows without a fit sort after every fitted row in the number columns.
constexpr double kNoValue = std::numeric_limits<double>::max();
constexpr int kKeyRole = Qt::UserRole;        // the number a column sorts by
constexpr int kOrderRole = Qt::UserRole + 1;  // ties: the ranking's own order
constexpr int kIdRole = Qt::UserRole + 2;     // the distribution of the row


// A cell that sorts by its key (numbers) or its text, ties in the ranking's order.
class RankingItem : public QTableWidgetItem {
 public:
  RankingItem(const QString& text, bool numeric) : QTableWidgetItem(text), numeric_(numeric) {}
  // Qt's sort calls this. Number columns compare the kKeyRole doubles, so 10 sorts after 9 where
  // text would put it first; other columns compare text for the locale. Equal keys fall back to
  // the row's place in the ranking, so ties keep that order in an ascending sort.
  bool operator<(const QTableWidgetItem& other) const override {
    if (numeric_) {
      const double a = data(kKeyRole).toDouble();
      const double b = other.data(kKeyRole).toDouble();
      if (a != b) return a < b;
    } else {
      const int c = text().localeAwareCompare(other.text());
      if (c != 0) return c < 0;
    }
    return data(kOrderRole).toInt() < other.data(kOrderRole).toInt();
  }

 private:
  bool numeric_;
};

QString FunctionName(FitFunction function) { return function == FitFunction::QF ? QStringLiteral("QF") : QStringLiteral("CDF"); }

QString PenaltyName(PenaltyKind penalty) {
  switch (penalty) {
    case PenaltyKind::CramerVonMises: return QStringLiteral("Cram\u00e9r-von Mises");
    case PenaltyKind::AndersonDarling: return QStringLiteral("Anderson-Darling");
    case PenaltyKind::KolmogorovSmirnov: return QStringLiteral("Kolmogorov-Smirnov");
  }
  return {};
}

// A message's lines on one line of the table.
QString OneLine(const std::string& text) {
  QString line = QString::fromStdString(text);
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

// Refused and failed rows show their reason behind a prefix; fitted rows join their messages with
// "; ", giving an empty note when there are none.
QString Note(const RankingEntry& entry) {
  switch (entry.Status) {
    case RankingStatus::Refused: return QStringLiteral("refused: ") + OneLine(entry.Reason);
    case RankingStatus::Failed: return QStringLiteral("failed: ") + OneLine(entry.Reason);
    case RankingStatus::Fitted: break;
  }
  QStringList messages;
  for (const std::string& message : entry.Messages) messages << OneLine(message);
  return messages.join(QStringLiteral("; "));
}

// The reliability key is the number read from the start of the box text, so the column sorts by
// value rather than by text.
double ReadBack(const std::string& text) { return ReadLeadingNumber(text).Value; }

}  // namespace

QString TabSeparated(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
  return text;
}

RankingWindow::RankingWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Ranking"));
  setWindowTitle(tr("Ranking"));
  SetBackground(this, kBackground);

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lblRankingStatus"));

  // Rows are read-only and selected whole, one at a time, so a selection names a single
  // distribution; the event filter sees Enter before the table does.
  m_table = new QTableWidget(0, kColumnCount, this);
  m_table->setObjectName(QStringLiteral("grdRanking"));
  QStringList headings;
  for (const char* heading : kHeadings) headings << tr(heading);
  m_table->setHorizontalHeaderLabels(headings);
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSortingEnabled(true);
  m_table->setContextMenuPolicy(Qt::CustomContextMenu);
  m_table->installEventFilter(this);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setPalette(QPalette());
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { ShowCurrentRow(); });
  // The position arrives in viewport coordinates, hence the mapping through the viewport; the menu
  // is built anew each time and exec blocks until it closes.
  connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    copy->setObjectName(QStringLiteral("mnuRankingCopy"));
    connect(copy, &QAction::triggered, this, &RankingWindow::Copy);
    menu.exec(m_table->viewport()->mapToGlobal(at));
  });

  m_show = new QPushButton(tr("Show"), this);
  m_show->setObjectName(QStringLiteral("cmdShow"));
  m_show->setToolTip(tr("Fit the selected distribution in the main window"));
  m_show->setAutoDefault(false);
  m_close = new QPushButton(tr("Close"), this);
  m_close->setObjectName(QStringLiteral("cmdClose"));
  m_close->setAutoDefault(false);
  connect(m_show, &QPushButton::clicked, this, [this] { ShowCurrentRow(); });
  // A click that arrives while Render is changing the window is dropped.
  connect(m_close, &QPushButton::clicked, this, [this] {
    if (!m_rendering) emit closeClicked();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_show);
  buttons->addSpacing(kMargin);
  buttons->addWidget(m_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  layout->addWidget(m_status);
  layout->addWidget(m_table, 1);
  layout->addLayout(buttons);

  const QFontMetrics fm = fontMetrics();
  // Eight pixels of padding per row; each column is as wide as a sample of its widest expected
  // text plus padding, so the longest distribution name and the note sample fit unclipped.
  const int rowHeight = fm.height() + 8;
  m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
  const int widths[kColumnCount] = {
      fm.horizontalAdvance(QStringLiteral("rank")) + 24,
      fm.horizontalAdvance(QStringLiteral("generalised extreme value")) + 16,
      fm.horizontalAdvance(QStringLiteral("-0.0001234")) + 28,
      fm.horizontalAdvance(QStringLiteral("reliability (%)")) + 24,
      fm.horizontalAdvance(QStringLiteral("iterations")) + 24,
      fm.horizontalAdvance(QStringLiteral("parameters")) + 24,
      fm.horizontalAdvance(QStringLiteral("amber values")) + 24,
      fm.horizontalAdvance(QStringLiteral("refused: Anderson-Darling penalty function cannot")) + 16};
  int tableWidth = 2 * m_table->frameWidth() + 4;
  for (int c = 0; c < kColumnCount; ++c) {
    m_table->setColumnWidth(c, widths[c]);
    tableWidth += widths[c];
  }
  // Tall enough for the header and one row per distribution, so a full ranking needs no scrolling;
  // both sizes are capped at 1100 by 640.
  const int tableHeight = m_table->horizontalHeader()->sizeHint().height() + kDistributionCount * rowHeight +
                          2 * m_table->frameWidth() + 4;
  m_table->setMinimumSize(std::min(tableWidth, 1100), std::min(tableHeight, 640));
  resize(minimumSizeHint());
}

void RankingWindow::Fill(const RankingState& state) {
  // For example 250 values fitted by CDF under Anderson-Darling read "250 values, CDF,
  // Anderson-Darling"; a QF ranking is rewritten to "250 values, QF", without the penalty.
  QString status = tr("%1 values, %2, %3").arg(state.SampleSize).arg(FunctionName(state.Function), PenaltyName(state.Penalty));
  if (state.Function == FitFunction::QF) status = tr("%1 values, QF").arg(state.SampleSize);
  if (!state.Complete) status += tr(": incomplete, the fits were stopped");
  m_status->setText(status);

  // With sorting on, a setItem could re-sort the table and move row r before its later cells are
  // set, scattering one entry over several rows.
  m_table->setSortingEnabled(false);
  m_table->clearContents();
  m_table->setRowCount(static_cast<int>(state.Entries.size()));
  for (int r = 0; r < static_cast<int>(state.Entries.size()); ++r) {
    const RankingEntry& entry = state.Entries[static_cast<std::size_t>(r)];
    const bool fitted = entry.Status == RankingStatus::Fitted;
    // Every cell carries its sort key, its index in the ranking and the distribution id, so any
    // column can sort and the id survives any reordering.
    auto put = [&](int column, const QString& text, bool numeric, double key, bool amber = false) {
      auto* item = new RankingItem(text, numeric);
      item->setData(kKeyRole, key);
      item->setData(kOrderRole, r);
      item->setData(kIdRole, static_cast<int>(entry.Id));
      if (numeric) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (amber) item->setBackground(kAmber);
      m_table->setItem(r, column, item);
    };
    put(kRankColumn, fitted ? QString::number(entry.Rank) : QString(), true, fitted ? entry.Rank : kNoValue);
    put(kDistributionColumn, FromUtf8(Settings(entry.Id).HistoryName), false, 0.0);
    put(kPenaltyColumn, fitted ? QString::fromStdString(entry.PenaltyBox.Text) : QString(), true,
        fitted ? entry.PenaltyValue : kNoValue);
    // "n/a" sorts below every reliability shown.
    const bool tested = fitted && entry.ReliabilityBox.Text != "n/a";
    // Three tiers of key: the number shown, -1 for a fitted "n/a", kNoValue for no fit; amber
    // shading applies only to fitted rows.
    put(kReliabilityColumn, fitted ? QString::fromStdString(entry.ReliabilityBox.Text) : QString(), true,
        tested ? ReadBack(entry.ReliabilityBox.Text) : (fitted ? -1.0 : kNoValue), fitted && entry.ReliabilityBox.Amber);
    put(kIterationsColumn, fitted ? QString::fromStdString(entry.IterationsBox.Text) : QString(), true,
        fitted ? entry.Iterations : kNoValue, fitted && entry.IterationsBox.Amber);
    put(kParametersColumn, QString::number(entry.ParameterCount), true, entry.ParameterCount);
    put(kAmberColumn, fitted ? QString::number(entry.AmberCount) : QString(), true, fitted ? entry.AmberCount : kNoValue);
    put(kNoteColumn, Note(entry), false, 0.0);
  }
  m_table->setSortingEnabled(true);
  // Sorting by rank restores the ranking's order after any heading click the user made, unfitted
  // rows last in their ranking order, and the first row is then selected.
  m_table->sortItems(kRankColumn, Qt::AscendingOrder);
  if (m_table->rowCount() > 0) m_table->selectRow(0);
}

// m_shown starts at 0, so a state whose ShowCount is 0 never fills the table. A repeated
// ShowCount, such as 3 then 3, leaves the rows and the user's sort and selection alone; a new one
// such as 4 rebuilds and re-sorts them. Nested Render calls are dropped.
void RankingWindow::Render(const RankingState& state) {
  if (m_rendering) return;
  m_rendering = true;
  if (state.ShowCount != m_shown) {
    m_shown = state.ShowCount;
    Fill(state);
  }
  if (isVisible() != state.Visible) setVisible(state.Visible);
  m_rendering = false;
}

// Rows come out in the table's current order, after any sort the user chose; an empty cell gives
// an empty string, so every line has the same number of tabs.
QString RankingWindow::CopyText() const {
  QList<QStringList> rows;
  QStringList headings;
  for (int c = 0; c < m_table->columnCount(); ++c) headings << m_table->horizontalHeaderItem(c)->text();
  rows << headings;
  for (int r = 0; r < m_table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < m_table->columnCount(); ++c) {
      const QTableWidgetItem* item = m_table->item(r, c);
      cells << (item != nullptr ? item->text() : QString());
    }
    rows << cells;
  }
  return TabSeparated(rows);
}

void RankingWindow::Copy() { QGuiApplication::clipboard()->setText(CopyText(), QClipboard::Clipboard); }

void RankingWindow::ShowCurrentRow() {
  if (m_rendering) return;
  const int row = m_table->currentRow();
  if (row < 0) return;
  const QTableWidgetItem* item = m_table->item(row, kDistributionColumn);
  if (item == nullptr) return;
  emit showRequested(static_cast<DistributionId>(item->data(kIdRole).toInt()));
}

bool RankingWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return and keypad Enter are consumed so the table does not act on them as well; every other
    // key goes on to the table.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ShowCurrentRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RankingWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close hides the window like Close; its rows stay.
  event->accept();
  emit closeClicked();
}

// Its minimum width fits a long sample progress line plus margins, and is at least 360 pixels.
RankingProgress::RankingProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("RankingProgress"));
  setWindowTitle(tr("Fit all and rank"));
  SetBackground(this, kBackground);
  m_text = new QLabel(this);
  m_text->setObjectName(QStringLiteral("lblRankingProgress"));
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("prgRanking"));
  m_bar->setTextVisible(false);
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("cmdRankingCancel"));
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &RankingProgress::cancelClicked);
  auto* row = new QHBoxLayout;
  row->addWidget(m_bar, 1);
  row->addSpacing(kMargin);
  row->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(m_text);
  layout->addLayout(row);
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("Fitting 20 of 20: generalised extreme value")) + 2 * kMargin;
  setMinimumWidth(std::max(width, 360));
}

void RankingProgress::Render(const RankingState& state) {
  const QString text = QString::fromStdString(state.ProgressText);
  if (m_text->text() != text) m_text->setText(text);
  // QProgressBar shows a busy indicator when minimum and maximum are both 0; clamping to 1 turns a
  // maximum of 0 into an empty bar instead.
  m_bar->setMaximum(std::max(1, state.ProgressMaximum));
  m_bar->setValue(state.ProgressValue);
  // Once a cancel is requested the button stays disabled until a state without the request
  // arrives.
  m_cancel->setEnabled(!state.CancelRequested);
}

void RankingProgress::closeEvent(QCloseEvent* event) {
  // Closing the progress window is its Cancel.
  event->ignore();
  emit cancelClicked();
}

}  // namespace kalvemir::ui
