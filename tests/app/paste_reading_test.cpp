// What a paste reads from spreadsheet copies: the values, the sample size and the
// messages of each kind of text, and what a refused or failed paste leaves.
#include <cstdio>
#include <string>
#include <vector>

#include "app/workbench_fixture.h"

namespace kalvemir::test {
namespace {

// Twenty values whose statistics give no message of their own (not discrete, not a
// small range), as the texts of the column and as numbers.
const std::vector<std::string> kTexts = {"3.7",  "1.2", "5.9",  "4.4",  "2.8", "6.1",  "3.3",  "7.6", "2.05", "4.9",
                                         "5.35", "3.95", "6.8", "1.75", "4.15", "5.5", "2.6", "3.45", "4.7", "6.45"};
// kValues matches kTexts entry by entry; a paste of the plain column must load exactly these
// numbers in this order.
const std::vector<double> kValues = {3.7,  1.2,  5.9, 4.4,  2.8,  6.1, 3.3, 7.6,  2.05, 4.9,
                                     5.35, 3.95, 6.8, 1.75, 4.15, 5.5, 2.6, 3.45, 4.7,  6.45};

// The column with `line(i, text)` as line i (0-based) and `end` after every line.
template <typename MakeLine>
std::string Column(MakeLine line, const std::string& end = "\r\n") {
  // Each line gets `end` appended, including the last one.
  std::string text;
  for (std::size_t i = 0; i < kTexts.size(); ++i) text += line(i, kTexts[i]) + end;
  return text;
}
// Leaves each text unchanged and ignores the index.
std::string Plain(std::size_t, const std::string& t) { return t; }

// Returns kValues with one entry replaced, for cases where a single line reads as a different
// number. For example, With(5, 12) gives the list with 6.1 replaced by 12.
std::vector<double> With(std::size_t index, double value) {
  std::vector<double> values = kValues;
  values[index] = value;
  return values;
}

const char* const kOnlyFirstColumn = "Only the first column was read.";
const char* const kCommaAdvice = ": use a point as the decimal separator and no thousands separators";

// One paste scenario: the clipboard text, the values it must load and the message texts in order.
struct PasteCase {
  const char* name;
  std::string text;
  std::vector<double> values;  // empty: the paste is refused and loads nothing
  std::vector<std::string> messages;
};

std::vector<PasteCase> Cases() {
  std::vector<PasteCase> cases;
  // A line of text before the numbers is taken as a heading and skipped without a message.
  cases.push_back({"column heading", "Flow (m3/s)\r\n" + Column(Plain), kValues, {}});
  cases.push_back({"heading after blank lines", "\r\n \t\r\nFlow\r\n" + Column(Plain), kValues, {}});
  // Each line with i % 4 == 1 is preceded by an empty line and a whitespace-only line, and the
  // text ends with more of both. All of them are skipped and none counts as a value.
  cases.push_back({"empty cells in the middle and at the end",
                   Column([](std::size_t i, const std::string& t) { return i % 4 == 1 ? "\r\n  \t\r\n" + t : t; }) +
                       "\r\n\t\r\n   ",
                   kValues,
                   {}});
  // Extra tab-separated columns are ignored. Values come from the first column, and a single
  // information message is shown.
  cases.push_back({"two columns", Column([](std::size_t i, const std::string& t) { return t + "\t" + std::to_string(1990 + i); }),
                   kValues, {kOnlyFirstColumn}});
  cases.push_back({"three columns under headings",
                   "Flow\tYear\tSite\r\n" + Column([](std::size_t, const std::string& t) { return t + "\t2001\tRiver A"; }),
                   kValues,
                   {kOnlyFirstColumn}});
  // One line with a second column is enough to trigger the same message.
  cases.push_back({"a second column only on some lines",
                   Column([](std::size_t i, const std::string& t) { return i == 7 ? t + "\t note" : t; }), kValues,
                   {kOnlyFirstColumn}});
  cases.push_back({"decimal comma",
                   Column([](std::size_t i, const std::string& t) { return i == 3 ? std::string("61,9") : t; }),
                   {},
                   {"Line 4 reads 61,9" + std::string(kCommaAdvice)}});
  cases.push_back({"thousands separator after a heading",
                   "Flow\r\n\r\n" + Column([](std::size_t i, const std::string& t) { return i == 0 ? std::string(" 1,234 ") : t; }),
                   {},
                   {"Line 3 reads 1,234" + std::string(kCommaAdvice)}});
  // Text after a number is dropped, so " kg" leaves every value as in kValues.
  cases.push_back({"units after the numbers", Column([](std::size_t, const std::string& t) { return t + " kg"; }), kValues, {}});
  cases.push_back({"12 kg", Column([](std::size_t i, const std::string& t) { return i == 5 ? std::string("12 kg") : t; }),
                   With(5, 12), {}});
  // A space inside the digits is dropped, so "1 000" reads as 1000.
  cases.push_back({"1 000", Column([](std::size_t i, const std::string& t) { return i == 9 ? std::string("1 000") : t; }),
                   With(9, 1000), {}});
  cases.push_back({"NA after the values", Column(Plain) + "NA\r\n", {}, {"Line 21 holds no number: NA"}});
  cases.push_back({"NA counted with blank lines and a heading",
                   "Flow\r\n" + Column([](std::size_t i, const std::string& t) { return i == 2 ? "\r\n  NA  x \t" : t; }),
                   {},
                   {"Line 5 holds no number: NA  x"}});
  cases.push_back({"several columns, then a refusal", "1\t2\r\n3\r\n-\r\n", {}, {kOnlyFirstColumn, "Line 3 holds no number: -"}});
  cases.push_back({"blank lines only", "\r\n\r\n  \r\n\t\r\n", {}, {"No data on clipboard"}});
  cases.push_back({"a heading alone", "Flow (m3/s)\r\n", {}, {"No data on clipboard"}});
  cases.push_back({"too large after a blank line", "1\r\n\r\n1e400\r\n", {}, {"Value too large on line 3"}});
  // Lone CR, lone LF and CRLF line endings must all give the same values.
  cases.push_back({"CR", Column(Plain, "\r"), kValues, {}});
  cases.push_back({"LF", Column(Plain, "\n"), kValues, {}});
  cases.push_back({"CRLF", Column(Plain, "\r\n"), kValues, {}});
  // The final "\r\n" is removed, so the last line must be read without a terminator.
  cases.push_back({"no break after the last line", Column(Plain).substr(0, Column(Plain).size() - 2), kValues, {}});

  // 10001 values with blank lines among them: the first 10000 are kept.
  PasteCase many{"10001 values with blank lines among them", "", {}, {"Maximum number of 10000 values pasted, remainder ignored"}};
  // Every third value is followed by an extra empty line, and the 10001st value lies past the
  // limit. Printing with %.17g round-trips a double, so the parsed value equals v exactly.
  for (int i = 1; i <= 10001; ++i) {
    const double v = 1.0 + i / 7.0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    many.text += std::string(buffer) + (i % 3 == 0 ? "\r\n\r\n" : "\r\n");
    if (i <= 10000) many.values.push_back(v);
  }
  cases.push_back(many);
  return cases;
}

// Each case gets a fresh host and workbench, so no clipboard, history or command state carries
// over between cases.
TEST_F(WorkbenchTest, EachKindOfPasteGivesItsValuesAndMessages) {
  for (const PasteCase& c : Cases()) {
    FakeHost h;
    Workbench w(h);
    StartUp(w);
    h.clipboard = c.text;
    Paste(w);
    EXPECT_EQ(h.Texts(), c.messages) << c.name;
    for (std::size_t m = 0; m < h.messages.size() && m < c.messages.size(); ++m) {
      // Only the first-column notice and the maximum-count notice use the information icon; every
      // other message is an error.
      const bool information = c.messages[m] == kOnlyFirstColumn || c.messages[m].rfind("Maximum", 0) == 0;
      EXPECT_EQ(h.messages[m].Icon, information ? RecordedMessage::Kind::Information : RecordedMessage::Kind::Error)
          << c.name << ": " << c.messages[m];
    }
    EXPECT_EQ(w.dataset.SampleSize, static_cast<int>(c.values.size())) << c.name;
    EXPECT_EQ(w.dataset.PastedData, c.values) << c.name;
    // A refusal keeps the clipboard, leaves Paste enabled and Clear disabled, and creates no
    // history. A successful load empties the clipboard, makes the statistics available and
    // disables Paste.
    if (c.values.empty()) {
      EXPECT_EQ(h.clipboard, c.text) << c.name << ": a refusal keeps the clipboard";
      EXPECT_TRUE(w.commands.IsEnabled(Command::Paste)) << c.name;
      EXPECT_FALSE(w.commands.IsEnabled(Command::Clear)) << c.name;
      EXPECT_FALSE(w.history.Exists) << c.name;
    } else {
      EXPECT_TRUE(h.clipboard.empty()) << c.name;
      EXPECT_TRUE(w.stats.Available) << c.name;
      EXPECT_FALSE(w.commands.IsEnabled(Command::Paste)) << c.name;
    }
  }
}

TEST_F(WorkbenchTest, ValuesNearTheDoubleLimitLoadNothingAndLeaveTheEmptyState) {
  std::string text;
  // Thirty values alternating between 1e308 and -1e308. Each one parses as a finite double, yet
  // the paste ends in the general error message.
  for (int i = 0; i < 30; ++i) text += (i % 2 == 0 ? "1e308" : "-1e308") + std::string("\r\n");
  // The command states are taken as a snapshot before the paste, so the test can show that a
  // failure restores exactly the Empty state.
  const CommandStates before = wb.commands;
  PasteText(text);
  ASSERT_EQ(host.Texts(), std::vector<std::string>{"Sorry. Unexpected error"});
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  EXPECT_EQ(wb.commands.Enabled, before.Enabled) << "the Empty state, as before the paste";
  EXPECT_EQ(wb.dataset.SampleSize, 0);
  EXPECT_TRUE(wb.dataset.PastedData.empty());
  EXPECT_FALSE(wb.dataset.GridShown);
  EXPECT_EQ(wb.panel.SampleSize.Text, "");
  EXPECT_EQ(Calculated(StatisticRow::Mean), "");
  EXPECT_FALSE(wb.history.Exists);
  EXPECT_FALSE(wb.stats.Available);
  // The please-wait indicator and the pointer are reset even though the paste failed.
  EXPECT_FALSE(wb.PleaseWaitVisible);
  EXPECT_EQ(host.pointer, Pointer::Default);
  EXPECT_EQ(host.clipboard, text) << "nothing was loaded, so the clipboard is kept";

  // The next paste works as from the start.
  host.messages.clear();
  // A normal paste afterwards behaves as on a fresh start: there are no messages, and Xmin is 1.2,
  // the smallest of kValues.
  PasteText(Column(Plain));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Calculated(StatisticRow::Xmin), "1.2");
  EXPECT_FALSE(wb.commands.IsEnabled(Command::Paste));
}

// A failed paste on top of three values (too few to fit) keeps those values and the Too few values
// state, rather than dropping back to Empty.
TEST_F(WorkbenchTest, AFailedPasteAfterTooFewValuesKeepsThem) {
  PasteText("1\r\n2\r\n3\r\n");
  host.messages.clear();
  std::string text;
  // Twenty alternating large values that end in the same general error as the test above.
  for (int i = 0; i < 20; ++i) text += (i % 2 == 0 ? "1e200" : "-3e200") + std::string("\r\n");
  PasteText(text);
  EXPECT_EQ(host.Texts(), std::vector<std::string>{"Sorry. Unexpected error"});
  EXPECT_EQ(wb.dataset.PastedData, (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Clear)) << "still the Too few values state";
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Paste));
  // GridScroll stays disabled, as it was in the Too few values state before the failed paste.
  EXPECT_FALSE(wb.commands.IsEnabled(Command::GridScroll));
}

}  // namespace
}  // namespace kalvemir::test
