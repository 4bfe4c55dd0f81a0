// kalvemir-cli stats: the calculated column exactly as the window shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_run.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

TEST(StatsCli, OneToTwentyPrintsTheCalculatedColumnAndBins) {
  std::string input;
  // The values 1 to 20 give round statistics; expected texts are the displayed forms, and bins of
  // width 8 from -8 to 32 make five bins whose counts 0, 8, 8, 4, 0 add up to 20.
  for (int i = 1; i <= 20; ++i) input += std::to_string(i) + "\n";
  const CliRun run = RunCli({"stats"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& json = run.out;
  for (const char* part :
       {"\"sample_size\":20", "\"mean\":\"10.5\"", "\"std_devn\":\"5.92\"", "\"variance\":\"35\"",
        "\"skewness\":\"1.04e-15\"", "\"kurtosis\":\"1.8\"", "\"median\":\"10.5\"", "\"quartile1\":\"5.75\"",
        "\"quartile3\":\"15.3\"", "\"centile1\":\"1.19\"", "\"centile99\":\"19.8\"", "\"lower_bound\":\"1\"",
        "\"upper_bound\":\"20\"", "\"width\":8", "\"start\":-8", "\"end\":32", "\"count\":5",
        "\"counts\":[0,8,8,4,0]", "\"kernel_width_factor\":1",
        "{\"icon\":\"information\",\"text\":\"Data appears to be discrete with a resolution of 1. This\\nmay be "
        "caused by rounding off to too few decimal places.\"}"}) {
    EXPECT_TRUE(Contains(json, part)) << part << "\n" << json;
  }
  // The output is one JSON object that begins with '{' and ends in a newline.
  EXPECT_EQ(json.back(), '\n');
  EXPECT_EQ(json.front(), '{');
}

TEST(StatsCli, ReadsAFileLikeTheClipboard) {
  const std::string path = std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/rivers.txt";
  // A file is read the way standard input is; the rivers sample holds 141 values.
  const CliRun run = RunCli({"stats", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"sample_size\":141"));
  EXPECT_TRUE(Contains(run.out, "\"lower_bound\":\"135\""));
  EXPECT_TRUE(Contains(run.out, "\"upper_bound\":\"3710\""));
  EXPECT_TRUE(Contains(run.out, "\"median\":\"425\""));
}

TEST(StatsCli, IdenticalValuesGiveEmptyTextsAndNullBins) {
  std::string input;
  // Twenty identical values with CRLF line ends leave the statistics texts empty and bins null,
  // with an error message giving the cause.
  for (int i = 0; i < 20; ++i) input += "4\r\n";
  const CliRun run = RunCli({"stats"}, input);
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "\"mean\":\"\""));
  EXPECT_TRUE(Contains(run.out, "\"bins\":null"));
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"error\",\"text\":\"All values identical!\"}"));
}

TEST(StatsCli, RefusedInputIsReportedAsAMessageNotAnError) {
  // Empty input is not a usage error: status 0, sample size 0 and the no-data message.
  const CliRun empty = RunCli({"stats"}, "");
  EXPECT_EQ(empty.status, 0);
  EXPECT_TRUE(Contains(empty.out, "\"text\":\"No data on clipboard\""));
  EXPECT_TRUE(Contains(empty.out, "\"sample_size\":0"));
  // Three values are still loaded and counted, and a message holding the quoted fragment is shown.
  const CliRun few = RunCli({"stats"}, "1\n2\n3\n");
  EXPECT_TRUE(Contains(few.out, "\"sample_size\":3"));
  EXPECT_TRUE(Contains(few.out, "statitical analysis"));
}

// FILE is read as the window reads the clipboard: a spreadsheet copy with a heading and
// a second column gives the first column and says so; a text it cannot read loads nothing.
TEST(StatsCli, ReadsASpreadsheetCopyAsPasteDoes) {
  std::string input = "Flow (m3/s)\tYear\r\n";
  // Each row holds a value, a tab and a year, then an empty line; a mean of 10.5 and lower bound
  // of 1 show that only the first column was used and the heading and empty lines were skipped.
  for (int i = 1; i <= 20; ++i) input += std::to_string(i) + "\t" + std::to_string(1980 + i) + "\r\n\r\n";
  const CliRun run = RunCli({"stats"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"messages\":[{\"icon\":\"information\",\"text\":\"Only the first column was read.\"}"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "\"sample_size\":20"));
  EXPECT_TRUE(Contains(run.out, "\"mean\":\"10.5\""));
  EXPECT_TRUE(Contains(run.out, "\"lower_bound\":\"1\""));

  const CliRun comma = RunCli({"stats"}, "Flow\n61,9\n");
  EXPECT_TRUE(Contains(comma.out, "{\"icon\":\"error\",\"text\":\"Line 2 reads 61,9: use a point as the decimal separator "
                                  "and no thousands separators\"}"))
      << comma.out;
  EXPECT_TRUE(Contains(comma.out, "\"sample_size\":0"));
}

TEST(StatsCli, AQuotedLineThatIsNotUtf8StaysValidJson) {
  const CliRun run = RunCli({"stats"}, "1\n\xff\xc3(x\xe2\x82\xac\n");
  EXPECT_TRUE(Contains(run.out, "\"text\":\"Line 2 holds no number: \\ufffd\\ufffd(x\xe2\x82\xac\"")) << run.out;
}

TEST(StatsCli, UsageErrorsExitWithTwo) {
  // Each case must exit with 2, write a message to stderr and print nothing: no command, an
  // unknown command, an unknown option, two files, a missing file and a directory.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"nonsense"}, {"stats", "--bogus"}, {"stats", "a", "b"},
        {"stats", "/nonexistent/file.txt"}, {"stats", KALVEMIR_TEST_DATA_DIR}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(StatsCli, ADirectoryIsNotReadAsAnEmptyClipboard) {
  const CliRun run = RunCli({"stats", KALVEMIR_TEST_DATA_DIR});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  // A directory gets its own message instead of loading as empty input.
  EXPECT_TRUE(Contains(run.err, "cannot read " + std::string(KALVEMIR_TEST_DATA_DIR) + ": it is a directory"))
      << run.err;
}

TEST(StatsCli, AnEmptyFileIsAnEmptyClipboard) {
  const std::string path = ::testing::TempDir() + "kalvemir_empty_input.txt";
  { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
  const CliRun run = RunCli({"stats", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"text\":\"No data on clipboard\"")) << run.out;
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kalvemir::cli
