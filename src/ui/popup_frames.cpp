// Kalvemir - the pop-up frames and the kernel bandwidth strips.
#include "ui/popup_frames.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/colours.h"
#include "ui/display_box.h"

namespace kalvemir::ui {
namespace {

// A plain QLineEdit the user can type into, starting empty and found by its object name.
QLineEdit* MakeEntryBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

// Not auto-default, so a popup button does not become the default button when it takes focus.
QPushButton* MakeButton(const QString& name, const QString& caption, const QString& tooltip, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(tooltip);
  button->setAutoDefault(false);
  return button;
}

QRadioButton* MakeOption(const QString& name, const QString& caption, QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  return option;
}

// Two options of which exactly one is selected, the first at the start.
void PairOptions(QRadioButton* first, QRadioButton* second, QObject* owner) {
  auto* group = new QButtonGroup(owner);
  group->addButton(first);
  group->addButton(second);
  first->setChecked(true);
}

QLabel* MakeHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

// The shared look of each popup: a raised one-pixel panel on the window background. Mouse tracking
// lets the frame receive mouse moves with no button held.
void MakePopup(QFrame* frame, const QString& name) {
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setLineWidth(1);
  frame->setMouseTracking(true);
  SetBackground(frame, kBackground);
}

}  // namespace

// Opens with 50 trials and 95 % confidence. The current-trial box is disabled and serves only to
// show progress.
BootstrapFrame::BootstrapFrame(QWidget* parent) : QFrame(parent) {
  MakePopup(this, QStringLiteral("fraBootstrap"));
  m_trials = MakeEntryBox(QStringLiteral("txtBootstrapTrials"), this);
  m_trials->setText(QStringLiteral("50"));
  m_confidence = MakeEntryBox(QStringLiteral("txtBootstrapConfidence"), this);
  m_confidence->setText(QStringLiteral("95"));
  m_currentTrial = MakeEntryBox(QStringLiteral("txtCurrentBootstrapTrial"), this);
  m_currentTrial->setEnabled(false);
  m_start = MakeButton(QStringLiteral("cmdBootstrapStart"), tr("Start"), tr("Start bootstrap"), this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(tr("trials"), this));
  layout->addWidget(m_trials);
  layout->addSpacing(4);
  layout->addWidget(new QLabel(tr("confidence %"), this));
  layout->addWidget(m_confidence);
  layout->addSpacing(4);
  layout->addWidget(new QLabel(tr("current trial"), this));
  layout->addWidget(m_currentTrial);
  layout->addSpacing(8);
  layout->addWidget(m_start);
  // Fixed to the layout's preferred size, so this must come after every widget is added; the frame
  // then starts hidden.
  setFixedSize(sizeHint());
  hide();
}

EvaFrame::EvaFrame(QWidget* parent) : QFrame(parent) {
  MakePopup(this, QStringLiteral("fraEVA"));
  // One tooltip is shared by both Highlight buttons.
  const QString highlightTip = tr("Highlight extreme data in grid");

  // Threshold exceedance.
  m_limit = MakeEntryBox(QStringLiteral("txtLimit"), this);
  m_limit->setToolTip(tr("Limit exceeded by extreme values"));
  m_greaterThan = MakeOption(QStringLiteral("optGreaterThan"), tr("greater than"), this);
  m_lessThan = MakeOption(QStringLiteral("optLessThan"), tr("less than"), this);
  PairOptions(m_greaterThan, m_lessThan, this);
  m_events = MakeEntryBox(QStringLiteral("txtEvents"), this);
  // The events and periods counts are disabled boxes, and both Replace buttons also start
  // disabled.
  m_events->setEnabled(false);
  m_exceedanceHighlight = MakeButton(QStringLiteral("cmdExceedanceHighlight"), tr("Highlight"), highlightTip, this);
  m_exceedances = MakeOption(QStringLiteral("optExceedances"), tr("exceedances"), this);
  m_intervals = MakeOption(QStringLiteral("optIntervals"), tr("intervals"), this);
  PairOptions(m_exceedances, m_intervals, this);
  m_useExceedanceData = MakeButton(QStringLiteral("cmdUseExceedanceData"), tr("Replace"),
                                   tr("Replace original data with exceedances or intervals"), this);
  m_useExceedanceData->setEnabled(false);

  // Period maxima or minima.
  m_period = MakeEntryBox(QStringLiteral("txtPeriod"), this);
  m_periodMaxima = MakeOption(QStringLiteral("optPeriodMaxima"), tr("maxima"), this);
  m_periodMinima = MakeOption(QStringLiteral("optPeriodMinima"), tr("minima"), this);
  PairOptions(m_periodMaxima, m_periodMinima, this);
  m_periods = MakeEntryBox(QStringLiteral("txtIntervals"), this);
  m_periods->setEnabled(false);
  m_periodHighlight = MakeButton(QStringLiteral("cmdPeriodHighlight"), tr("Highlight"), highlightTip, this);
  m_usePeriodData = MakeButton(QStringLiteral("cmdUsePeriodData"), tr("Replace"),
                               tr("Replace original data with minima or maxima"), this);
  m_usePeriodData->setEnabled(false);

  // Both halves share the rows, so their boxes and buttons line up.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 6, 8, 8);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(3);
  int row = 0;
  grid->addWidget(MakeHeading(tr("threshold exceedance"), this), row, 0);
  grid->addWidget(MakeHeading(tr("period maxima (or minima)"), this), row++, 1);
  grid->addWidget(new QLabel(tr("limit"), this), row, 0);
  grid->addWidget(new QLabel(tr("interval"), this), row++, 1);
  grid->addWidget(m_limit, row, 0);
  grid->addWidget(m_period, row++, 1);
  grid->addWidget(m_greaterThan, row, 0);
  grid->addWidget(m_periodMaxima, row++, 1);
  grid->addWidget(m_lessThan, row, 0);
  grid->addWidget(m_periodMinima, row++, 1);
  grid->addWidget(new QLabel(tr("events"), this), row, 0);
  grid->addWidget(new QLabel(tr(" periods"), this), row++, 1);
  grid->addWidget(m_events, row, 0);
  grid->addWidget(m_periods, row++, 1);
  grid->addWidget(m_exceedanceHighlight, row, 0);
  grid->addWidget(m_periodHighlight, row++, 1);
  grid->addWidget(m_exceedances, row++, 0);
  grid->addWidget(m_intervals, row++, 0);
  grid->addWidget(m_useExceedanceData, row, 0);
  grid->addWidget(m_usePeriodData, row++, 1);
  // Fixed to the grid's preferred size once every widget is placed; the frame starts hidden.
  setFixedSize(sizeHint());
  hide();
}

// Writes the four texts from the model and checks one option of each pair; the exclusive group
// unchecks its partner.
void EvaFrame::Render(const ExtremeValues& eva) {
  SetBoxText(m_limit, QString::fromStdString(eva.Limit));
  SetBoxText(m_events, QString::fromStdString(eva.Events));
  SetBoxText(m_period, QString::fromStdString(eva.Period));
  SetBoxText(m_periods, QString::fromStdString(eva.Periods));
  (eva.LimitDirection == Direction::GreaterThan ? m_greaterThan : m_lessThan)->setChecked(true);
  (eva.Use == ExceedanceUse::Exceedances ? m_exceedances : m_intervals)->setChecked(true);
  (eva.Kind == PeriodKind::Maxima ? m_periodMaxima : m_periodMinima)->setChecked(true);
}

// Names the frame, slider and box from stem with the prefixes "fra", "hsb" and "txt".
BandwidthStrip::BandwidthStrip(const QString& stem, int rowHeight, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fra") + stem);
  setFrameShape(QFrame::NoFrame);
  SetBackground(this, kBackground);
  auto* caption = new QLabel(tr("kernel bandwidth"), this);
  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setObjectName(QStringLiteral("hsb") + stem);
  // The slider starts at 33 on a scale of 0 to 100.
  m_slider->setRange(0, 100);
  m_slider->setValue(33);
  m_box = MakeDisplayBox(QStringLiteral("txt") + stem, this);
  // Wide enough for "-0.000123" plus 10 pixels. Its height matches the caller's row height.
  m_box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0.000123")) + 10);
  m_box->setFixedHeight(rowHeight);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(caption);
  layout->addWidget(m_slider, 1);
  layout->addWidget(m_box);
  const int minimumWidth = 3735 / 15;
  // The width is at least 3735 / 15 = 249 pixels; beyond that it is the caption, 120 pixels of
  // slider, the box and the two 6-pixel spacings. With a 100-pixel caption and a 70-pixel box,
  // that is 100 + 120 + 70 + 12 = 302. The strip starts hidden.
  setFixedSize(qMax(minimumWidth, caption->sizeHint().width() + 120 + m_box->width() + 12), rowHeight);
  hide();
}

}  // namespace kalvemir::ui
