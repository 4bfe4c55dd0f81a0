// Kalvemir - the history window "StatisticsHistory".
#include "ui/history_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/history_edit.h"
#include "ui/canvas_widget.h"
#include "ui/colours.h"
#include "ui/display_box.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

// The designed window is 17040 twips wide: narrower than the table, which then scrolls.
constexpr int kReferenceWidth = 17040 / kTwipsPerPixel;

// Serves as the window's outer margin and spacing and, halved, as the table's left and right
// padding.
constexpr int kMargin = 8;
constexpr int kGroupGap = 8;  // between the name, the fit settings, the fit quality, the values and the ticks

// Appends the row number to an object-name stem; for example, ("lblDistribution", 3) gives
// "lblDistribution3".
QString Numbered(std::string_view stem, int row) { return FromUtf8(stem) + QString::number(row); }

// Amber marks a cell the model flags, and every other cell is reset to white, so a reused box
// never keeps an old colour.
void RenderCell(QLineEdit* box, const ResultCell& cell) {
  SetBoxText(box, QString::fromStdString(cell.Text));
  SetBoxColour(box, cell.Amber ? kAmber : kWhite);
}

// Skips setText when the text is unchanged, since Render refreshes every row on each call.
void SetLabelText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

// Column widths and row positions of the table, from the window font.
struct TableMetrics {
  // These are starting values only; Measure sets every field from the font.
  int RowHeight = 20;
  int HeadingHeight = 32;
  int NameWidth = 150;
  int FunctionWidth = 50;
  int PenaltyKindWidth = 50;
  int IterationsWidth = 60;
  int PenaltyWidth = 70;
  int ReliabilityWidth = 60;
  int ValueWidth = 70;
  int DeleteWidth = 50;

  // Neighbouring boxes share their border line, like the cells of a sheet; row 0 (the
  // calculated values) stands a little apart from the stored fits.
  int RowTop(int row) const { return HeadingHeight + 4 + row * (RowHeight - 1) + (row > 0 ? 6 : 0); }
};

// Each width is the widest of its heading and sample contents, plus padding. The heading height
// holds two lines because headings word-wrap, and rows are at least 20 pixels high. With RowHeight
// 20 and HeadingHeight 32, RowTop puts row 0 at 36, row 1 at 32 + 4 + 19 + 6 = 61 and row 2 at 80.
// Rows 1 and 2 thus overlap by one pixel, while row 0 ends 5 pixels above row 1.
TableMetrics Measure(const QFontMetrics& fm) {
  auto widest = [&fm](std::initializer_list<const char*> texts) {
    int width = 0;
    for (const char* text : texts) width = std::max(width, fm.horizontalAdvance(QString::fromUtf8(text)));
    return width;
  };
  TableMetrics m;
  m.RowHeight = std::max(20, fm.height() + 6);
  m.HeadingHeight = 2 * fm.height() + 2;
  m.NameWidth = widest({"generalised extreme value", "calculated from data"}) + 8;
  m.FunctionWidth = widest({"function", "CDF"}) + 12;
  m.PenaltyKindWidth = widest({"penalty", "C-vM"}) + 12;
  m.IterationsWidth = widest({"iterations", "100000"}) + 14;
  // The penalty carries four figures, the other values three.
  m.PenaltyWidth = widest({"penalty", "-1.234e-05", "-0.0001234"}) + 14;
  m.ReliabilityWidth = widest({"reliability", "99.9"}) + 14;
  // Three figures take up to ten characters below 1e9 ("-123000000"); a longer value
  // shows its start, with the whole value as its tooltip.
  m.ValueWidth = widest({"-1.23e-05", "-0.000123", "-123000000", "kurtosis"}) + 14;
  m.DeleteWidth = widest({"delete"}) + 16;
  return m;
}

// Headings sit at the top of the table, bottom-aligned, so a one-line heading lines up just above
// the rows with a wrapped two-line one.
QLabel* MakeHeading(const QString& text, int left, int width, int height, QWidget* parent) {
  auto* heading = new QLabel(text, parent);
  heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  heading->setWordWrap(true);
  heading->setGeometry(left, 0, width, height);
  return heading;
}

// Right-aligned, so the figures of a column line up on their last digit.
QLineEdit* MakeValueBox(const QString& name, const QRect& geometry, QWidget* parent) {
  QLineEdit* box = MakeDisplayBox(name, parent);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setGeometry(geometry);
  return box;
}

}  // namespace

