// kalvemir-cli timeseries: the model as the window shows it, as JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/cli_run.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// %.17g prints enough significant digits to pin down a double exactly; the expected value fields
// are built in this form.
std::string Full(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Two data folders: samples, also used by the other commands' tests, and timeseries.
std::string SamplePath(const std::string& name) { return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt"; }
std::string SeriesPath(const std::string& name) { return std::string(KALVEMIR_TEST_DATA_DIR) + "/timeseries/" + name + ".txt"; }

TEST(TimeSeriesCli, LakeHuronPrintsTheModel) {
  // LakeHuron's 98 values give a maximum lag of 30 and six lags; each coefficient has a
  // three-digit display text and its full value.
  const CliRun run = RunCli({"timeseries", SamplePath("LakeHuron")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Values from the independent implementation (tests/data/timeseries_reference.txt).
  for (const std::string& part :
       {std::string("\"max_lag\":30"), std::string("\"lags\":[1,2,9,10,20,21]"),
        "{\"lag\":1,\"text\":\"1.06\",\"value\":" + Full(1.0589507954354316) + "}",
        "{\"lag\":21,\"text\":\"0.247\",\"value\":" + Full(0.24741534382596045) + "}",
        std::string("\"noise\":\"0.685\""), std::string("\"explained\":\"73%\""), std::string("\"sample_size\":98")}) {
    EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;
  }
}

TEST(TimeSeriesCli, CoefficientsBeyondTheFifteenthHaveNoText) {
  // With 18 coefficients, those past the fifteenth keep their value but get an empty text, as lag
  // 24 shows, and an error message reports 15 of 18.
  const CliRun run = RunCli({"timeseries", SeriesPath("lags18")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "{\"lag\":24,\"text\":\"\",\"value\":")) << run.out;
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"error\",\"text\":\"Only the first 15 coefficients\\n(out of 18) will be "
                                "displayed\\n\\nResult likely to be unreliable\"}"))
      << run.out;
}

TEST(TimeSeriesCli, NotATimeSeriesLeavesTheModelEmpty) {
  // White noise still gets a maximum lag of 25, but no lags, coefficients or texts, only an
  // information message.
  const CliRun run = RunCli({"timeseries"}, test::ReadDataFile("timeseries/white_noise.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* part : {"\"max_lag\":25", "\"lags\":[]", "\"coefficients\":[]", "\"noise\":\"\"", "\"explained\":\"\"",
                           "{\"icon\":\"information\",\"text\":\"The data are not a time series\"}"}) {
    EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;
  }
}

TEST(TimeSeriesCli, WithoutStatisticsNothingRuns) {
  std::string identical;
  for (int i = 0; i < 30; ++i) identical += "2.5\n";
  // Thirty identical values, or only three values, stop before the model: max_lag is null and no
  // lags are chosen.
  const CliRun same = RunCli({"timeseries"}, identical);
  EXPECT_EQ(same.status, 0);
  EXPECT_TRUE(Contains(same.out, "\"max_lag\":null")) << same.out;
  EXPECT_TRUE(Contains(same.out, "\"lags\":[]"));
  EXPECT_TRUE(Contains(same.out, "All values identical!"));
  const CliRun few = RunCli({"timeseries"}, "1\n2\n3\n");
  EXPECT_TRUE(Contains(few.out, "\"max_lag\":null")) << few.out;
}

TEST(TimeSeriesCli, UsageErrors) {
  // An unknown option and a second file exit with 2 and name the problem on stderr; a missing file
  // also exits with 2 and prints nothing on stdout.
  const CliRun option = RunCli({"timeseries", "--lags", "3"});
  EXPECT_EQ(option.status, 2);
  EXPECT_TRUE(Contains(option.err, "unknown option --lags"));
  const CliRun two = RunCli({"timeseries", "a.txt", "b.txt"});
  EXPECT_EQ(two.status, 2);
  EXPECT_TRUE(Contains(two.err, "more than one FILE"));
  const CliRun missing = RunCli({"timeseries", "/nonexistent/values.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.out.empty());
}

}  // namespace
}  // namespace kalvemir::cli
