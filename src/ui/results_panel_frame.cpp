// Kalvemir - the results panel: calculated, confidence and fitted columns.
#include "ui/results_panel_frame.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/colours.h"
#include "ui/display_box.h"
#include "ui/greek_text.h"
#include "ui/qt_text.h"

namespace kalvemir::ui {
namespace {

// Lays out the results panel at fixed pixel positions computed from PanelMetrics, with no layout
// manager: headings over three box columns, one label and three boxes per statistic row, then four
// lower rows holding sample size, iterations, penalty and reliability in the first column beside
// up to four fitted parameters, symbol and value, in the other two. Render copies a ResultsPanel's
// texts and amber flags into those boxes and shows only the parameters marked visible; Cells reads
// the displayed texts back as rows of strings.
void RenderCell(QLineEdit* box, const ResultCell& cell) {
  SetBoxText(box, QString::fromStdString(cell.Text));
  SetBoxColour(box, cell.Amber ? kAmber : kWhite);
}

QLabel* MakeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(alignment);
  return label;
}

}  // namespace

ResultsPanelFrame::ResultsPanelFrame(const PanelMetrics& m, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fraResults"));
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);

  // Left edges of the three box columns, a gap apart: with LabelWidth 100, BoxWidth 80 and Gap 4
  // they fall at 104, 188 and 272, and the frame is 352 wide.
  const int columnLeft[3] = {m.LabelWidth + m.Gap, m.LabelWidth + m.BoxWidth + 2 * m.Gap,
                             m.LabelWidth + 2 * m.BoxWidth + 3 * m.Gap};
  const int width = columnLeft[2] + m.BoxWidth;

  // Headings: two lines where a heading is wider than its column, bottom-aligned.
  const int headingHeight = 2 * fontMetrics().height();
  const char* headings[3] = {"calculated", "confidence +/-", "fitted"};
  for (int c = 0; c < 3; ++c) {
    QLabel* heading = MakeLabel(QString::fromLatin1(headings[c]), Qt::AlignHCenter | Qt::AlignBottom, this);
    heading->setWordWrap(true);
    // Each heading spans its box plus a gap on both sides; a heading still too wide wraps onto the
    // second line.
    heading->setGeometry(columnLeft[c] - m.Gap, 0, m.BoxWidth + 2 * m.Gap, headingHeight);
    m_headings[static_cast<std::size_t>(c)] = heading;
  }

  // With a 16-pixel font, Gap 4 and RowPitch 24, the headings take 32 pixels, so row 0 starts at
  // 36 and row 2 at 84.
  auto rowTop = [&](int row) { return headingHeight + m.Gap + row * m.RowPitch; };
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const auto row = static_cast<StatisticRow>(r);
    QLabel* label = MakeLabel(FromUtf8(StatisticRowLabel(row)), Qt::AlignRight | Qt::AlignVCenter, this);
    label->setGeometry(0, rowTop(r), m.LabelWidth, m.RowHeight);
    m_rowLabels[static_cast<std::size_t>(r)] = label;
    for (int c = 0; c < 3; ++c) {
      QLineEdit* box = MakeDisplayBox(FromUtf8(ResultBoxName(static_cast<ResultColumn>(c), row)), this);
      box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      box->setGeometry(columnLeft[c], rowTop(r), m.BoxWidth, m.RowHeight);
      m_cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = box;
    }
  }

  // The four lower rows sit a half row below the statistics.
  const int lowerTop = rowTop(kStatisticRowCount) + m.RowPitch / 2;
  // Pairs each lower row's caption and box name with the member that receives its box, so one loop
  // builds all four.
  struct Lower {
    const char* Label;
    const char* Box;
    QLineEdit** Member;
  };
  const Lower lower[4] = {{"sample size", "txtSampleSize", &m_sampleSize},
                          {"iterations", "txtIterations", &m_iterations},
                          {"penalty", "txtPenalty", &m_penalty},
                          {"reliability (%)", "txtProbabilityCorrect", &m_reliability}};
  const QFont parameterFont = ParameterFont(font());
  for (int i = 0; i < 4; ++i) {
    const int top = lowerTop + i * m.RowPitch;
    QLabel* label = MakeLabel(QString::fromLatin1(lower[i].Label), Qt::AlignRight | Qt::AlignVCenter, this);
    label->setGeometry(0, top, m.LabelWidth, m.RowHeight);
    m_lowerLabels[static_cast<std::size_t>(i)] = label;
    QLineEdit* box = MakeDisplayBox(QString::fromLatin1(lower[i].Box), this);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(columnLeft[0], top, m.BoxWidth, m.RowHeight);
    *lower[i].Member = box;

    // Fitted parameters: the symbol right-aligned under the confidence column, its
    // value in the fitted column.
    QLabel* symbol = MakeLabel(QString(), Qt::AlignRight | Qt::AlignVCenter, this);
    // Named lblParameter1 to lblParameter4 beside txtParameter1 to txtParameter4; both stay hidden
    // until Render shows a visible parameter.
    symbol->setObjectName(QStringLiteral("lblParameter%1").arg(i + 1));
    symbol->setFont(parameterFont);
    symbol->setGeometry(columnLeft[1], top, m.BoxWidth, m.RowHeight);
    symbol->hide();
    QLineEdit* value = MakeDisplayBox(QStringLiteral("txtParameter%1").arg(i + 1), this);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(columnLeft[2], top, m.BoxWidth, m.RowHeight);
    value->hide();
    m_parameterLabels[static_cast<std::size_t>(i)] = symbol;
    m_parameterBoxes[static_cast<std::size_t>(i)] = value;
  }
  // The frame ends at the bottom of the fourth lower row.
  setFixedSize(width, lowerTop + 3 * m.RowPitch + m.RowHeight);
}

