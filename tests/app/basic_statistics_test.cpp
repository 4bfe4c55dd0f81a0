// The descriptive statistics: moments, centiles, bins, resolution and the warnings.
#include <cmath>

#include "app/basic_statistics.h"
#include "app/workbench_fixture.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

using Row = StatisticRow;

// Twenty evenly spaced values give known answers: the squared deviations from 10.5 sum to 20 × 399
// / 12 = 665, and 665 / 19 is the variance 35, whose root 5.916 shows as 5.92 at three figures.
TEST_F(WorkbenchTest, OneToTwentyGivesTheTextbookStatisticsAndFiveBins) {
  PasteValues(OneToTwenty());
  const Statistics& s = wb.stats;
  ASSERT_TRUE(s.Available);
  // Each value divided by n, then summed, in pasted order.
  EXPECT_EQ(s.Mean, 10.499999999999998);
  EXPECT_EQ(Calculated(Row::Mean), "10.5");
  EXPECT_EQ(Calculated(Row::Variance), "35");
  EXPECT_EQ(Calculated(Row::StdDev), "5.92");
  // Skewness is not exactly zero because the mean carries a rounding error, so the third moment
  // leaves a tiny residue.
  EXPECT_EQ(Calculated(Row::Skewness), "1.04e-15");
  EXPECT_EQ(Calculated(Row::Kurtosis), "1.8");
  EXPECT_EQ(Calculated(Row::Median), "10.5");
  // Centiles interpolate at position p × (n − 1) in the sorted values: the first quartile sits at
  // 19 × 0.25 = 4.75, three quarters of the way from 5 to 6, giving 5.75; the third sits at 14.25,
  // giving 15.25, shown as 15.3.
  EXPECT_EQ(Calculated(Row::Quartile1), "5.75");
  EXPECT_EQ(Calculated(Row::Quartile3), "15.3");
  EXPECT_EQ(Calculated(Row::Centile1), "1.19");
  EXPECT_EQ(Calculated(Row::Centile99), "19.8");
  EXPECT_EQ(Calculated(Row::Xmin), "1");
  EXPECT_EQ(Calculated(Row::Xmax), "20");
  EXPECT_EQ(wb.panel.SampleSize.Text, "20");

  // With resolution 1 the bins are eight wide from −8 to 32, so (32 + 8) / 8 = 5 bins, and the
  // twenty values split eight, eight and four across the middle three with an empty bin at each
  // end.
  EXPECT_EQ(s.Resolution, 1.0);
  EXPECT_EQ(s.BinWidth, 8.0);
  EXPECT_EQ(s.BinStart, -8.0);
  EXPECT_EQ(s.BinEnd, 32.0);
  EXPECT_EQ(s.BinCount, 5);
  EXPECT_EQ(s.BinCounts, (std::vector<int>{0, 8, 8, 4, 0}));
  EXPECT_EQ(s.KernelWidthFactor, 1.0);
  // The first centre is the start plus half a width, −8 + 4; a bin's density is its count over n
  // over the width, so the second bin gives 8 / 20 / 8 = 0.05.
  EXPECT_EQ(s.BinCentres.front(), -4.0);
  EXPECT_DOUBLE_EQ(s.BinDensities[1], 8.0 / 20 / 8);
  EXPECT_EQ(s.DensityAxisTop, 0.068);  // RoundToTwoFigures(1.35 * 0.05)
  // The empirical CDF holds n + 1 points, so the entry after ten of twenty steps is 0.5.
  ASSERT_EQ(s.EmpiricalCdf.size(), 21u);
  EXPECT_EQ(s.EmpiricalCdf[10], 0.5);

  // The discreteness notice is the only message and only information, so the statistics still go
  // ahead.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text,
            "Data appears to be discrete with a resolution of 1. This\n"
            "may be caused by rounding off to too few decimal places.");
  // History row 0 mirrors the calculated column.
  EXPECT_TRUE(wb.history.Exists);
  EXPECT_TRUE(wb.history.Row0LabelVisible);
  EXPECT_EQ(wb.history.Row0[static_cast<std::size_t>(Row::Mean)], "10.5");
  EXPECT_EQ(wb.history.Row0[static_cast<std::size_t>(Row::Xmax)], "20");
}

