// Seeded random user actions on the real main window, with the window's state rules
// checked after every action (and during fits, when the user may still act).
//
// Replay one run: KALVEMIR_RANDOM_SEED=<seed> ui_tests --gtest_filter='RandomActions*'
// Optional: KALVEMIR_RANDOM_ACTIONS=<count per seed>, KALVEMIR_RANDOM_TRACE=1 prints every
// action as it starts (for a crash, which cannot print its own action index).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/workbench.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"
#include "stats/column_text.h"
#include "stats/number_text.h"
#include "support/fake_host.h"
#include "ui/colours.h"
#include "ui/statistics_window.h"

namespace kalvemir::test {
namespace {

// Seeds used when KALVEMIR_RANDOM_SEED is unset. Each seed runs its own session on a fresh window,
// and the coverage checks at the end add up the counts of all of them.
constexpr std::uint64_t kDefaultSeeds[] = {20240611, 7, 1234567, 99991, 31337};
constexpr int kDefaultActionsPerSeed = 2000;
// The number of latest action descriptions a failure report lists.
constexpr std::size_t kTrailLength = 25;

// A host whose event processing (once per fit iteration) may let the user act.
class RandomHost : public FakeHost {
 public:
  // The fake host's own processing runs first, then the hook. The session sets the hook to
  // DuringFit, so every event point inside a fit becomes a chance for the user to act.
  void ProcessEvents() override {
    FakeHost::ProcessEvents();
    if (during) during();
  }
  // Empty by default; the session clears it in its destructor before the window goes away.
  std::function<void()> during;
};

// What the user has done to the data, as the user knows it from the messages. A paste
// that is refused, or whose statistics fail, leaves the state it found.
enum class DataState { Empty, TooFew, Loaded };

const char* StateName(DataState state) {
  switch (state) {
    case DataState::Empty: return "Empty";
    case DataState::TooFew: return "TooFew";
    case DataState::Loaded: return "Loaded";
  }
  // None of the three enumerators reaches this line; it only keeps every path returning a value.
  return "?";
}

// Object names of menu items; Candidates offers only the ones the user can reach at that moment.
const std::vector<const char*> kChartItems = {"Histogram", "KernelDensity", "PDF",        "EDF",
                                              "KernelCumulative", "CDF",    "PPplot",     "QQdata",
                                              "QQcentiles",       "VarMean", "Centiles",  "KurtSkew"};
const std::vector<const char*> kFunctionItems = {"CDFfit", "QFfit"};
const std::vector<const char*> kPenaltyItems = {"CramerVonMises", "AndersonDarling", "KolmogorovSmirnov"};
const std::vector<const char*> kHelpItems = {"HelpIntroduction", "Charts",  "HelpBootstrap", "HelpFunction",
                                             "HelpDistribution", "HelpEVA", "HelpTimeSeries"};

// ---------------------------------------------------------------------------------
// Clipboard texts

class TextMaker {
 public:
  explicit TextMaker(std::mt19937_64& rng) : m_rng(rng) {}

  // A clipboard text and a short name of its kind.
  std::pair<std::string, std::string> Make() {
    // The pick runs 0..99, so the thresholds are percentages: 40 small samples, 11 large, 6
    // spreadsheet copies, 3 decimal commas, 3 texts without data lines, 6 too few, 5 too large, 5
    // identical, 7 random bytes, 7 junk lines and 7 extreme magnitudes.
    const int pick = Int(0, 99);
    if (pick < 40) return {Sample(Int(20, 40)), "sample"};
    // Enough values for the EVA frame to open.
    if (pick < 51) return {Sample(Int(51, 90)), "large sample"};
    if (pick < 57) return {SpreadsheetCopy(), "spreadsheet copy"};
    if (pick < 60) return {DecimalCommas(), "decimal commas"};
    if (pick < 63) return {Pick<std::string>({"", "   ", "\t", "12", "\r\n\r\n", "Flow\r\n"}), "no lines"};
    if (pick < 69) return {Sample(Int(1, 19)), "too few"};
    if (pick < 74) return {TooLarge(), "too large"};
    if (pick < 79) return {Identical(), "identical"};
    if (pick < 86) return {RandomBytes(), "random bytes"};
    if (pick < 93) return {JunkLines(), "junk lines"};
    return {Extreme(), "extreme magnitudes"};
  }

 private:
  // Both ends are included, so Int(0, 99) has 100 outcomes.
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_rng); }
  double Normal() { return std::normal_distribution<double>(0.0, 1.0)(m_rng); }
  template <typename T>
  T Pick(std::initializer_list<T> items) {
    // A uniform index into the list; the list must not be empty.
    return *(items.begin() + Int(0, static_cast<int>(items.size()) - 1));
  }

  // "\r\n" is listed twice, so it comes half the time, "\n" and "\r" a quarter each.
  std::string LineEnd() { return Pick<std::string>({"\r\n", "\r\n", "\n", "\r"}); }

  // One of five formats so the parser sees every form. For 2.25: "2.25" (%.17g), "2.250" (%.3f),
  // "2.250000e+00" (%.6e), "2" (%.0f) or "2.25" (%g).
  std::string Format(double value) {
    char buffer[64];
    switch (Int(0, 4)) {
      case 0: std::snprintf(buffer, sizeof buffer, "%.17g", value); break;
      case 1: std::snprintf(buffer, sizeof buffer, "%.3f", value); break;
      case 2: std::snprintf(buffer, sizeof buffer, "%.6e", value); break;
      case 3: std::snprintf(buffer, sizeof buffer, "%.0f", value); break;
      default: std::snprintf(buffer, sizeof buffer, "%g", value); break;
    }
    return buffer;
  }

  // Lines joined with one kind of line break (sometimes mixed), the last break
  // sometimes left off.
  std::string Join(const std::vector<std::string>& lines) {
    // One text in ten draws a fresh break for every line; the rest use the single break drawn
    // next.
    const bool mixed = Int(0, 9) == 0;
    const std::string end = LineEnd();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += lines[i];
      // Every break but the last is always written; the last is dropped when Int(0, 4) is 0, one
      // text in five.
      if (i + 1 < lines.size() || Int(0, 4) != 0) text += mixed ? LineEnd() : end;
    }
    return text;
  }

  // Values of one of several shapes: symmetric, skewed, discrete, negative, far from 0.
  std::string Sample(int n) {
    // Eight shapes, chosen once for the whole sample, with a centre and spread drawn from short
    // lists.
    const int shape = Int(0, 7);
    const double centre = Pick<double>({0.0, 10.0, 100.0, -50.0, 0.5});
    const double spread = Pick<double>({1.0, 3.0, 0.1, 25.0});
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      double x = 0.0;
      switch (shape) {
        case 0: x = centre + spread * Normal(); break;
        case 1: x = Uniform(centre, centre + spread); break;
        // An exponential draw: the uniform draw lies in [0, 1), so 1 - U lies in (0, 1] and its
        // logarithm is finite.
        case 2: x = centre + spread * -std::log(1.0 - Uniform(0.0, 1.0)); break;
        // Dice values 1..6: a discrete sample with many ties.
        case 3: x = Int(1, 6); break;
        case 4: x = std::exp(Normal()) * spread; break;
        // Every value is -1 or less, so the sample is wholly negative.
        case 5: x = -std::fabs(spread * Normal()) - 1.0; break;
        // Values near one million with a tiny spread, far from 0 relative to their scatter.
        case 6: x = 1.0e6 + 0.01 * Normal(); break;
        // Values between 1e-8 and 2e-8, tiny magnitudes.
        default: x = 1.0e-8 * (1.0 + Uniform(0.0, 1.0)); break;
      }
      lines.push_back(Format(x));
    }
    return Join(lines);
  }

  // A column as a spreadsheet copies it: sometimes a heading, empty cells, more columns
  // (on every line or a few), and now and then a cell that holds no number.
  std::string SpreadsheetCopy() {
    const int n = Int(15, 40);
    // 2 is listed twice, so two columns come half the time.
    const int columns = Pick<int>({1, 2, 2, 3});
    // One copy in three is ragged: each extra cell then appears only one time in five, so lines
    // differ in their number of cells.
    const bool ragged = Int(0, 2) == 0;
    std::vector<std::string> lines;
    if (Int(0, 1) == 0) lines.push_back(Pick<std::string>({"Flow (m3/s)", "value\tyear", "x\ty\tz", "\tB"}));
    for (int i = 0; i < n; ++i) {
      std::string line = Format(10.0 + 3.0 * Normal());
      for (int c = 1; c < columns; ++c) {
        if (!ragged || Int(0, 4) == 0) line += "\t" + Pick<std::string>({"1998", "a", "", " 4.5"});
      }
      // The empty cell goes in as a line of its own, before the value's line.
      if (Int(0, 9) == 0) lines.push_back(Pick<std::string>({"", " \t ", "\t"}));  // an empty cell
      // One line in thirty is replaced whole by a cell that holds no number.
      if (Int(0, 29) == 0) line = Pick<std::string>({"NA", "-", "n/a\t3", "#DIV/0!"});
      lines.push_back(line);
    }
    return Join(lines);
  }

  // Values written with a decimal comma or a thousands separator, among plain ones.
  std::string DecimalCommas() {
    const int n = Int(20, 30);
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
      std::string line = Format(100.0 + 30.0 * Normal());
      // One line in five is replaced by a value written with a comma, a space or a unit.
      if (Int(0, 4) == 0) line = Pick<std::string>({"61,9", "1,234", "1 234,5", "-0,25", "3,5 kg"});
      lines.push_back(line);
    }
    return Join(lines);
  }

  std::string TooLarge() {
    std::vector<std::string> lines;
    const int n = Int(1, 30);
    for (int i = 0; i < n; ++i) lines.push_back(Format(Normal()));
    // The position runs 0..n inclusive, so the oversized value can come first, last or anywhere
    // between, in n + 1 lines.
    lines.insert(lines.begin() + Int(0, n), Pick<std::string>({"1e400", "-1e400", "1e309", "2E+999", "1d400"}));
    return Join(lines);
  }

  std::string Identical() {
    const std::string value = Pick<std::string>({"3", "0", "-2.5", "1e-300", "1e300"});
    // 20 to 30 copies of one value: a sample with no spread at all.
    return Join(std::vector<std::string>(static_cast<std::size_t>(Int(20, 30)), value));
  }

  std::string RandomBytes() {
    std::string text;
    // 0 to 400 bytes, so the text can be empty; one roll in twenty each adds "\n" or "\r\n", the
    // rest any byte from 0 to 255.
    const int length = Int(0, 400);
    for (int i = 0; i < length; ++i) {
      const int roll = Int(0, 19);
      if (roll == 0) {
        text += '\n';
      } else if (roll == 1) {
        text += "\r\n";
      } else {
        text += static_cast<char>(Int(0, 255));
      }
    }
    return text;
  }

  std::string JunkLines() {
    std::vector<std::string> lines;
    const int n = Int(15, 35);
    for (int i = 0; i < n; ++i) {
      // One line in three is a plain number; the others come from a fixed list of lines the parser
      // has to accept or refuse.
      if (Int(0, 2) == 0) {
        lines.push_back(Format(Normal() * 5.0));
      } else {
        lines.push_back(Pick<std::string>({"12 kg", "1,5", "1 000", "abc", "", "-", ".", "e5", "+3e-2", "\t7", "0x1A",
                                           "nan", "inf", "1e-400", "1D3", "  -4.5E+1  ", "--1", "1e", "5.", "\xc3\xa9"}));
      }
    }
    return Join(lines);
  }

  std::string Extreme() {
    const double scale = Pick<double>({1e150, 1e200, 1e300, 1e-150, 1e-300, 1e15});
    std::vector<std::string> lines;
    const int n = Int(20, 30);
    // Half the values are shifted by 3 before scaling, so the sample has two clusters at the
    // chosen magnitude.
    for (int i = 0; i < n; ++i) lines.push_back(Format(scale * (Normal() + (Int(0, 1) == 0 ? 0.0 : 3.0))));
    return Join(lines);
  }

  // A reference to the session's generator: one seed fixes the texts and the actions alike, and a
  // replay reproduces both.
  std::mt19937_64& m_rng;
};