// Every cell takes its text, and amber or white, from the panel on each call.
void ResultsPanelFrame::Render(const ResultsPanel& panel) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < kStatisticRowCount; ++r) {
      RenderCell(m_cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)],
                 panel.Cell(static_cast<ResultColumn>(c), static_cast<StatisticRow>(r)));
    }
  }
  RenderCell(m_sampleSize, panel.SampleSize);
  RenderCell(m_iterations, panel.Iterations);
  RenderCell(m_penalty, panel.Penalty);
  RenderCell(m_reliability, panel.Reliability);
  for (std::size_t i = 0; i < 4; ++i) {
    const ParameterCell& parameter = panel.Parameters[i];
    QLabel* label = m_parameterLabels[i];
    const QString caption = ParameterCaption(parameter.Label, parameter.Greek);
    // The caption is set only when it changes.
    if (label->text() != caption) label->setText(caption);
    label->setVisible(parameter.Visible);
    SetBoxText(m_parameterBoxes[i], QString::fromStdString(parameter.Text));
    SetBoxColour(m_parameterBoxes[i], parameter.Amber ? kAmber : kWhite);
    m_parameterBoxes[i]->setVisible(parameter.Visible);
  }
}

// A grid of displayed texts: an empty corner and the three headings; each statistic row's label
// and three boxes; a row per visible parameter, symbol first and value in the fourth place where
// the fitted column sits; then the four lower rows as label and value.
QList<QStringList> ResultsPanelFrame::Cells() const {
  QList<QStringList> rows;
  QStringList headings{QString()};
  for (const QLabel* heading : m_headings) headings << heading->text();
  rows << headings;
  for (int r = 0; r < kStatisticRowCount; ++r) {
    QStringList row{m_rowLabels[static_cast<std::size_t>(r)]->text()};
    for (int c = 0; c < 3; ++c) row << m_cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]->text();
    rows << row;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // isHidden tests the box's own flag, so the rows do not depend on whether the frame itself is
    // on screen.
    if (m_parameterBoxes[i]->isHidden()) continue;
    rows << QStringList{m_parameterLabels[i]->text().trimmed(), QString(), QString(), m_parameterBoxes[i]->text()};
  }
  const QLineEdit* lower[4] = {m_sampleSize, m_iterations, m_penalty, m_reliability};
  for (std::size_t i = 0; i < 4; ++i) rows << QStringList{m_lowerLabels[i]->text(), lower[i]->text()};
  return rows;
}

}  // namespace kalvemir::ui
