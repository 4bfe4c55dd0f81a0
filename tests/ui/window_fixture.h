// Kalvemir UI tests - a main window on a fake host, and ways to reach its controls.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <string>
#include <vector>

#include "app/workbench.h"
#include "support/fake_host.h"
#include "ui/colours.h"
#include "ui/statistics_window.h"

namespace kalvemir::test {

// A menu caption as the user reads it: a mnemonic's '&' is not shown, "&&" reads '&'.
inline QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A '&' followed by any character is dropped and that character is kept, so "&File" reads
    // "File" and "A&&B" reads "A&B"; a lone trailing '&' is kept because nothing follows it.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : window(&host) { window.show(); }

  template <typename T>
  T* Find(const QString& name) const {
    T* found = window.findChild<T*>(name);
    // A missing control is only a non-fatal failure, so the test goes on and the caller gets null.
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
  }
  QPushButton* Button(const QString& name) const { return Find<QPushButton>(name); }
  QLineEdit* Box(const QString& name) const { return Find<QLineEdit>(name); }
  QAction* Action(const QString& name) const { return Find<QAction>(name); }
  QMenu* Menu(const QString& name) const { return Find<QMenu>(name); }
  QScrollBar* GridBar() const { return Find<QScrollBar>(QStringLiteral("vsbGrid")); }
  QLineEdit* GridBox(int i) const { return Box(QStringLiteral("txtGrid%1").arg(i)); }

  // The enabled state the user sees: a menu or an item, or a widget.
  bool Enabled(const QString& name) const {
    // Menus are checked first because a QMenu is also a QWidget, and the menu bar shows its
    // menuAction's state rather than the widget's.
    if (auto* menu = window.findChild<QMenu*>(name)) return menu->menuAction()->isEnabled();
    // Actions are not widgets, so only this branch can find them.
    if (auto* action = window.findChild<QAction*>(name)) return action->isEnabled();
    if (auto* widget = window.findChild<QWidget*>(name)) return widget->isEnabled();
    ADD_FAILURE() << "no control named " << name.toStdString();
    return false;
  }

  void PasteText(const std::string& text) {
    // The clipboard must be set before the click, since the paste button reads it from the host.
    host.clipboard = text;
    Button(QStringLiteral("cmdDataPaste"))->click();
  }
  void PasteCount(int count) {
    std::string text;
    // PasteCount(3) pastes "1\r\n2\r\n3\r\n", one value per line.
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";
    PasteText(text);
  }
  Workbench& Model() { return window.Model(); }

  // The host is declared before the window, so it is built first and destroyed last, and the
  // window's pointer to it stays valid for the window's whole life.
  FakeHost host;
  ui::StatisticsWindow window;
};

// Names of the commands and their enabled state in each state of the work.
struct StateRow {
  const char* name;
  bool enabled;
};

// Each row is checked with Enabled, so a name may be a menu, an action or a widget.
inline const std::vector<StateRow> kEmptyState = {
    {"cmdDataPaste", true},  {"cmdQuit", true},       {"Help", true},        {"cmdBootstrap", false},
    {"cmdEVA", false},       {"cmdRefresh", false},   {"cmdDataClear", false}, {"Chart", false},
    {"FunctionType", false}, {"Penalty", false},      {"Distribution", false}, {"History", false},
    {"TimeSeries", false},   {"vsbGrid", false},
};

// The loaded table adds the plot items, four enabled and five disabled.
inline const std::vector<StateRow> kLoadedState = {
    {"cmdDataPaste", false}, {"cmdQuit", true},        {"Help", true},         {"cmdBootstrap", true},
    {"cmdEVA", true},        {"cmdRefresh", false},    {"cmdDataClear", true}, {"Chart", true},
    {"FunctionType", true},  {"Penalty", true},        {"Distribution", true}, {"History", true},
    {"TimeSeries", true},    {"vsbGrid", true},        {"Histogram", true},    {"KernelDensity", true},
    {"EDF", true},           {"KernelCumulative", true}, {"PDF", false},        {"CDF", false},
    {"PPplot", false},       {"QQplot", false},        {"Bootstrap", false},
};

}  // namespace kalvemir::test