// ---------------------------------------------------------------------------------
// One seeded session on a fresh window

class RandomSession {
 public:
  // Members are built in declaration order, m_rng before m_texts, so TextMaker binds to a
  // generator that is already seeded. The hook is set only once the window exists.
  RandomSession(std::uint64_t seed, bool trace) : m_seed(seed), m_rng(seed), m_texts(m_rng), m_trace(trace) {
    m_window = std::make_unique<ui::StatisticsWindow>(&m_host);
    m_window->show();
    m_host.during = [this] { DuringFit(); };
  }

  // The hook is cleared first, so closing help windows cannot reach DuringFit. The window member
  // is destroyed after this body and before the host it points to, which is declared earlier.
  ~RandomSession() {
    m_host.during = nullptr;
    CloseHelpWindows();
  }

  // Runs `count` actions; false (with a reported failure) at the first broken rule.
  bool Run(int count) {
    // m_index is a member so Step, Trace and the failure report can name the action's number.
    for (m_index = 0; m_index < count; ++m_index) {
      if (!Step()) return false;
    }
    // Only a session whose every action passed ends with Finish's Quit.
    return Finish();
  }

  std::string Summary() const {
    std::string text = "seed " + std::to_string(m_seed) + ":";
    // The map is ordered by name, so summaries of one seed compare line for line.
    for (const auto& [name, n] : m_counts) text += " " + name + "=" + std::to_string(n);
    return text;
  }
  const std::map<std::string, int>& Counts() const { return m_counts; }

 private:
  // Weights are relative to one another and need not sum to 1.
  struct Candidate {
    double Weight;
    std::function<std::string()> Act;  // performs the action, returns its description
  };

  // ---- finding controls

