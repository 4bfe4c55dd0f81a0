// Kalvemir - the data grid: twenty display boxes and the scroll bar beside them.
#pragma once

#include <QFrame>
#include <array>

#include "app/dataset.h"

class QLineEdit;
class QScrollBar;

namespace kalvemir::ui {

// picGrid holds fraGrid (the boxes txtGrid0..txtGrid19) and vsbGrid.
class DataGrid : public QFrame {
  Q_OBJECT

 public:
  // Boxes `rowHeight` high, wide enough for every value the grid can show.
  DataGrid(int rowHeight, QWidget* parent);

  // Shows the pasted values from the scroll position on, with their colours; the
  // scroll bar takes the model's range and position without reporting a scroll.
  void Render(const Dataset& dataset, bool scrollEnabled);

  QScrollBar* ScrollBar() const { return m_scrollBar; }

 protected:
  void wheelEvent(QWheelEvent* event) override;

 signals:
  // The user moved the scroll bar (dragging or a completed change).
  void scrolled(int position);

 private:
  std::array<QLineEdit*, kGridRows> m_boxes{};
  QScrollBar* m_scrollBar = nullptr;
  bool m_rendering = false;
};

}  // namespace kalvemir::ui