// The squares are pasted in reverse, so the centiles show the values are sorted first; the median
// at position 9.5 lies halfway between the tenth and eleventh squares, 100 and 121.
TEST_F(WorkbenchTest, CentilesInterpolateBetweenSortedValues) {
  std::vector<double> values = OneToTwenty();
  for (double& v : values) v = v * v;  // 1, 4, 9, ... 400: unequal gaps
  std::reverse(values.begin(), values.end());
  PasteValues(values);
  const Statistics& s = wb.stats;
  EXPECT_DOUBLE_EQ(s.Centiles[50], (100.0 + 121.0) / 2);
  EXPECT_DOUBLE_EQ(s.Centiles[1], 0.81 * 1 + 0.19 * 4);
  EXPECT_EQ(s.Centiles[100], 400.0);
  EXPECT_EQ(s.Centiles[0], 1.0);
}

// Ten 0s and ten 10s have a resolution of 10; the bins take that width and start at −15, so 0 and
// 10 fall at the centres of the second and third bins.
TEST_F(WorkbenchTest, ResolutionWiderThanScottWidthCentresTheBins) {
  std::vector<double> values(10, 0.0);
  values.insert(values.end(), 10, 10.0);
  PasteValues(values);
  const Statistics& s = wb.stats;
  EXPECT_EQ(s.BinWidth, 10.0);
  EXPECT_DOUBLE_EQ(s.KernelWidthFactor, 10.0 / 7.0 / 2.0);
  EXPECT_EQ(s.BinStart, -15.0);
  EXPECT_EQ(s.BinEnd, 35.0);
  EXPECT_EQ(s.BinCounts, (std::vector<int>{0, 10, 10, 0, 0}));
  EXPECT_NE(host.messages.at(0).Text.find("resolution of 10. This"), std::string::npos);
}

TEST_F(WorkbenchTest, TenthsAreNotReportedAsDiscrete) {
  std::vector<double> values;
  for (int i = 1; i <= 25; ++i) values.push_back(i / 10.0);
  PasteValues(values);
  ASSERT_TRUE(wb.stats.Available);
  for (const RecordedMessage& m : host.messages) EXPECT_EQ(m.Text.find("discrete"), std::string::npos);
}

TEST_F(WorkbenchTest, SmallRangeWarningQuotesTheConstantToSubtract) {
  std::vector<double> values;
  // The values alternate around 1000 so that the sample standard deviation is exactly 5: twenty
  // squared deviations of 25 × 19 / 20 sum to 475, and 475 / 19 is 25.
  for (int i = 0; i < 20; ++i) values.push_back(1000.0 + ((i % 2 == 0) ? 1 : -1) * 5.0 * std::sqrt(19.0 / 20.0));
  PasteValues(values);
  ASSERT_TRUE(wb.stats.Available);
  ASSERT_FALSE(host.messages.empty());
  const std::string& text = host.messages.back().Text;
  EXPECT_EQ(text,
            "The range of data is very small compared to mean, so the\n"
            "accuracy of estimates of some parameters may be poor.\n"
            "This can also cause problems with fitting and plotting.\n"
            "\n"
            "To avoid this warning, subtract a constant (greater\n"
            "than 750) from every value before pasting into grid.\n"
            "This does not affect moments but remember to add it back\n"
            "to the resulting estimates of mean, bounds and centiles.");
}

TEST_F(WorkbenchTest, ZeroMeanGivesNoSmallRangeWarning) {
  std::vector<double> values;
  for (int i = 1; i <= 10; ++i) {  // pairs cancel exactly in the running sum
    values.push_back(i * 0.001);
    values.push_back(-i * 0.001);
  }
  PasteValues(values);
  // The mean is exactly zero although the range is only 0.02, and no small-range warning may
  // follow.
  EXPECT_EQ(wb.stats.Mean, 0.0);
  for (const RecordedMessage& m : host.messages) EXPECT_EQ(m.Text.find("range of data"), std::string::npos);
}

