// The calculated column and bins on the real samples against an independent
// implementation (tools/reference_stats.py, which wrote tests/data/stats_reference.txt).
#include <sstream>
#include <string>

#include "app/workbench_fixture.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

TEST_F(WorkbenchTest, RealSamplesMatchTheIndependentReferenceToTheLastDigit) {
  std::istringstream reference(ReadDataFile("stats_reference.txt"));
  std::string line;
  int samples = 0;
  while (std::getline(reference, line)) {
    std::istringstream fields(line);
    std::string name, bar;
    // Each reference line is laid out as: name, a separator, one text per statistic row, a
    // separator, bin width, start and end, another separator, then the bin counts up to the end of
    // the line. The variable bar only absorbs the separators.
    fields >> name >> bar;
    std::vector<std::string> texts(kStatisticRowCount);
    for (std::string& t : texts) fields >> t;
    double width = 0, start = 0, end = 0;
    fields >> bar >> width >> start >> end >> bar;
    std::vector<int> counts;
    for (int c; fields >> c;) counts.push_back(c);

    // A fresh host and workbench for each sample, so nothing carries over from the previous
    // sample.
    FakeHost h;
    Workbench w(h);
    StartUp(w);
    h.clipboard = ReadSample(name);
    Paste(w);
    ASSERT_TRUE(w.stats.Available) << name;
    for (int r = 0; r < kStatisticRowCount; ++r) {
      EXPECT_EQ(w.panel.Cell(ResultColumn::Calculated, static_cast<StatisticRow>(r)).Text, texts[static_cast<std::size_t>(r)])
          << name << " " << StatisticRowLabel(static_cast<StatisticRow>(r));
    }
    // Bin limits are compared with exact double equality, not within a tolerance.
    EXPECT_EQ(w.stats.BinWidth, width) << name;
    EXPECT_EQ(w.stats.BinStart, start) << name;
    EXPECT_EQ(w.stats.BinEnd, end) << name;
    EXPECT_EQ(w.stats.BinCounts, counts) << name;
    ++samples;
  }
  EXPECT_EQ(samples, 6);
}

TEST_F(WorkbenchTest, AMillionLineClipboardKeepsTheFirstTenThousandValues) {
  std::string text;
  text.reserve(9 * 1000000);
  // At most three digits plus CR LF per line, so the reserve is more than enough. The value at
  // index 9999 is 9999 % 997 = 29.
  for (int i = 0; i < 1000000; ++i) text += std::to_string(i % 997) + "\r\n";
  PasteText(text);
  EXPECT_EQ(wb.dataset.SampleSize, 10000);
  EXPECT_EQ(wb.dataset.PastedData[9999], 9999 % 997);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.front().Text, "Maximum number of 10000 values pasted, remainder ignored");
  EXPECT_TRUE(wb.stats.Available);
}

}  // namespace
}  // namespace kalvemir::test
