// Kalvemir - a help window: a page of text with a Close button.
#pragma once

#include <QWidget>

namespace kalvemir::ui {

// The seven help pages of the Help menu, in menu order.
enum class HelpPage { Introduction, Charts, Bootstrap, Function, Distribution, EVA, TimeSeries };
inline constexpr int kHelpPageCount = 7;

struct HelpPageInfo {
  const char* MenuItem;     // "HelpIntroduction"
  const char* MenuCaption;  // "Introduction"
  const char* WindowName;   // "StatisticsHelpIntroduction"
  const char* Caption;      // "Help: Introduction"
  const char* CloseTooltip;
};
const HelpPageInfo& HelpInfo(HelpPage page);

// Closing the window discards it; the Help menu creates it again when asked.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(HelpPage page, QWidget* parent);

  HelpPage Page() const { return m_page; }

 private:
  HelpPage m_page;
};

}  // namespace kalvemir::ui