TEST_F(WorkbenchTest, IdenticalValuesEmptyTheColumnAndBlockStatistics) {
  PasteValues(OneToTwenty());
  // Clear is confirmed through the host's answer, and the first paste's messages are dropped so
  // only the second paste's are counted.
  host.answers = {true};
  Clear(wb);
  host.messages.clear();
  PasteValues(std::vector<double>(20, 3.5));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  EXPECT_EQ(host.messages[0].Text, "All values identical!");
  // Identical values give one error and no statistics: every calculated and history cell stays
  // blank, yet the sample size still shows all twenty values.
  EXPECT_FALSE(wb.stats.Available);
  for (int r = 0; r < kStatisticRowCount; ++r) {
    EXPECT_EQ(Calculated(static_cast<Row>(r)), "");
    EXPECT_EQ(wb.history.Row0[static_cast<std::size_t>(r)], "");
  }
  EXPECT_EQ(wb.panel.SampleSize.Text, "20");
  // The paste still goes on: the commands are enabled as for any dataset.
  EXPECT_FALSE(wb.commands.IsEnabled(Command::Paste));
  EXPECT_TRUE(wb.commands.IsEnabled(Command::Clear));
}

// Statistics rerun on data already in place (as after an EVA replacement) keep the
// column as far as it was written when they fail. (A paste checks first and loads
// nothing instead.)
TEST_F(WorkbenchTest, InfiniteIntermediatesStopTheStatisticsWithoutInfinityShown) {
  std::vector<double> values = OneToTwenty();
  values[0] = -1.5e308;
  values[1] = 1.5e308;  // the gap between them and the squared deviations overflow
  wb.dataset.Data = values;
  wb.dataset.SampleSize = static_cast<int>(values.size());
  // The data are set directly and BasicStatistics called on them, as for values already in place,
  // rather than going through Paste.
  EXPECT_EQ(BasicStatistics(wb), StatisticsOutcome::Failed);
  EXPECT_FALSE(wb.stats.Available);
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const std::string& text = Calculated(static_cast<Row>(r));
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
  }
  // The mean is finite and written before the variance overflows; the failure stops the column
  // there.
  EXPECT_NE(Calculated(Row::Mean), "");  // written before the failure
  EXPECT_EQ(Calculated(Row::Variance), "");

  // The same values pasted load nothing.
  FakeHost h;
  // A separate host and workbench give the paste an empty start, untouched by the first half of
  // the test.
  Workbench w(h);
  StartUp(w);
  std::string text;
  for (double v : values) text += NumberText(v) + "\r\n";
  h.clipboard = text;
  Paste(w);
  EXPECT_EQ(h.Texts(), std::vector<std::string>{"Sorry. Unexpected error"});
  EXPECT_EQ(w.panel.Cell(ResultColumn::Calculated, Row::Mean).Text, "");
  EXPECT_EQ(w.dataset.SampleSize, 0);
  EXPECT_TRUE(w.commands.IsEnabled(Command::Paste));
}

TEST_F(WorkbenchTest, RealSamplesGiveFiniteStatisticsAndBinsThatHoldEveryValue) {
  // Each sample runs in its own workbench; bin counts that add up to the sample size mean no value
  // falls outside the bins.
  for (const char* name : {"rivers", "precip", "faithful_waiting", "quakes_mag", "Nile", "LakeHuron"}) {
    FakeHost sample_host;
    Workbench sample(sample_host);
    StartUp(sample);
    sample_host.clipboard = ReadSample(name);
    Paste(sample);
    ASSERT_TRUE(sample.stats.Available) << name;
    int total = 0;
    for (int c : sample.stats.BinCounts) total += c;
    EXPECT_EQ(total, sample.dataset.SampleSize) << name;
    EXPECT_GT(sample.stats.DensityAxisTop, 0.0) << name;
  }
}

TEST_F(WorkbenchTest, LakeHuronWarnsAboutItsSmallRange) {
  PasteText(ReadSample("LakeHuron"));
  ASSERT_FALSE(host.messages.empty());
  // The small-range warning is the last of the paste's messages, so only that one is checked.
  EXPECT_NE(host.messages.back().Text.find("range of data is very small"), std::string::npos);
}

}  // namespace
}  // namespace kalvemir::test
