// Kalvemir - the data grid: twenty display boxes and the scroll bar beside them.
#include "ui/data_grid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <QScrollBar>

#include "stats/number_text.h"
#include "ui/colours.h"
#include "ui/display_box.h"

namespace kalvemir::ui {

DataGrid::DataGrid(int rowHeight, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("picGrid"));
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("fraGrid"));
  int boxWidth = 0;
  for (int i = 0; i < kGridRows; ++i) {
    auto* box = static_cast<DisplayBox*>(MakeDisplayBox(QStringLiteral("txtGrid%1").arg(i), frame));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (i == 0) {
      // Every pasted value shows whole: fifteen digits and a sign at the normal size, the
      // longest exponent form ("-1.23456789012345e-100") in the smallest font the box uses.
      boxWidth = std::max(box->WidthToShow(QStringLiteral("-888888888888888")),
                          box->WidthToShow(QStringLiteral("-8.88888888888888e-888"), DisplayBox::kSmallestFontScale));
    }
    // Neighbouring boxes share their border line, like the cells of a sheet column.
    box->setGeometry(0, i * (rowHeight - 1), boxWidth, rowHeight);
    m_boxes[static_cast<std::size_t>(i)] = box;
  }
  const int height = kGridRows * (rowHeight - 1) + 1;
  frame->setGeometry(0, 0, boxWidth, height);

  m_scrollBar = new QScrollBar(Qt::Vertical, this);
  m_scrollBar->setObjectName(QStringLiteral("vsbGrid"));
  m_scrollBar->setRange(1, 10000);
  m_scrollBar->setPageStep(19);
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setEnabled(false);
  const int barWidth = m_scrollBar->sizeHint().width();
  m_scrollBar->setGeometry(boxWidth, 0, barWidth, height);
  setFixedSize(boxWidth + barWidth, height);

  // Dragging and completed changes both move the grid, so it follows the thumb.
  auto report = [this](int position) {
    if (!m_rendering) emit scrolled(position);
  };
  connect(m_scrollBar, &QScrollBar::sliderMoved, this, report);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, report);
}

// The wheel over the boxes moves the grid as the wheel over its scroll bar does.
void DataGrid::wheelEvent(QWheelEvent* event) {
  if (m_scrollBar->isEnabled()) {
    QCoreApplication::sendEvent(m_scrollBar, event);
  } else {
    event->ignore();
  }
}

void DataGrid::Render(const Dataset& dataset, bool scrollEnabled) {
  m_rendering = true;
  m_scrollBar->setRange(dataset.GridMinimum, dataset.GridMaximum);
  m_scrollBar->setValue(dataset.GridPosition);
  m_scrollBar->setEnabled(scrollEnabled);
  m_rendering = false;

  for (int i = 0; i < kGridRows; ++i) {
    QLineEdit* box = m_boxes[static_cast<std::size_t>(i)];
    const std::size_t index = static_cast<std::size_t>(dataset.GridPosition - 1 + i);
    if (dataset.GridShown && dataset.GridPosition >= 1 && index < dataset.PastedData.size()) {
      SetBoxText(box, QString::fromStdString(NumberText(dataset.PastedData[index])));
      const bool cyan = index < dataset.GridColours.size() && dataset.GridColours[index] == GridColour::Cyan;
      SetBoxColour(box, cyan ? kCyan : kWhite);
    } else {
      SetBoxText(box, QString());
      SetBoxColour(box, kWhite);
    }
  }
}

}  // namespace kalvemir::ui