  QWidget* Widget(const char* name) const { return m_window->findChild<QWidget*>(QString::fromLatin1(name)); }
  // A missing action is recorded as a violation and comes back null; the items helper in
  // Candidates skips a null action.
  QAction* Action(const char* name) const {
    QAction* action = m_window->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) Fail(std::string("no action named ") + name);
    return action;
  }
  QPushButton* Button(const char* name) const { return m_window->findChild<QPushButton*>(QString::fromLatin1(name)); }
  bool ButtonEnabled(const char* name) const { return Button(name)->isEnabled(); }

  // A menu item the user can reach: it and every menu above it are enabled.
  static bool Reachable(const QAction* action) {
    if (!action->isEnabled()) return false;
    for (QObject* holder : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(holder)) return Reachable(menu->menuAction());
    }
    return true;  // on the menu bar
  }
  // The enabled state the user sees of a menu, menu item or widget.
  bool Enabled(const char* name) const {
    // Actions are searched first, then widgets; a name that matches neither is a violation and
    // counts as disabled.
    if (QAction* action = m_window->findChild<QAction*>(QString::fromLatin1(name))) return action->isEnabled();
    if (QWidget* widget = Widget(name)) return widget->isEnabled();
    Fail(std::string("no control named ") + name);
    return false;
  }

  QWidget* HistoryWindow() const {
    // Closed windows may be waiting for deferred deletion; delivering those events first keeps
    // findChild from returning a window that is about to vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_window->findChild<QWidget*>(QStringLiteral("StatisticsHistory"));
  }
  template <typename T>
  T* HistoryControl(const QString& name) const {
    QWidget* history = HistoryWindow();
    // Null when there is no history window, or when it has no control by that name.
    return history == nullptr ? nullptr : history->findChild<T*>(name);
  }

  Workbench& Model() const { return m_window->Model(); }

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p; }

  // Const so that const checks can record violations; m_violations is mutable for this.
  void Fail(const std::string& what) const { m_violations.push_back(what); }

  // ---- what an action must leave as it was

  enum Domain : unsigned { kKeepPanel = 1, kKeepCommands = 2, kKeepHistory = 4, kKeepGrid = 8, kKeepAll = 15 };
  using Snapshot = std::array<std::map<std::string, std::string>, 4>;

  static std::string BoxState(const QLineEdit* box) {
    // Text, colour name and visibility joined by '|', so a change of colour alone still counts as
    // a change.
    return box->text().toStdString() + "|" + ui::BoxColour(box).name().toStdString() + "|" +
           (box->isVisibleTo(box->window()) ? "shown" : "hidden");
  }

  // Slot 0 takes the results boxes and parameter labels, slot 1 the named actions and the buttons
  // on the background, slot 2 the history rows from the model, and slot 3 the grid boxes with the
  // scroll bar's range and value.
  Snapshot Take() const {
    Snapshot s;
    for (QLineEdit* box : Widget("fraResults")->findChildren<QLineEdit*>()) s[0][box->objectName().toStdString()] = BoxState(box);
    for (QLabel* label : Widget("fraResults")->findChildren<QLabel*>()) {
      if (label->objectName().startsWith(QStringLiteral("lblParameter"))) {
        s[0][label->objectName().toStdString()] = label->text().toStdString() + (label->isVisibleTo(m_window.get()) ? "" : " hidden");
      }
    }
    for (QAction* action : m_window->findChildren<QAction*>()) {
      if (action->objectName().isEmpty()) continue;
      // The main window's commands: not the chart menus of the time-series window.
      if (auto* owner = qobject_cast<QWidget*>(action->parent()); owner != nullptr && owner->window() != m_window.get()) {
        continue;
      }
      s[1][action->objectName().toStdString()] =
          std::string(action->isEnabled() ? "enabled" : "disabled") + (action->isChecked() ? " checked" : "");
    }
    for (QPushButton* button : Widget("background")->findChildren<QPushButton*>()) {
      s[1][button->objectName().toStdString()] =
          button->text().toStdString() + (button->isEnabled() ? " enabled" : " disabled");
    }
    const History& h = Model().history;
    s[2]["exists"] = h.Exists ? "yes" : "no";
    for (std::size_t i = 0; i < h.Rows.size(); ++i) {
      const HistoryRow& row = h.Rows[i];
      std::string text = row.Distribution + "|" + row.Function + "|" + row.PenaltyKind + "|" + row.Iterations.Text + "|" +
                         row.Penalty.Text + "|" + row.Reliability.Text + (row.DeleteTicked ? "|ticked" : "");
      // An amber cell is marked with '*', so a change of colour alone is caught.
      for (const ResultCell& cell : row.Fitted) text += "|" + cell.Text + (cell.Amber ? "*" : "");
      s[2]["row " + std::to_string(i + 1)] = text;
    }
    for (int i = 0; i < kGridRows; ++i) {
      const std::string name = "txtGrid" + std::to_string(i);
      s[3][name] = BoxState(static_cast<QLineEdit*>(Widget(name.c_str())));
    }
    auto* bar = static_cast<QScrollBar*>(Widget("vsbGrid"));
    s[3]["vsbGrid"] = std::to_string(bar->minimum()) + ".." + std::to_string(bar->maximum()) + " at " +
                      std::to_string(bar->value()) + (bar->isEnabled() ? "" : " disabled");
    return s;
  }

  // Reports what changed in the domains the action must keep.
  void ExpectKept(const Snapshot& before, const Snapshot& after, unsigned keeps) const {
    const char* const names[4] = {"results panel", "commands", "history rows", "grid"};
    for (std::size_t d = 0; d < 4; ++d) {
      // Skips domains outside the mask and domains that did not change. For the rest one violation
      // lists each entry: before {a: 1, b: 2} and after {a: 3, c: 4} give " a [1] -> [3]; c
      // appeared (4); b vanished;".
      if ((keeps & (1u << d)) == 0 || before[d] == after[d]) continue;
      std::string what = std::string("the action changed the ") + names[d] + ":";
      for (const auto& [name, value] : after[d]) {
        const auto old = before[d].find(name);
        if (old == before[d].end()) {
          what += " " + name + " appeared (" + value + ");";
        } else if (old->second != value) {
          what += " " + name + " [" + old->second + "] -> [" + value + "];";
        }
      }
      for (const auto& [name, value] : before[d]) {
        if (after[d].count(name) == 0) what += " " + name + " vanished;";
      }
      Fail(what);
    }
  }

  // ---- one step

  bool Step() {
    // The list is never empty, since PointerMove is always offered.
    std::vector<Candidate> candidates = Candidates();
    double total = 0.0;
    for (const Candidate& c : candidates) total += c.Weight;
    // A weighted draw: the roll lies in [0, total), and each weight is subtracted until the roll
    // falls inside one. With weights 10, 3 and 1 and a roll of 11.5, 11.5 - 10 = 1.5 < 3, so the
    // second is chosen.
    double roll = std::uniform_real_distribution<double>(0.0, total)(m_rng);
    // Starts at the last candidate, so a roll that rounding leaves at or above the last weight
    // still chooses one.
    const Candidate* chosen = &candidates.back();
    for (const Candidate& c : candidates) {
      if (roll < c.Weight) {
        chosen = &c;
        break;
      }
      roll -= c.Weight;
    }

    m_host.messages.clear();
    m_violations.clear();
    m_fitsDuring = 0;
    // The action sets the mask while it runs, so it is read only after Act returns; an action that
    // sets none is checked by the invariants alone.
    m_keeps = 0;
    const Snapshot before = Take();
    const std::string description = chosen->Act();
    ExpectKept(before, Take(), m_keeps);
    m_trail.push_back(description);
    if (m_trail.size() > kTrailLength) m_trail.pop_front();
    // The invariants are checked even after ExpectKept has failed, so one report lists every
    // broken rule.
    CheckInvariants();
    if (m_violations.empty()) return true;

    std::string report = "seed " + std::to_string(m_seed) + ", action #" + std::to_string(m_index) + " (" +
                         description + "), state " + StateName(m_state) + ":\n";
    for (const std::string& v : m_violations) report += "  - " + v + "\n";
    report += "  messages of the action:\n";
    for (const RecordedMessage& m : m_host.messages) report += "    [" + m.Text + "]\n";
    report += "  last actions:\n";
    for (const std::string& t : m_trail) report += "    " + t + "\n";
    // The seed fixes the whole stream, so replaying index + 1 actions ends with the failing one.
    report += "  replay: KALVEMIR_RANDOM_SEED=" + std::to_string(m_seed) + " KALVEMIR_RANDOM_ACTIONS=" +
              std::to_string(m_index + 1);
    ADD_FAILURE() << report;
    return false;
  }

  // The text with line breaks and other control or non-ASCII bytes as escapes.
  static std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\r') {
        escaped += "\\r";
      } else if (c == '\n') {
        escaped += "\\n";
      } else if (byte < 32 || byte > 126) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
        escaped += buffer;
      } else {
        escaped += c;
      }
    }
    return escaped;
  }

  void Trace(const std::string& what) const {
    // endl flushes, so the line is out before a crash can lose it.
    if (m_trace) std::cerr << "seed " << m_seed << " #" << m_index << ": " << what << std::endl;
  }

  // Rebuilt before every step from the window's current state, so only actions the user could
  // really perform are offered.
  std::vector<Candidate> Candidates() {
    std::vector<Candidate> c;
    auto add = [&c](double weight, std::function<std::string()> act) { c.push_back({weight, std::move(act)}); };

    // Paste is enabled exactly when no dataset is loaded (see the state table in CheckInvariants);
    // otherwise Ctrl+V is checked to be ignored.
    if (ButtonEnabled("cmdDataPaste")) {
      add(10, [this] { return Paste(false); });
      add(3, [this] { return Paste(true); });
    } else {
      add(1, [this] { return CtrlVWithoutPaste(); });
    }
    if (ButtonEnabled("cmdDataClear")) {
      add(0.6, [this] { return Clear(true); });
      add(1.0, [this] { return Clear(false); });
    }
    if (ButtonEnabled("cmdRefresh")) add(1.5, [this] { return Click("cmdRefresh"); });
    if (ButtonEnabled("cmdBootstrap")) add(1.5, [this] { return Click("cmdBootstrap"); });
    if (ButtonEnabled("cmdEVA")) add(1.5, [this] { return EvaButton(); });
    // Without data Quit closes at once; with data it asks, and the user says No.
    if (!ButtonEnabled("cmdDataPaste")) add(1.0, [this] { return QuitNo(); });
    if (Widget("vsbGrid")->isEnabled()) {
      add(3, [this] { return Scroll(); });
      add(1.5, [this] { return WheelOverGrid(); });
    }

    // Adds one candidate for a group of menu items, with the reachable ones copied into the
    // lambda, which runs after this list is gone.
    auto items = [&](double weight, const std::vector<const char*>& names, const char* what) {
      std::vector<QAction*> reachable;
      for (const char* name : names) {
        QAction* action = Action(name);
        if (action != nullptr && Reachable(action)) reachable.push_back(action);
      }
      if (reachable.empty()) return;
      add(weight, [this, reachable, what] {
        // Charts, the Function and Penalty choices and help pages leave the results alone.
        m_keeps = std::string(what) == "help" ? kKeepAll : kKeepPanel | kKeepHistory | kKeepGrid;
        QAction* action = reachable[static_cast<std::size_t>(Int(0, static_cast<int>(reachable.size()) - 1))];
        const std::string name = action->objectName().toStdString();
        Trace(std::string(what) + " " + name);
        ++m_counts[std::string(what)];
        action->trigger();
        return std::string(what) + " " + name;
      });
    };
    items(4, kChartItems, "chart");
    items(2.5, kFunctionItems, "function");
    items(3, kPenaltyItems, "penalty");
    items(0.3, kHelpItems, "help");
    // The normal item stands for the whole Distribution menu: if it is reachable, Fit picks any
    // distribution.
    if (Reachable(Action("NormalDistribution"))) add(9, [this] { return Fit(); });

    add(1, [this] { return PointerMove(); });
    // Offered only while a help window is showing, so there is something to close.
    if (AnyHelpWindowVisible()) add(0.5, [this] { return CloseHelp(); });
    // The frame must be both visible and enabled before the user can type into it.
    if (Widget("fraBootstrap")->isVisible() && Widget("fraBootstrap")->isEnabled()) add(0.7, [this] { return TypeTrials(); });
    if (Widget("fraEVA")->isVisible() && Widget("fraEVA")->isEnabled()) {
      add(4, [this] { return EvaHighlight(Chance(0.5)); });
      add(2, [this] { return EvaOption(); });
      add(2, [this] { return EvaType(); });
      for (const char* replace : {"cmdUseExceedanceData", "cmdUsePeriodData"}) {
        // Each Replace button is offered only while it is enabled.
        if (ButtonEnabled(replace)) add(3, [this, replace] { return EvaReplace(replace); });
      }
    }

    if (Reachable(Action("History"))) add(2, [this] { return ShowHistory(); });
    // These lists are empty unless their window is open and visible.
    for (const auto& [weight, act] : HistoryCandidates()) add(weight, act);
    if (Reachable(Action("TimeSeries"))) add(1.5, [this] { return RunTimeSeries(); });
    for (const auto& [weight, act] : TimeSeriesCandidates()) add(weight, act);
    return c;
  }

  QWidget* TimeSeriesWindow() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_window->findChild<QWidget*>(QStringLiteral("StatisticsTimeSeries"));
  }

  // What the user can do in an open time-series window: choose a chart, move the
  // pointer over it, close the window.
  std::vector<std::pair<double, std::function<std::string()>>> TimeSeriesCandidates() {
    std::vector<std::pair<double, std::function<std::string()>>> c;
    QWidget* ts = TimeSeriesWindow();
    // Empty without a visible window, so none of these actions is offered.
    if (ts == nullptr || !ts->isVisible()) return c;
    c.emplace_back(1.5, [this] {
      const char* const buttons[] = {"cmdTrend", "cmdCUSUM", "cmdPearson", "cmdModel"};
      const std::string name = buttons[Int(0, 3)];
      Trace("time series " + name);
      m_keeps = kKeepAll;
      ++m_counts["time series chart"];
      // One of the four chart buttons, each as likely.
      TimeSeriesWindow()->findChild<QPushButton*>(QString::fromStdString(name))->click();
      return "time series " + name;
    });
    c.emplace_back(1, [this] {
      m_keeps = kKeepAll;
      ++m_counts["time series pointer"];
      QWidget* canvas = nullptr;
      for (const char* name : {"picTrend", "picCUSUM", "picPearson", "picModel"}) {
        QWidget* w = TimeSeriesWindow()->findChild<QWidget*>(QString::fromLatin1(name));
        // The last visible canvas is the one moved over.
        if (w->isVisible()) canvas = w;
      }
      // Int includes both ends, so width - 1 and height - 1 keep the point inside the canvas.
      const QPointF at(Int(0, canvas->width() - 1), Int(0, canvas->height() - 1));
      const std::string description = "time series pointer over " + canvas->objectName().toStdString() + " at " +
                                      std::to_string(static_cast<int>(at.x())) + "," + std::to_string(static_cast<int>(at.y()));
      Trace(description);
      QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(canvas, &move);
      return description;
    });
    c.emplace_back(0.5, [this] {
      Trace("time series Close");
      m_keeps = kKeepAll;
      ++m_counts["time series close"];
      TimeSeriesWindow()->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
      if (TimeSeriesWindow() != nullptr) Fail("Close left the time-series window");
      return std::string("time series Close");
    });
    c.emplace_back(0.2, [this] {
      Trace("time series window manager close");
      m_keeps = kKeepAll;
      ++m_counts["time series close"];
      // The window manager's close, not the Close button.
      TimeSeriesWindow()->close();
      if (TimeSeriesWindow() != nullptr) Fail("the window manager's close left the time-series window");
      return std::string("time series window manager close");
    });
    return c;
  }

  // The Time Series menu: the window with the model, or one of its messages; nothing of
  // the main window changes.
  std::string RunTimeSeries() {
    Trace("Time Series menu");
    m_keeps = kKeepAll;
    ++m_counts["time series"];
    // A refused analysis may leave a window from an earlier run, so only a window that did not
    // exist before counts against it.
    const bool existed = Model().timeseries.Exists;
    Action("TimeSeries")->trigger();
    bool refused = false;
    for (const RecordedMessage& m : m_host.messages) {
      if (m.Text == "The data are not a time series" || m.Text == "Sorry. Unexpected error") {
        refused = true;
      } else if (m.Text.rfind("Only the first 15 coefficients\n(out of", 0) != 0) {
        Fail("Time Series showed \"" + m.Text + "\"");
      }
    }
    QWidget* ts = TimeSeriesWindow();
    if (refused) {
      ++m_counts["time series refused"];
      if (!existed && ts != nullptr) Fail("a refused analysis opened the time-series window");
    } else if (Model().stats.Available && (ts == nullptr || !ts->isVisible())) {
      Fail("the Time Series menu did not show the window");
    }
    return "Time Series menu";
  }

  // What the user can do in an open history window.
  std::vector<std::pair<double, std::function<std::string()>>> HistoryCandidates() {
    std::vector<std::pair<double, std::function<std::string()>>> c;
    QWidget* history = HistoryWindow();
    if (history == nullptr || !history->isVisible()) return c;
    // Ticking needs at least one row.
    if (!Model().history.Rows.empty()) c.emplace_back(4, [this] { return TickRow(); });
    // Delete is offered only while it is enabled, which CheckHistory ties to a ticked row.
    if (HistoryControl<QPushButton>(QStringLiteral("cmdDelete"))->isEnabled()) {
      c.emplace_back(2, [this] { return HistoryClick("cmdDelete"); });
    }
    c.emplace_back(1.2, [this] { return HistoryClick("cmdClose"); });
    c.emplace_back(0.4, [this] {
      Trace("history window manager close");
      m_keeps = kKeepAll;
      ++m_counts["history close"];
      HistoryWindow()->close();
      return std::string("history window manager close");
    });
    return c;
  }

  // ---- actions

  // Ctrl+V goes to the main window, as after a click on it.
  void PressCtrlV() {
    // The window is activated and waited for so the shortcut reaches it; if activation fails, the
    // violation is noted and the key is sent anyway.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get())) Fail("the main window could not be activated");
    QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier);
  }

  // The Paste button, or Ctrl+V while it is enabled.
  std::string Paste(bool byKeys) {
    auto [text, kind] = m_texts.Make();
    const std::string description = (byKeys ? "Ctrl+V paste " : "Paste ") + kind + " (" + std::to_string(text.size()) + " bytes)";
    Trace(description + ": " + Escaped(text));
    ++m_counts["paste"];
    if (byKeys) ++m_counts["ctrl+v paste"];
    // The fake clipboard holds the text the paste will read.
    m_host.clipboard = text;
    if (byKeys) {
      PressCtrlV();
    } else {
      Button("cmdDataPaste")->click();
    }

    // A refused text, and one whose statistics fail, loads nothing: the window's state
    // stays as it was and the text stays on the clipboard.
    bool refused = false;
    bool tooFew = false;
    bool identical = false;
    for (std::size_t i = 0; i < m_host.messages.size(); ++i) {
      // Each message is classified by its exact text or its start, since several carry a line
      // number.
      const std::string& t = m_host.messages[i].Text;
      std::string refusal;
      if (t == "No data on clipboard") refusal = "paste refused: no data";
      if (t.rfind("Value too large on line ", 0) == 0) refusal = "paste refused: too large";
      if (t.rfind("Line ", 0) == 0 && t.find(" holds no number: ") != std::string::npos) refusal = "paste refused: no number";
      if (t.rfind("Line ", 0) == 0 &&
          t.find(": use a point as the decimal separator and no thousands separators") != std::string::npos) {
        refusal = "paste refused: comma";
      }
      if (t == "Sorry. Unexpected error") refusal = "paste failed";
      if (!refusal.empty()) {
        refused = true;
        ++m_counts[refusal];
        // A refusal must carry the error icon and be the last message the paste shows.
        if (m_host.messages[i].Icon != RecordedMessage::Kind::Error) Fail("\"" + t + "\" without the error icon");
        if (i + 1 != m_host.messages.size()) Fail("a message after the refusal \"" + t + "\"");
      }
      if (t == "Only the first column was read.") {
        ++m_counts["paste several columns"];
        // The one-column notice must come before any other message.
        if (i != 0) Fail("\"Only the first column was read.\" is not the first message");
      }
      if (t.rfind("Sample size far too small", 0) == 0) tooFew = true;
      if (t == "All values identical!") identical = true;
    }
    if (!refused) {
      // A paste that is not refused moves the state: TooFew when "Sample size far too small"
      // appeared, otherwise Loaded. Clear becomes enabled, and m_identical follows this paste
      // alone.
      m_state = tooFew ? DataState::TooFew : DataState::Loaded;
      m_clearEnabled = true;
      m_identical = identical;
    }
    // A refused paste keeps the clipboard; an accepted one empties it.
    if (refused && m_host.clipboard != text) Fail("a refused paste emptied the clipboard");
    if (!refused && !m_host.clipboard.empty()) Fail("the paste left the clipboard full");
    return description;
  }

  // With a dataset loaded, Ctrl+V neither reads the clipboard nor changes anything.
  std::string CtrlVWithoutPaste() {
    Trace("Ctrl+V without Paste");
    m_keeps = kKeepAll;
    ++m_counts["ctrl+v ignored"];
    // A text is still drawn, so the generator moves on and the clipboard holds something to
    // ignore.
    const std::string text = m_texts.Make().first;
    m_host.clipboard = text;
    PressCtrlV();
    if (!m_host.messages.empty()) Fail("Ctrl+V with Paste disabled showed \"" + m_host.messages.front().Text + "\"");
    if (m_host.clipboard != text) Fail("Ctrl+V with Paste disabled emptied the clipboard");
    return "Ctrl+V without Paste";
  }

  // The wheel over a grid box scrolls three lines a notch, as over the scroll bar.
  std::string WheelOverGrid() {
    // Wheel changes only the grid.
    m_keeps = kKeepPanel | kKeepCommands | kKeepHistory;
    ++m_counts["wheel over grid"];
    auto* bar = static_cast<QScrollBar*>(Widget("vsbGrid"));
    // -3..3 notches; zero sends no delta, and the scroll bar must not move.
    const int notches = Int(-3, 3);
    const std::string box = "txtGrid" + std::to_string(Int(0, kGridRows - 1));
    const std::string description = "wheel " + std::to_string(notches) + " over " + box;
    Trace(description);
    // With the value at 5, -2 notches and three lines a notch, 5 - 6 = -1, clamped to the minimum
    // 1.
    const int expected = std::clamp(bar->value() + notches * QApplication::wheelScrollLines(), bar->minimum(), bar->maximum());
    QWidget* target = Widget(box.c_str());
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // 120 angle units make one notch, and the sign is turned so that positive notches scroll down,
    // raising the value as `expected` does.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As the desktop delivers it (sendEvent would not), travelling on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify delivers it the way the event loop does, letting an event the box ignores reach the
    // grid's parents.
    QApplication::instance()->notify(target, &wheel);
    if (bar->value() != expected) {
      Fail(description + " left the scroll bar at " + std::to_string(bar->value()) + ", not " + std::to_string(expected));
    }
    return description;
  }

  std::string Clear(bool yes) {
    const std::string description = yes ? "Clear, Yes" : "Clear, No";
    Trace(description);
    ++m_counts[yes ? "clear yes" : "clear no"];
    // The reply to the question Clear asks.
    m_host.answers = {yes};
    // No: only the pop-up frames close.
    if (!yes) m_keeps = kKeepAll;
    Button("cmdDataClear")->click();
    // Clear must ask in both cases, with a question first.
    if (m_host.messages.empty() || m_host.messages.front().Icon != RecordedMessage::Kind::Question) {
      Fail("Clear asked nothing");
    }
    if (yes) {
      // Yes empties everything, so the mirrored state returns to its start.
      m_state = DataState::Empty;
      m_clearEnabled = false;
      m_identical = false;
      m_replaced = false;
    }
    return description;
  }

  // Refresh, Bootstrap and EVA touch only the charts and the pop-up frames.
  std::string Click(const char* name) {
    m_keeps = kKeepAll;
    Trace(name);
    ++m_counts[name];
    Button(name)->click();
    return name;
  }

  std::string QuitNo() {
    Trace("Quit, No");
    m_keeps = kKeepAll;
    ++m_counts["quit no"];
    m_host.answers = {false};
    Button("cmdQuit")->click();
    if (!m_window->isVisible()) Fail("Quit answered No closed the window");
    // Exactly one message, with exactly the quit question's text.
    if (m_host.messages.size() != 1 || m_host.messages[0].Text != "Data will be deleted. Are\nyou sure you want to exit?") {
      Fail("Quit with data did not ask once");
    }
    return "Quit, No";
  }

  std::string Scroll() {
    m_keeps = kKeepPanel | kKeepCommands | kKeepHistory;
    auto* bar = static_cast<QScrollBar*>(Widget("vsbGrid"));
    // The target reaches 2 beyond each end so out-of-range values are tried: a range of 1..11
    // gives targets from -1 to 13.
    const int target = Int(bar->minimum() - 2, bar->maximum() + 2);
    std::string description;
    switch (Int(0, 2)) {
      case 0:
        description = "scroll to " + std::to_string(target);
        Trace(description);
        bar->setValue(target);
        break;
      case 1:
        description = "drag scroll thumb to " + std::to_string(target);
        Trace(description);
        // Press, move and release the thumb, so the value arrives by the slider's drag path
        // instead of setValue.
        bar->setSliderDown(true);
        bar->setSliderPosition(target);
        bar->setSliderDown(false);
        break;
      default: {
        // One of six slider actions: single step, page step, or either end.
        const auto step = std::array{QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                                     QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                                     QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum}[static_cast<std::size_t>(Int(0, 5))];
        description = "scroll step " + std::to_string(static_cast<int>(step));
        Trace(description);
        bar->triggerAction(step);
        break;
      }
    }
    ++m_counts["scroll"];
    return description;
  }

  // A distribution, the cheap ones more often: every one still comes up many times.
  std::string Fit() {
    // Static: built once from the catalogue and shared by every session; the four costly
    // distributions get half weight.
    static const std::vector<std::pair<DistributionId, double>> weights = [] {
      std::vector<std::pair<DistributionId, double>> w;
      for (const DistributionInfo& info : Catalogue()) {
        const bool costly = info.Id == DistributionId::Fisher || info.Id == DistributionId::ChiSquared ||
                            info.Id == DistributionId::Hosking || info.Id == DistributionId::Burr12;
        w.emplace_back(info.Id, costly ? 0.5 : 1.0);
      }
      return w;
    }();
    double total = 0.0;
    for (const auto& [id, w] : weights) total += w;
    // The same weighted walk as in Step, ending at the last entry if rounding leaves the roll
    // over.
    double roll = std::uniform_real_distribution<double>(0.0, total)(m_rng);
    DistributionId id = weights.back().first;
    for (const auto& [candidate, w] : weights) {
      if (roll < w) {
        id = candidate;
        break;
      }
      roll -= w;
    }
    // A gamma fit of data far from 0 (mean / std devn above 10) has a shape in the
    // thousands, and every CDF value then sums that many logarithms: seconds per fit.
    // Such data get the normal fit instead, to keep the run short; the fit tests
    // cover the large-shape gamma.
    const Statistics& stats = Model().stats;
    if (id == DistributionId::Gamma && stats.Available && std::fabs(stats.Mean) > 10.0 * stats.StdDev) {
      id = DistributionId::Normal;
    }
    const DistributionInfo& info = Info(id);
    const std::string item(info.MenuItem);
    // The Function and Penalty are read from the menus before the fit, for the description and the
    // history match below.
    const std::string function = Action("QFfit")->isChecked() ? "QF" : "CDF";
    const std::string penalty = Action("AndersonDarling")->isChecked()     ? "A-D"
                                : Action("KolmogorovSmirnov")->isChecked() ? "K-S"
                                                                            : "C-vM";
    const std::string description = "fit " + item + " (" + function + ", " + penalty + ")";
    Trace(description);
    ++m_counts["fit"];
    ++m_counts["fit " + item];

    // Taken before the fit, for the refused-fit and full-history checks after it.
    const std::size_t rowsBefore = Model().history.Rows.size();
    const auto checkedBefore = CheckedDistributions();
    const Snapshot before = Take();
    // Opens DuringFit to the event points of this fit only.
    m_fitting = true;
    Action(item.c_str())->trigger();
    m_fitting = false;

    bool refused = false;
    bool full = false;
    for (const RecordedMessage& m : m_host.messages) {
      // A refusal is recognised by the start of its message.
      if (m.Text.rfind("Anderson-Darling penalty function cannot", 0) == 0 ||
          m.Text.rfind("Calculated mean is negative.", 0) == 0) {
        refused = true;
      }
      if (m.Text == "History full\nCase not saved") full = true;
      if (m.Text == "History now full") ++m_counts["history now full"];
    }
    if (full) ++m_counts["history full"];
    const auto checkedAfter = CheckedDistributions();
    if (refused) {
      ++m_counts["fit refused"];
      if (checkedAfter != checkedBefore) Fail("a refused fit changed the check marks");
      // The previous fit stays shown and checked; nothing else changes either.
      ExpectKept(before, Take(), kKeepAll);
    }
    // A fit that keeps its check mark is stored, unless the history is full.
    if (!refused && checkedAfter == std::vector<std::string>{std::string(info.MenuCaption)}) {
      ++m_counts["fit stored or duplicate"];
      const std::string name(Settings(id).HistoryName);
      bool stored = false;
      for (const HistoryRow& row : Model().history.Rows) {
        if (row.Distribution == name && row.Function == function && row.PenaltyKind == penalty) stored = true;
      }
      if (!stored && !full) Fail("a completed fit is not in the history: " + name + " " + function + " " + penalty);
      // "History full" may appear only when the rows were already at kHistoryRows.
      if (full && rowsBefore != static_cast<std::size_t>(kHistoryRows)) Fail("\"History full\" before 17 rows");
    }
    // The description also notes how many user actions ran during the fit.
    return description + (m_fitsDuring > 0 ? " [" + std::to_string(m_fitsDuring) + " actions during the fit]" : "");
  }

  std::string ShowHistory() {
    Trace("History menu");
    m_keeps = kKeepAll;
    ++m_counts["history show"];
    Action("History")->trigger();
    QWidget* history = HistoryWindow();
    if (history == nullptr || !history->isVisible()) Fail("the History menu did not show the window");
    return "History menu";
  }

  std::string TickRow() {
    const int rows = static_cast<int>(Model().history.Rows.size());
    // TickRow is offered only when rows exist, so this range is never empty; rows are numbered
    // from 1, as the check boxes are.
    const int row = Int(1, rows);
    const std::string description = "tick history row " + std::to_string(row) + " of " + std::to_string(rows);
    Trace(description);
    m_keeps = kKeepPanel | kKeepCommands | kKeepGrid;
    ++m_counts["history tick"];
    auto* box = HistoryControl<QCheckBox>(QStringLiteral("chkDelete%1").arg(row));
    const bool before = box->isChecked();
    box->click();
    // The click must flip the model's tick.
    if (Model().history.Rows[static_cast<std::size_t>(row - 1)].DeleteTicked == before) Fail("the tick did not reach the model");
    return description;
  }

  std::string HistoryClick(const char* name) {
    const std::string description = std::string("history ") + name;
    Trace(description);
    // Delete changes only the history; Close must keep everything.
    m_keeps = std::string(name) == "cmdDelete" ? kKeepPanel | kKeepCommands | kKeepGrid : kKeepAll;
    ++m_counts[description];
    const std::size_t rows = Model().history.Rows.size();
    std::size_t ticked = 0;
    for (const HistoryRow& row : Model().history.Rows) ticked += row.DeleteTicked ? 1 : 0;
    HistoryControl<QPushButton>(QString::fromLatin1(name))->click();
    // With 5 rows and 2 ticked, 3 must remain.
    if (std::string(name) == "cmdDelete" && Model().history.Rows.size() != rows - ticked) {
      Fail("Delete removed " + std::to_string(rows - Model().history.Rows.size()) + " rows, not the " +
           std::to_string(ticked) + " ticked");
    }
    if (std::string(name) == "cmdClose" && HistoryWindow()->isVisible()) Fail("Close left the history window open");
    return description;
  }

  std::string PointerMove() {
    const char* targets[] = {"background", "fraResults", "fraBootstrap", "fraEVA"};
    const char* target = targets[Int(0, 3)];
    const std::string description = std::string("pointer over ") + target;
    Trace(description);
    m_keeps = kKeepAll;
    ++m_counts["pointer"];
    QWidget* widget = Widget(target);
    // A move at (3, 3), inside the widget, sent straight to it.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    return description;
  }

  // ---- extreme value analysis

  int CyanValues() const {
    int cyan = 0;
    // Cyan marks the values a highlight picked.
    for (GridColour c : Model().dataset.GridColours) cyan += c == GridColour::Cyan ? 1 : 0;
    return cyan;
  }
  // toInt gives 0 for an empty or non-numeric box.
  int BoxNumber(const char* name) const { return static_cast<QLineEdit*>(Widget(name))->text().toInt(); }
  bool Shown(const std::string& text) const {
    for (const RecordedMessage& m : m_host.messages) {
      if (m.Text == text) return true;
    }
    return false;
  }

  // "EVA" opens or closes the frame and changes neither results nor grid (a new
  // automatic limit may withdraw a Replace); "Restore" brings the pasted data back,
  // whitens the grid and keeps the history rows.
  std::string EvaButton() {
    // While extremes replace the data the EVA button restores (its caption is checked as "Restore"
    // by the invariants).
    const bool restore = m_replaced;
    const std::string description = restore ? "EVA Restore" : "cmdEVA";
    Trace(description);
    ++m_counts[description];
    // Restore changes panel, commands and grid; a plain EVA click keeps all but the commands.
    m_keeps = restore ? kKeepHistory : kKeepPanel | kKeepHistory | kKeepGrid;
    const bool wasOpen = Widget("fraEVA")->isVisible();
    Button("cmdEVA")->click();
    const Dataset& d = Model().dataset;
    if (restore) {
      m_replaced = false;
      m_identical = false;  // the frame opened only on data with statistics
      Expect(CyanValues() == 0, "Restore left values highlighted");
      Expect(d.SampleSize == d.PastedSampleSize && d.Data == d.PastedData, "Restore did not bring the pasted data back");
      Expect(!Widget("fraEVA")->isVisible(), "the EVA frame is open after Restore");
    } else if (m_identical) {
      // Identical values leave no statistics, so the button must not open or close the frame.
      Expect(Widget("fraEVA")->isVisible() == wasOpen, "the EVA button acted on data without statistics");
    } else if (d.SampleSize <= 50) {
      Expect(Shown("Sample size far too small to identify extreme values.\nIdeally sample should include at least 150 values."),
             "no message for too few values");
      Expect(!Widget("fraEVA")->isVisible(), "the EVA frame opened for 50 values or fewer");
    } else {
      Expect(Widget("fraEVA")->isVisible() != wasOpen, "the EVA button did not open or close its frame");
    }
    return description;
  }

  // Highlights mark the extremes in the grid; nothing else but the Replace buttons changes.
  std::string EvaHighlight(bool exceedances) {
    const char* name = exceedances ? "cmdExceedanceHighlight" : "cmdPeriodHighlight";
    Trace(name);
    ++m_counts[name];
    m_keeps = kKeepPanel | kKeepHistory;
    Button(name)->click();
    if (exceedances) {
      // After an unexpected error the counts are not compared.
      if (!Shown("Sorry. Unexpected error")) {
        Expect(CyanValues() == BoxNumber("txtEvents"), "the grid does not mark the events counted");
        // Replace is offered exactly when more than 4 events are counted.
        Expect(ButtonEnabled("cmdUseExceedanceData") == (BoxNumber("txtEvents") > 4),
               "the exceedance Replace is not offered exactly for more than 4 events");
      }
    } else if (Model().eva.Periods.empty()) {
      Expect(!m_host.messages.empty() && m_host.messages[0].Text.rfind("Period must be between 1 and", 0) == 0,
             "a period was refused without a message");
    } else {
      Expect(static_cast<int>(Model().eva.PeriodExtremes.size()) == BoxNumber("txtIntervals"),
             "the number of periods differs from the extremes found");
      Expect(ButtonEnabled("cmdUsePeriodData") == (BoxNumber("txtIntervals") > 4),
             "the period Replace is not offered exactly for more than 4 periods");
    }
    return name;
  }

  std::string EvaOption() {
    const char* names[] = {"optGreaterThan", "optLessThan", "optExceedances", "optIntervals", "optPeriodMaxima",
                           "optPeriodMinima"};
    const char* name = names[Int(0, 5)];
    Trace(name);
    ++m_counts["eva option"];
    m_keeps = kKeepPanel | kKeepHistory | kKeepGrid;
    static_cast<QAbstractButton*>(Widget(name))->click();
    const std::string option(name);
    if (option == "optGreaterThan" || option == "optLessThan") {
      Expect(!ButtonEnabled("cmdUseExceedanceData"), "a new direction left the exceedance Replace offered");
    }
    if (option == "optPeriodMaxima" || option == "optPeriodMinima") {
      Expect(!ButtonEnabled("cmdUsePeriodData"), "a new period option left the period Replace offered");
    }
    return name;
  }

  std::string EvaType() {
    const bool limit = Chance(0.5);
    const char* name = limit ? "txtLimit" : "txtPeriod";
    // "\b" types a backspace, so lines can delete characters; the lists mix keys the boxes should
    // accept and refuse.
    const char* limits[] = {"5", "-1", "0.5", "\b", "x", "100", "1.2", "-", "\b\b\b"};
    const char* periods[] = {"3", "0", "99", "\b\b", "x", "10", "1", "."};
    const char* typed = limit ? limits[Int(0, 8)] : periods[Int(0, 7)];
    const std::string description = std::string("type '") + typed + "' into " + name;
    Trace(description);
    ++m_counts["eva typing"];
    m_keeps = kKeepPanel | kKeepHistory | kKeepGrid;
    QTest::keyClicks(Widget(name), QString::fromLatin1(typed));
    const std::string text = static_cast<QLineEdit*>(Widget(name))->text().toStdString();
    // The box and the model field must hold the same text after every keystroke.
    Expect(text == (limit ? Model().eva.Limit : Model().eva.Period), std::string(name) + " differs from the model");
    // What a key can bring; the automatic limit may also be in exponent form ("1.5e-08").
    for (char c : text) {
      // Only digits may stay, and for the limit also '.', '-', 'e' and '+'.
      Expect((c >= '0' && c <= '9') || (limit && std::string(".-e+").find(c) != std::string::npos),
             std::string(name) + " took a '" + c + "'");
    }
    return description;
  }

  // Replace: the extremes become the working data; the grid keeps the pasted values and
  // their marks.
  std::string EvaReplace(const char* name) {
    Trace(name);
    ++m_counts["eva replace"];
    m_keeps = kKeepGrid;
    const bool exceedance = std::string(name) == "cmdUseExceedanceData";
    const bool intervals = static_cast<QAbstractButton*>(Widget("optIntervals"))->isChecked();
    // With 12 events and optIntervals checked, 11 values must become the data; with intervals off,
    // 12. A period Replace makes one value per period.
    const int expected = exceedance ? BoxNumber("txtEvents") - (intervals ? 1 : 0) : BoxNumber("txtIntervals");
    Button(name)->click();
    m_replaced = true;
    // Replace brings new data, so m_identical follows this Replace's messages.
    m_identical = Shown("All values identical!");
    Expect(Model().dataset.SampleSize == expected, "Replace made " + std::to_string(Model().dataset.SampleSize) +
                                                       " values the data, not " + std::to_string(expected));
    Expect(!Widget("fraEVA")->isVisible(), "the EVA frame stayed open after Replace");
    // New working data clears the history rows.
    Expect(Model().history.Rows.empty(), "Replace kept the history rows");
    return name;
  }

  std::string TypeTrials() {
    const char* names[] = {"txtBootstrapTrials", "txtBootstrapConfidence"};
    const char* name = names[Int(0, 1)];
    // Texts the bootstrap boxes may accept or refuse; nothing outside the pop-up frames may
    // change.
    const char* texts[] = {"7", "x", "100", "-", "1e3", "\b\b", "99"};
    const char* typed = texts[Int(0, 6)];
    const std::string description = std::string("type '") + typed + "' into " + name;
    Trace(description);
    m_keeps = kKeepAll;
    ++m_counts["typing"];
    QTest::keyClicks(Widget(name), QString::fromLatin1(typed));
    return description;
  }

  bool AnyHelpWindowVisible() const {
    for (const char* name : {"StatisticsHelpIntroduction", "StatisticsHelpCharts", "StatisticsHelpBootstrap",
                             "StatisticsHelpFunction", "StatisticsHelpDistribution", "StatisticsHelpEVA",
                             "StatisticsHelpTimeSeries"}) {
      QWidget* help = Widget(name);
      if (help != nullptr && help->isVisible()) return true;
    }
    return false;
  }

  std::string CloseHelp() {
    Trace("close help windows");
    m_keeps = kKeepAll;
    CloseHelpWindows();
    return "close help windows";
  }

  void CloseHelpWindows() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // Only visible help windows are closed; the deferred deletes are then delivered, so the
      // windows are gone before the next check.
      if (top->objectName().startsWith(QStringLiteral("StatisticsHelp")) && top->isVisible()) top->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // ---- the end: Quit answered Yes closes every window

  // At once, or, with statistics to fit, from inside a fit, which then stops at its next
  // event point before the window closes.
  bool Finish() {
    m_violations.clear();
    m_host.messages.clear();
    std::string description = "Quit, Yes";
    // Half the time, with statistics loaded, Quit comes from inside a normal fit instead of
    // straight away.
    if (m_state == DataState::Loaded && Model().stats.Available && Chance(0.5)) {
      description = "Quit, Yes, during a normal fit";
      Trace(description);
      // Set before the fit; DuringFit clears it when it presses Quit, so if it is still set
      // afterwards the fit processed no event.
      m_quitDuringFit = true;
      // Cramer-von Mises, so that the fit reaches its search: with Anderson-Darling a
      // normal fit of data bunched near their largest value can fail at its first vertex
      // (F = 1) before it processes any event.
      Action("CramerVonMises")->trigger();
      m_fitting = true;
      Action("NormalDistribution")->trigger();
      m_fitting = false;
      if (m_quitDuringFit) Fail("the fit processed no events, so Quit could not interrupt it");
    } else {
      Trace(description);
      m_host.answers = {true};
      Button("cmdQuit")->click();
    }
    ++m_counts[description];
    // After Quit answered Yes, no top-level window may stay visible.
    Expect(!m_window->isVisible(), "Quit answered Yes left the main window open");
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible()) Fail(top->objectName().toStdString() + " stayed open after Quit");
    }
    // Both getters deliver deferred deletes first, so null means each window was destroyed.
    Expect(HistoryWindow() == nullptr, "the history window outlived Quit");
    Expect(TimeSeriesWindow() == nullptr, "the time-series window outlived Quit");
    if (m_violations.empty()) return true;
    std::string report = "seed " + std::to_string(m_seed) + ", final " + description + ":\n";
    for (const std::string& v : m_violations) report += "  - " + v + "\n";
    ADD_FAILURE() << report;
    return false;
  }

  // ---- during a fit: the History, Quit and Help commands stay usable

  void DuringFit() {
    // push_front makes Yes the answer to this Quit even if other replies are queued.
    if (m_fitting && m_quitDuringFit) {
      m_quitDuringFit = false;
      m_host.answers.push_front(true);
      Button("cmdQuit")->click();
      // The window must stay open while the fit runs, with the request passed on to it.
      Expect(m_window->isVisible(), "the window closed under a running fit");
      Expect(Model().QuitRequested, "Quit answered Yes during a fit was not passed to the fit");
      return;
    }
    // At most 3 user actions per fit, each event point trying with a 2% chance: a fit with 100
    // event points averages 2.
    if (!m_fitting || m_fitsDuring >= 3 || !Chance(0.02)) return;
    ++m_fitsDuring;
    ++m_counts["during fit"];
    // The desktop host shows the model before it processes events.
    m_window->Render();
    // The table for a running fit: true must stay enabled, false must be disabled.
    const std::vector<std::pair<const char*, bool>> busy = {
        {"Chart", false},        {"FunctionType", false}, {"Penalty", false},      {"Distribution", false},
        {"cmdBootstrap", false}, {"cmdEVA", false},       {"cmdRefresh", false},   {"cmdDataClear", false},
        {"cmdDataPaste", false}, {"fraBandwidth", false}, {"fraBootstrap", false}, {"fraEVA", false},
        {"cmdQuit", true},       {"History", true},       {"TimeSeries", true},    {"Help", true}};
    for (const auto& [name, enabled] : busy) {
      if (Enabled(name) != enabled) Fail(std::string("during a fit ") + name + (enabled ? " is disabled" : " is enabled"));
    }
    if (!Model().fit.Running) Fail("a fit processes events without being marked as running");

    // Six actions as likely: show history, tick, delete, close history, Quit answered No, time
    // series.
    switch (Int(0, 5)) {
      case 0:
        Action("History")->trigger();
        break;
      case 1: {
        QWidget* history = HistoryWindow();
        const int rows = static_cast<int>(Model().history.Rows.size());
        if (history != nullptr && history->isVisible() && rows > 0) {
          HistoryControl<QCheckBox>(QStringLiteral("chkDelete%1").arg(Int(1, rows)))->click();
        }
        break;
      }
      case 2: {
        auto* remove = HistoryControl<QPushButton>(QStringLiteral("cmdDelete"));
        if (remove != nullptr && remove->isVisible() && remove->isEnabled()) remove->click();
        break;
      }
      case 3: {
        auto* close = HistoryControl<QPushButton>(QStringLiteral("cmdClose"));
        if (close != nullptr && close->isVisible()) close->click();
        break;
      }
      case 4: {
        // push_front makes No the answer to this Quit.
        m_host.answers.push_front(false);
        Button("cmdQuit")->click();
        if (Model().QuitRequested || m_window->QuitPending()) Fail("Quit answered No during a fit ends the program");
        break;
      }
      default:
        Action("TimeSeries")->trigger();
        break;
    }
  }

  // ---- the rules

  std::vector<std::string> CheckedDistributions() const {
    // In catalogue order, with the caption of each checked item.
    std::vector<std::string> checked;
    for (const DistributionInfo& info : Catalogue()) {
      if (Action(std::string(info.MenuItem).c_str())->isChecked()) checked.emplace_back(info.MenuCaption);
    }
    return checked;
  }

  void Expect(bool condition, const std::string& what) const {
    if (!condition) Fail(what);
  }
  void ExpectEnabled(const char* name, bool enabled) const {
    if (Enabled(name) != enabled) Fail(std::string(name) + (enabled ? " should be enabled" : " should be disabled"));
  }

  // Run after every step, by which time any fit has returned.
  void CheckInvariants() {
    const Workbench& wb = Model();
    Expect(m_window->isVisible(), "the main window closed");
    Expect(!wb.fit.Running, "a fit is still marked as running after its command returned");
    // Every Quit inside a step is answered No; Yes comes only in Finish.
    Expect(!wb.QuitRequested && !m_window->QuitPending(), "a quit is pending although every Quit was answered No");
    Expect(m_host.pointer != Pointer::Hourglass, "the hourglass pointer stayed on");
    Expect(!Widget("lblPleaseWait")->isVisible(), "the busy label stayed visible");
    for (const RecordedMessage& m : m_host.messages) Expect(!m.Text.empty(), "an empty message");

    // Commands always usable.
    ExpectEnabled("cmdQuit", true);
    ExpectEnabled("Help", true);

    // The state table.
    const bool loaded = m_state == DataState::Loaded;
    const bool gridShown = loaded;
    ExpectEnabled("cmdDataPaste", !loaded);
    // Loaded: never left busy after a command returns; otherwise nothing to work on.
    for (const char* name : {"cmdBootstrap", "cmdEVA", "Chart", "FunctionType", "Penalty", "Distribution", "History",
                             "TimeSeries"}) {
      ExpectEnabled(name, loaded);
    }
    ExpectEnabled("vsbGrid", gridShown);
    if (loaded) {
      for (const char* name : {"fraBandwidth", "fraCumulativeBandwidth", "fraBootstrap", "fraEVA"}) ExpectEnabled(name, true);
    }
    // True after any accepted paste, TooFew included, and false again after Clear answered Yes.
    ExpectEnabled("cmdDataClear", m_clearEnabled);
    // Extreme values: the EVA button restores while extremes replace the data, and its
    // frame cannot be open then.
    Expect((Button("cmdEVA")->text() == QStringLiteral("Restore")) == m_replaced, "the EVA button's caption is wrong");
    if (m_replaced) Expect(!Widget("fraEVA")->isVisible(), "the EVA frame is open while extremes replace the data");
    Expect(loaded || !m_replaced, "extremes replace data that are gone");
    if (!loaded) ExpectEnabled("cmdRefresh", false);
    // The statistics enable the histogram, density kernel and EDF items; identical
    // values stop them before that, so the items keep whatever state they had (the
    // cumulative kernel item is never disabled).
    if (loaded && !m_identical) {
      for (const char* name : {"Histogram", "KernelDensity", "EDF"}) ExpectEnabled(name, true);
    }
    ExpectEnabled("KernelCumulative", true);

    // Fit state: at most one distribution checked; the fitted-chart items follow it.
    const std::vector<std::string> checked = CheckedDistributions();
    Expect(checked.size() <= 1, "more than one distribution is checked");
    // The fitted-distribution charts need loaded data and one checked distribution.
    for (const char* name : {"PDF", "CDF", "PPplot", "QQplot"}) {
      ExpectEnabled(name, loaded && checked.size() == 1);
    }
    if (loaded && checked.size() == 1) ExpectEnabled("cmdRefresh", true);
    if (!loaded) Expect(checked.empty(), "a distribution is checked without data");
    // The menu check marks must match the model's flags, indexed in catalogue order.
    for (std::size_t d = 0; d < wb.commands.DistributionChecked.size(); ++d) {
      const DistributionInfo& info = Catalogue()[d];
      Expect(Action(std::string(info.MenuItem).c_str())->isChecked() == wb.commands.DistributionChecked[d],
             std::string("the check mark of ") + std::string(info.MenuItem) + " differs from the model");
    }

    // Function and penalty: exactly one of each; the CDF-only penalties need the CDF.
    const bool qf = Action("QFfit")->isChecked();
    Expect(qf != Action("CDFfit")->isChecked(), "not exactly one Function item checked");
    const int penalties = int(Action("CramerVonMises")->isChecked()) + int(Action("AndersonDarling")->isChecked()) +
                          int(Action("KolmogorovSmirnov")->isChecked());
    Expect(penalties == 1, "not exactly one Penalty item checked");
    // Anderson-Darling and Kolmogorov-Smirnov are disabled under QF.
    ExpectEnabled("AndersonDarling", !qf);
    ExpectEnabled("KolmogorovSmirnov", !qf);
    ExpectEnabled("CramerVonMises", true);
    if (qf) Expect(Action("CramerVonMises")->isChecked(), "QF with a penalty other than Cramér-von Mises");

    // Boxes: never an infinity or a NaN; the grid shows the pasted values from the scroll position.
    QList<QLineEdit*> boxes = m_window->findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
      // Lower case, so "Inf", "NAN" and the like are caught too.
      const QString text = box->text().toLower();
      if (text.contains(QStringLiteral("inf")) || text.contains(QStringLiteral("nan"))) {
        Fail(box->objectName().toStdString() + " shows \"" + box->text().toStdString() + "\"");
      }
    }
    CheckGrid(gridShown);
    CheckPanel(loaded);
    CheckHistory(loaded);
    CheckTimeSeries();
  }

  void CheckTimeSeries() {
    const TimeSeriesState& ts = Model().timeseries;
    QWidget* window = TimeSeriesWindow();
    Expect((window != nullptr) == ts.Exists, "the time-series window and its model disagree");
    if (m_state == DataState::Empty) Expect(window == nullptr, "a time-series window outlived Clear");
    if (window != nullptr) Expect(window->isVisible() == ts.Visible, "the time-series window's visibility differs from the model");
  }

  void CheckGrid(bool shown) {
    const Dataset& d = Model().dataset;
    auto* bar = static_cast<QScrollBar*>(Widget("vsbGrid"));
    if (!shown) {
      if (m_state == DataState::Empty) Expect(d.SampleSize == 0, "data remain after Clear");
      for (int i = 0; i < kGridRows; ++i) {
        auto* box = static_cast<QLineEdit*>(Widget(("txtGrid" + std::to_string(i)).c_str()));
        Expect(box->text().isEmpty(), "the grid shows values without a loaded dataset");
      }
      return;
    }
    // The grid shows the pasted values, also while extremes replace them.
    Expect(d.PastedSampleSize >= 20 && d.PastedSampleSize <= kMaximumSampleSize,
           "the grid shows " + std::to_string(d.PastedSampleSize) + " values");
    // With 30 pasted values the range is 1..11, and position 11 puts value 11 (index 10) in the
    // first box.
    Expect(bar->minimum() == 1 && bar->maximum() == d.PastedSampleSize - 19, "the scroll range is not 1..n-19");
    Expect(bar->value() == d.GridPosition, "the scroll bar and the grid position differ");
    for (int i = 0; i < kGridRows; ++i) {
      auto* box = static_cast<QLineEdit*>(Widget(("txtGrid" + std::to_string(i)).c_str()));
      const std::size_t index = static_cast<std::size_t>(d.GridPosition - 1 + i);
      if (index >= d.PastedData.size()) {
        Fail("the grid position runs past the data");
        break;
      }
      // Each box must show the value formatted as NumberText formats it, starting from the grid
      // position.
      if (box->text().toStdString() != NumberText(d.PastedData[index])) {
        Fail("grid box " + std::to_string(i) + " shows " + box->text().toStdString() + ", not value " +
             std::to_string(index + 1));
        break;
      }
    }
  }

  void CheckPanel(bool loaded) {
    const std::string mean = static_cast<QLineEdit*>(Widget("txtMean"))->text().toStdString();
    const std::string size = static_cast<QLineEdit*>(Widget("txtSampleSize"))->text().toStdString();
    if (!loaded) {
      Expect(mean.empty() && size.empty(), "the calculated column is filled without data");
      return;
    }
    Expect(size == std::to_string(Model().dataset.SampleSize), "txtSampleSize differs from the sample size");
    // Identical values leave the calculated column empty; any other paste fills it.
    Expect(mean.empty() == m_identical, m_identical ? "identical values have a mean" : "the mean box is empty");
    for (int r = 0; r < kStatisticRowCount; ++r) {
      const std::string calculated = Model().panel.Cell(ResultColumn::Calculated, static_cast<StatisticRow>(r)).Text;
      // History row 0 holds a copy of the calculated column, cell for cell.
      Expect(calculated == Model().history.Row0[static_cast<std::size_t>(r)], "history row 0 differs from the calculated column");
    }
  }

  void CheckHistory(bool loaded) {
    const History& h = Model().history;
    QWidget* window = HistoryWindow();
    if (!loaded) {
      Expect(window == nullptr, "a history window exists without data");
      Expect(!h.Exists && h.Rows.empty(), "the history outlived the data");
      return;
    }
    if (window == nullptr) {
      Fail("no history window with data loaded");
      return;
    }
    Expect(window->isVisible() == h.Visible, "the history window's visibility differs from the model");
    Expect(h.Rows.size() <= static_cast<std::size_t>(kHistoryRows), "more than 17 history rows");
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    bool anyTicked = false;
    for (std::size_t i = 0; i < h.Rows.size(); ++i) {
      const HistoryRow& row = h.Rows[i];
      // insert returns false for a triple already seen, so two rows with the same distribution,
      // function and penalty are caught.
      Expect(seen.insert({row.Distribution, row.Function, row.PenaltyKind}).second,
             "two history rows for " + row.Distribution + " " + row.Function + " " + row.PenaltyKind);
      anyTicked = anyTicked || row.DeleteTicked;
    }
    for (int i = 1; i <= kHistoryRows; ++i) {
      auto* label = window->findChild<QLabel*>(QStringLiteral("lblDistribution%1").arg(i));
      auto* tick = window->findChild<QCheckBox*>(QStringLiteral("chkDelete%1").arg(i));
      const bool occupied = i <= static_cast<int>(h.Rows.size());
      // The labels and ticks of rows 1 to kHistoryRows are shown exactly for occupied rows; the
      // first mismatch ends the check.
      if (label->isVisibleTo(window) != occupied || tick->isVisibleTo(window) != occupied) {
        Fail("history row " + std::to_string(i) + (occupied ? " is hidden" : " is shown"));
        break;
      }
      if (!occupied) continue;
      const HistoryRow& row = h.Rows[static_cast<std::size_t>(i - 1)];
      if (label->text().toStdString() != row.Distribution || tick->isChecked() != row.DeleteTicked) {
        Fail("history row " + std::to_string(i) + " does not show the model");
        break;
      }
    }
    // Delete is enabled exactly while at least one row is ticked.
    Expect(window->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->isEnabled() == anyTicked,
           "Delete is not enabled exactly while a row is ticked");
  }

  std::uint64_t m_seed;
  // Declared before m_texts, so it is seeded before TextMaker binds to it.
  std::mt19937_64 m_rng;
  TextMaker m_texts;
  bool m_trace;
  // Declared before m_window, so the window is destroyed before the host it points to.
  RandomHost m_host;
  std::unique_ptr<ui::StatisticsWindow> m_window;

  int m_index = 0;
  DataState m_state = DataState::Empty;
  bool m_clearEnabled = false;
  // Set when the latest data brought "All values identical!", so there are no statistics.
  bool m_identical = false;
  bool m_replaced = false;  // extremes replace the pasted data
  // True only while Fit or Finish triggers a fit, so DuringFit acts only at a fit's event points.
  bool m_fitting = false;
  // The number of user actions in the current fit, capped at 3 by DuringFit.
  int m_fitsDuring = 0;
  unsigned m_keeps = 0;  // the domains the running action must leave unchanged
  // Set by Finish, cleared by DuringFit when it presses Quit.
  bool m_quitDuringFit = false;
  // Collected over one step or Finish, then reported together.
  mutable std::vector<std::string> m_violations;
  std::deque<std::string> m_trail;
  std::map<std::string, int> m_counts;
};