// The flags leave out the close-button hint, so the title bar shows no close box.
HistoryWindow::HistoryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("StatisticsHistory"));
  setWindowTitle(tr("History"));
  SetBackground(this, kBackground);

  auto* table = new QWidget;
  BuildTable(table);
  // The right-click menu is built afresh on each request and runs modally. Copy only emits
  // copyRequested; the copying is left to whoever listens.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    copy->setObjectName(QStringLiteral("mnuHistoryCopy"));
    connect(copy, &QAction::triggered, this, &HistoryWindow::copyRequested);
    menu.exec(mapToGlobal(at));
  });

  m_scroll = new QScrollArea(this);
  m_scroll->setWidget(table);
  // Not resizable: the table keeps the fixed size BuildTable gives it and scrolls when the
  // viewport is smaller.
  m_scroll->setWidgetResizable(false);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetBackground(m_scroll->viewport(), kBackground);

  m_delete = new QPushButton(tr("Delete"), this);
  m_delete->setObjectName(QStringLiteral("cmdDelete"));
  m_delete->setAutoDefault(false);
  m_delete->setEnabled(false);
  m_close = new QPushButton(tr("Close"), this);
  m_close->setObjectName(QStringLiteral("cmdClose"));
  m_close->setToolTip(tr("Exit Help"));
  m_close->setAutoDefault(false);
  // Both buttons share one width of at least 75 pixels, wide enough for the Delete caption.
  const int buttonWidth = std::max(75, fontMetrics().horizontalAdvance(QStringLiteral("Delete")) + 24);
  for (QPushButton* button : {m_delete, m_close}) button->setMinimumWidth(buttonWidth);
  // While Render is updating the controls, clicks produce no signals, so the model never hears of
  // a change it is itself showing.
  connect(m_delete, &QPushButton::clicked, this, [this] {
    if (!m_rendering) emit deleteClicked();
  });
  connect(m_close, &QPushButton::clicked, this, [this] {
    if (!m_rendering) emit closeClicked();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_delete);
  buttons->addSpacing(kMargin);
  buttons->addWidget(m_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  layout->addWidget(m_scroll, 1);
  layout->addLayout(buttons);

  // The designed width, and the height the whole table needs with a horizontal scroll
  // bar under it, so only the width ever scrolls.
  const int frame = 2 * m_scroll->frameWidth();
  // A horizontal scroll bar is counted only when the table plus its frame is wider than the room
  // left inside the designed width's two margins.
  const int scrollBarHeight = table->width() + frame > kReferenceWidth - 2 * kMargin
                                  ? m_scroll->horizontalScrollBar()->sizeHint().height()
                                  : 0;
  // Sums the top margin, the table, the frame, the scroll bar, the layout spacing, the button row
  // and the bottom margin.
  const int height = kMargin + table->height() + frame + scrollBarHeight + kMargin +
                     m_close->sizeHint().height() + kMargin;
  resize(kReferenceWidth, height);
}

// Places absolutely positioned controls for row 0 and rows 1 to kHistoryRows. The order in which
// headings are appended here fixes the column order CopyText relies on.
void HistoryWindow::BuildTable(QWidget* table) {
  const TableMetrics m = Measure(fontMetrics());

  // Column lefts, left to right: name, function, penalty kind | iterations, penalty,
  // reliability | twelve values | delete tick.
  const int nameLeft = kMargin / 2;
  const int functionLeft = nameLeft + m.NameWidth + kGroupGap;
  const int penaltyKindLeft = functionLeft + m.FunctionWidth;
  const int iterationsLeft = penaltyKindLeft + m.PenaltyKindWidth + kGroupGap;
  // Within a group, each box starts one pixel before the previous one ends, so neighbours share a
  // border; kGroupGap separates the groups. With ValueWidth 70, for example, valueLeft(1) is
  // valuesLeft + 69.
  const int penaltyLeft = iterationsLeft + m.IterationsWidth - 1;
  const int reliabilityLeft = penaltyLeft + m.PenaltyWidth - 1;
  const int valuesLeft = reliabilityLeft + m.ReliabilityWidth + kGroupGap;
  auto valueLeft = [&](int k) { return valuesLeft + k * (m.ValueWidth - 1); };
  const int deleteLeft = valueLeft(kStatisticRowCount) + kGroupGap;
  const int width = deleteLeft + m.DeleteWidth + kMargin / 2;

  const int h = m.HeadingHeight;
  // One heading per copied column: the empty name heading, five fit columns and kStatisticRowCount
  // values. This matches the cells CopyText writes per row; the delete heading is left out.
  m_headings << QString();
  m_headings << MakeHeading(tr("function"), functionLeft, m.FunctionWidth, h, table)->text();
  m_headings << MakeHeading(tr("penalty"), penaltyKindLeft, m.PenaltyKindWidth, h, table)->text();
  m_headings << MakeHeading(tr("iterations"), iterationsLeft, m.IterationsWidth, h, table)->text();
  m_headings << MakeHeading(tr("penalty"), penaltyLeft, m.PenaltyWidth, h, table)->text();
  m_headings << MakeHeading(tr("reliability"), reliabilityLeft, m.ReliabilityWidth, h, table)->text();
  const char* const valueHeadings[kStatisticRowCount] = {
      "mean",     "std devn",    "variance",    "skewness",      "kurtosis", "median",
      "1st quartile", "3rd quartile", "1st centile", " 99th centile", "minimum",  "maximum"};
  for (int k = 0; k < kStatisticRowCount; ++k) {
    m_headings << MakeHeading(tr(valueHeadings[k]), valueLeft(k), m.ValueWidth, h, table)->text();
  }
  MakeHeading(tr("delete"), deleteLeft, m.DeleteWidth, h, table);

  // Inclusive bound: m_rows holds kHistoryRows + 1 entries, with row 0 for the calculated values.
  for (int i = 0; i <= kHistoryRows; ++i) {
    RowControls& row = m_rows[static_cast<std::size_t>(i)];
    const int top = m.RowTop(i);
    auto cell = [&](int left, int cellWidth) { return QRect(left, top, cellWidth, m.RowHeight); };

    row.Distribution = new QLabel(table);
    row.Distribution->setObjectName(Numbered("lblDistribution", i));
    row.Distribution->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row.Distribution->setGeometry(cell(nameLeft, m.NameWidth));
    for (int k = 0; k < kStatisticRowCount; ++k) {
      const std::string_view stem = ResultBoxName(ResultColumn::Fitted, static_cast<StatisticRow>(k));
      row.Fitted[static_cast<std::size_t>(k)] = MakeValueBox(Numbered(stem, i), cell(valueLeft(k), m.ValueWidth), table);
    }
    // Row 0 stops here, so its Function, PenaltyKind, Iterations, Penalty, Reliability and Delete
    // stay null; RenderRow must therefore never be given index 0.
    if (i == 0) {
      row.Distribution->setText(tr("calculated from data"));
      row.Distribution->hide();
      continue;
    }

    row.Function = new QLabel(table);
    row.Function->setObjectName(Numbered("lblFunction", i));
    row.Function->setAlignment(Qt::AlignCenter);
    row.Function->setGeometry(cell(functionLeft, m.FunctionWidth));
    row.PenaltyKind = new QLabel(table);
    row.PenaltyKind->setObjectName(Numbered("lblPenalty", i));
    row.PenaltyKind->setAlignment(Qt::AlignCenter);
    row.PenaltyKind->setGeometry(cell(penaltyKindLeft, m.PenaltyKindWidth));
    row.Iterations = MakeValueBox(Numbered("txtIterations", i), cell(iterationsLeft, m.IterationsWidth), table);
    row.Penalty = MakeValueBox(Numbered("txtPenalty", i), cell(penaltyLeft, m.PenaltyWidth), table);
    row.Reliability =
        MakeValueBox(Numbered("txtProbabilityCorrect", i), cell(reliabilityLeft, m.ReliabilityWidth), table);

    row.Delete = new QCheckBox(table);
    row.Delete->setObjectName(Numbered("chkDelete", i));
    const int tickWidth = row.Delete->sizeHint().width();
    // Centres the tick box in the delete column.
    row.Delete->setGeometry(deleteLeft + (m.DeleteWidth - tickWidth) / 2, top, tickWidth, m.RowHeight);
    // Captures the table row number i, from 1 to kHistoryRows, which is what rowTicked reports.
    connect(row.Delete, &QCheckBox::clicked, this, [this, i](bool ticked) {
      if (!m_rendering) emit rowTicked(i, ticked);
    });

    // Each stored row starts cleared and hidden until Render fills it.
    RenderRow(i, nullptr);
  }
  // The height is the last row's top and height plus the half-margin padding.
  table->setFixedSize(width, m.RowTop(kHistoryRows) + m.RowHeight + kMargin / 2);
}

void HistoryWindow::RenderRow(int index, const HistoryRow* row) {
  RowControls& controls = m_rows[static_cast<std::size_t>(index)];
  // Stands in for a missing row, so a vacated row's controls lose their old texts, colours and
  // tick before being hidden.
  static const HistoryRow kEmpty;
  const HistoryRow& shown = row != nullptr ? *row : kEmpty;
  SetLabelText(controls.Distribution, QString::fromStdString(shown.Distribution));
  SetLabelText(controls.Function, QString::fromStdString(shown.Function));
  SetLabelText(controls.PenaltyKind, QString::fromStdString(shown.PenaltyKind));
  RenderCell(controls.Iterations, shown.Iterations);
  RenderCell(controls.Penalty, shown.Penalty);
  RenderCell(controls.Reliability, shown.Reliability);
  for (std::size_t k = 0; k < controls.Fitted.size(); ++k) RenderCell(controls.Fitted[k], shown.Fitted[k]);
  if (controls.Delete->isChecked() != shown.DeleteTicked) controls.Delete->setChecked(shown.DeleteTicked);

  // A row's controls show exactly while it is occupied.
  const bool occupied = row != nullptr;
  for (QWidget* widget : std::initializer_list<QWidget*>{controls.Distribution, controls.Function, controls.PenaltyKind,
                                                         controls.Iterations, controls.Penalty, controls.Reliability,
                                                         controls.Delete}) {
    widget->setVisible(occupied);
  }
  for (QLineEdit* box : controls.Fitted) box->setVisible(occupied);
}

void HistoryWindow::Render(const History& history) {
  // Refuses a nested Render; the flag also marks the span in which control signals are dropped.
  if (m_rendering) return;
  m_rendering = true;

  RowControls& row0 = m_rows[0];
  row0.Distribution->setVisible(history.Row0LabelVisible);
  for (std::size_t k = 0; k < row0.Fitted.size(); ++k) {
    // Calculated values are never shown amber.
    RenderCell(row0.Fitted[k], ResultCell{history.Row0[k], false});
  }

  for (int i = 1; i <= kHistoryRows; ++i) {
    const std::size_t index = static_cast<std::size_t>(i - 1);
    // Model row i - 1 fills table row i. With three stored rows, table rows 1 to 3 are shown and
    // rows 4 onward are cleared and hidden, so occupied rows run unbroken from row 1.
    RenderRow(i, index < history.Rows.size() ? &history.Rows[index] : nullptr);
  }
  m_delete->setEnabled(HistoryDeleteEnabled(history));

  // Visibility is set last, and only when it changes.
  if (isVisible() != history.Visible) setVisible(history.Visible);
  m_rendering = false;
}

// The first hidden stored row ends the copy, which works because Render fills rows from 1 without
// gaps. isHidden reads the explicit hide, so the text is the same whether or not the window itself
// is shown.
QString HistoryWindow::CopyText() const {
  QString text = m_headings.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (int i = 0; i <= kHistoryRows; ++i) {
    const RowControls& row = m_rows[static_cast<std::size_t>(i)];
    // Row 0 has no function, penalty, iterations or reliability; its cells stay empty.
    if (i > 0 && row.Distribution->isHidden()) break;
    // When the model hides row 0's name, its name cell is left empty.
    QStringList cells{row.Distribution->isHidden() ? QString() : row.Distribution->text()};
    if (i == 0) {
      cells << QString() << QString() << QString() << QString() << QString();
    } else {
      cells << row.Function->text() << row.PenaltyKind->text() << row.Iterations->text() << row.Penalty->text()
            << row.Reliability->text();
    }
    for (const QLineEdit* box : row.Fitted) cells << box->text();
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

// Accepting lets the close go ahead. Without WA_DeleteOnClose the window is only hidden, and
// closeClicked tells the owner, just as the Close button does.
void HistoryWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close (there is no close box, but Alt+F4 and the taskbar still
  // close windows) hides the window like Close; its rows stay.
  event->accept();
  emit closeClicked();
}

}  // namespace kalvemir::ui
