// Kalvemir - a help window: a page of text with a Close button.
#pragma once

#include <QWidget>

#include "ui/help_text.h"

class QScrollArea;

namespace kalvemir::ui {

struct HelpPageInfo {
  const char* MenuItem;     // "HelpIntroduction"
  const char* MenuCaption;  // "Introduction"
  const char* WindowName;   // "StatisticsHelpIntroduction"
  const char* Caption;      // "Help: Introduction"
  const char* CloseTooltip;
};
const HelpPageInfo& HelpInfo(HelpPage page);

// The designed size of a help window, in pixels (9720 by 7320 twips). A desktop font
// that needs more room makes the window taller, up to the screen; beyond that the text
// scrolls.
inline constexpr int kHelpWidth = 9720 / 15;
inline constexpr int kHelpHeight = 7320 / 15;

// Closing the window discards it; the Help menu creates it again when asked. The
// distribution page has an Explore button, which asks for the explorer and closes
// the page.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow(HelpPage page, QWidget* parent);

  HelpPage Page() const { return m_page; }

 signals:
  void exploreRequested();

 private:
  void FitHeight();

  HelpPage m_page;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_column = nullptr;
};

}  // namespace kalvemir::ui