// Found by the random run: a paste whose statistics overflow (values near 1e200) ended
// without a word, and later half-loaded the window. Now it says so and loads nothing.
TEST(RandomActionsFound, PasteWhoseStatisticsOverflowLoadsNothing) {
  RandomHost host;
  ui::StatisticsWindow window(&host);
  window.show();
  std::string text;
  // Twenty lines alternating 1e200 and -3e200: each one parses and lies under the largest double,
  // so only the statistics can fail.
  for (int i = 0; i < 20; ++i) text += (i % 2 == 0 ? "1e200" : "-3e200") + std::string("\r\n");
  host.clipboard = text;
  window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->click();

  // Exactly one message: the error and nothing else.
  ASSERT_EQ(host.Texts(), std::vector<std::string>{"Sorry. Unexpected error"});
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->isEnabled()) << "another try";
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdDataClear"))->isEnabled()) << "still Empty";
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("Distribution"))->isEnabled());
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("History"))->isEnabled());
  EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("txtGrid0"))->text().isEmpty());
  EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("txtMean"))->text().isEmpty());
  EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("txtSampleSize"))->text().isEmpty());
  // The refused paste left the clipboard as it was.
  EXPECT_EQ(host.clipboard, text);
  // Deferred deletes are delivered first, so a history window that was closed no longer counts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("StatisticsHistory")), nullptr);

  // The next paste works as from the start.
  host.messages.clear();
  host.clipboard.clear();
  // The values 1 to 20 have the mean (1 + 20) / 2 = 10.5.
  for (int i = 1; i <= 20; ++i) host.clipboard += std::to_string(i) + "\r\n";
  window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->click();
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("txtMean"))->text(), "10.5");
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdDataPaste"))->isEnabled());
  EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("History"))->isEnabled());
}

std::vector<std::uint64_t> Seeds() {
  // Read in base 10; a text that is not a number gives seed 0.
  if (const char* seed = std::getenv("KALVEMIR_RANDOM_SEED")) return {std::strtoull(seed, nullptr, 10)};
  return std::vector<std::uint64_t>(std::begin(kDefaultSeeds), std::end(kDefaultSeeds));
}

int ActionsPerSeed() {
  // At least 1, even for 0, a negative number or a non-number.
  if (const char* count = std::getenv("KALVEMIR_RANDOM_ACTIONS")) return std::max(1, std::atoi(count));
  return kDefaultActionsPerSeed;
}

TEST(RandomActions, MainWindowKeepsItsStateRulesUnderSeededRandomUse) {
  const bool trace = std::getenv("KALVEMIR_RANDOM_TRACE") != nullptr;
  const int actions = ActionsPerSeed();
  std::map<std::string, int> totals;
  for (std::uint64_t seed : Seeds()) {
    std::cerr << "random actions: seed " << seed << ", " << actions << " actions" << std::endl;
    RandomSession session(seed, trace);
    const bool passed = session.Run(actions);
    std::cerr << session.Summary() << std::endl;
    for (const auto& [name, n] : session.Counts()) totals[name] += n;
    // A failing session has already reported its seed, so the remaining seeds are skipped.
    if (!passed) return;
  }
  // Every distribution was fitted, and the history saw its busy paths.
  if (std::getenv("KALVEMIR_RANDOM_SEED") == nullptr && std::getenv("KALVEMIR_RANDOM_ACTIONS") == nullptr) {
    for (const DistributionInfo& info : Catalogue()) {
      // Each distribution must be fitted at least 3 times across all seeds.
      EXPECT_GE(totals["fit " + std::string(info.MenuItem)], 3) << info.MenuItem;
    }
    for (const char* kind : {"history tick", "history cmdDelete", "history cmdClose", "history now full", "history full",
                             "during fit", "clear yes", "paste", "paste failed", "paste refused: no data",
                             "paste refused: too large", "paste refused: no number", "paste refused: comma",
                             "paste several columns", "fit refused", "Quit, Yes", "Quit, Yes, during a normal fit",
                             "cmdExceedanceHighlight", "cmdPeriodHighlight", "eva replace", "EVA Restore",
                             "ctrl+v paste", "ctrl+v ignored", "wheel over grid"}) {
      // Each path must come up at least once.
      EXPECT_GT(totals[kind], 0) << kind;
    }
  }
}

}  // namespace
}  // namespace kalvemir::test
