// kalvemir-cli fit: the window's fit command in batch, as JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/data_commands.h"
#include "app/fit_command.h"
#include "app/fit_menus.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_run.h"
#include "cli/json_writer.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"
#include "support/fake_host.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// SamplePath gives the sample file NAME.txt under the test data directory's samples folder.
std::string SamplePath(const std::string& name) {
  return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt";
}

// The text goes through JsonEscape, so the expected pair matches what the writer prints for any
// text the panel holds.
std::string Cell(const char* key, const ResultCell& cell) {
  return std::string("\"") + key + "\":{\"text\":\"" + JsonEscape(cell.Text) + "\",\"amber\":" +
         (cell.Amber ? "true" : "false") + "}";
}

// 17 significant digits are enough to write any double so that it reads back exactly, which lets
// the "value" field be compared as text.
std::string Number17(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

TEST(FitCli, ReadsFileThroughThePasteRules) {
  // A tab-separated header and a second column are read the way a paste is: header skipped, first
  // column kept, with an information message.
  std::string input = "value\tnote\n";
  const std::string rivers = test::ReadSample("rivers");
  input += rivers;
  const CliRun plain = RunCli({"fit", "normal"}, rivers);
  const CliRun copied = RunCli({"fit", "normal"}, input);
  ASSERT_EQ(copied.status, 0) << copied.err;
  EXPECT_TRUE(Contains(copied.out, "\"sample_size\":141"));
  EXPECT_TRUE(Contains(copied.out, "{\"icon\":\"information\",\"text\":\"Only the first column was read.\"}"));
  // The same fit as the plain column, once the message is set aside.
  const std::string fitted = plain.out.substr(plain.out.find("\"sample_size\""));
  EXPECT_EQ(copied.out.substr(copied.out.find("\"sample_size\"")), fitted);

  // The 142nd line holds NA, so the whole load is refused and nothing is fitted.
  const CliRun refused = RunCli({"fit", "normal"}, rivers + "NA\n");
  EXPECT_TRUE(Contains(refused.out, "Line 142 holds no number: NA")) << refused.out;
  EXPECT_FALSE(Contains(refused.out, "\"fitted\"")) << "nothing loaded, nothing fitted";
}

TEST(FitCli, PrintsWhatTheWindowShowsAfterTheSameClicks) {
  const CliRun run = RunCli({"fit", "lognormal", "--penalty", "ks", SamplePath("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;

  // The same clicks in a window model.
  test::FakeHost host;
  Workbench wb(host);
  // The window model goes through the same steps as the command: start up, paste from the
  // clipboard, choose the penalty, then fit.
  StartUp(wb);
  host.clipboard = test::ReadSample("rivers");
  Paste(wb);
  ChoosePenalty(wb, PenaltyKind::KolmogorovSmirnov);
  FitCommand(wb, DistributionId::Lognormal);

  const std::string& json = run.out;
  EXPECT_TRUE(Contains(json, "\"distribution\":\"lognormal\",\"function\":\"CDF\",\"penalty\":\"K-S\"")) << json;
  const char* keys[] = {"mean",      "std_devn",  "variance", "skewness",  "kurtosis",    "median",
                        "quartile1", "quartile3", "centile1", "centile99", "lower_bound", "upper_bound"};
  // The keys must be listed in StatisticRow order, because r indexes both the array and the panel
  // row.
  for (int r = 0; r < kStatisticRowCount; ++r) {
    const std::string expected = Cell(keys[r], wb.panel.Cell(ResultColumn::Fitted, static_cast<StatisticRow>(r)));
    EXPECT_TRUE(Contains(json, expected)) << expected << "\n" << json;
  }
  EXPECT_TRUE(Contains(json, Cell("iterations", wb.panel.Iterations)));
  EXPECT_TRUE(Contains(json, Cell("penalty_value", wb.panel.Penalty)));
  EXPECT_TRUE(Contains(json, Cell("reliability", wb.panel.Reliability)));
  // Each label keeps its trailing space, and each value is printed with 17 digits so it equals the
  // fitted parameter exactly.
  const std::string parameters = "\"parameters\":[{\"label\":\"a \",\"text\":\"" + wb.panel.Parameters[0].Text +
                                 "\",\"value\":" + Number17(Value(wb.fit.Parameters, Parameter::Alpha)) +
                                 "},{\"label\":\"b \",\"text\":\"" + wb.panel.Parameters[1].Text +
                                 "\",\"value\":" + Number17(Value(wb.fit.Parameters, Parameter::Beta)) + "}]";
  EXPECT_TRUE(Contains(json, parameters)) << parameters << "\n" << json;
  EXPECT_TRUE(Contains(json, "\"sample_size\":141"));
  EXPECT_TRUE(Contains(json, "\"calculated\":{\"mean\":\"591\""));
}

TEST(FitCli, ReadsStandardInputAndMatchesTheStemWithoutRegardToCase) {
  std::string input;
  // std::to_string prints each double with six decimals, for example 1.500000, and the reader
  // accepts that form.
  for (int i = 1; i <= 30; ++i) input += std::to_string(i * 1.5) + "\n";
  const CliRun run = RunCli({"fit", "WEIBULL3"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"distribution\":\"Weibull-III\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "{\"label\":\"d \",\"text\":\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"sample_size\":30"));
}

TEST(FitCli, TheQuantileFunctionTakesCramerVonMisesOnly) {
  // In the window the other two penalty items are disabled while "QF" is checked; on the
  // command line asking for them is a usage error, in either order.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"fit", "normal", "--function", "qf", "--penalty", "ad"},
        {"fit", "normal", "--penalty", "ks", "--function", "qf"}}) {
    const CliRun run = RunCli(args, "1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(Contains(run.err, "A-D and K-S penalties need --function cdf")) << run.err;
  }
  const CliRun run = RunCli({"fit", "normal", "--function", "qf", "--penalty", "cvm", SamplePath("precip")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"function\":\"QF\",\"penalty\":\"C-vM\"")) << run.out;
  // With QF and C-vM the fit actually runs, so the iterations box is not empty.
  EXPECT_FALSE(Contains(run.out, "\"iterations\":{\"text\":\"\"")) << run.out;
}

TEST(FitCli, TheMenuCaptionNamesTheDistribution) {
  // The literal is split after the hex escape so that the following 'c' is not read as part of the
  // escape.
  for (const char* name : {"Weibull-III", "generalised extreme value", "CHI-SQUARED", "Fr\xC3\xA9" "chet"}) {
    const CliRun by_caption = RunCli({"fit", name, SamplePath("precip")});
    ASSERT_EQ(by_caption.status, 0) << name << ": " << by_caption.err;
    const DistributionInfo* info = FindByName(name);
    ASSERT_NE(info, nullptr);
    // The caption and the stem must give byte-identical output.
    const CliRun by_stem = RunCli({"fit", std::string(info->Stem), SamplePath("precip")});
    EXPECT_EQ(by_caption.out, by_stem.out) << name;
  }
}

TEST(FitCli, ARefusalIsAMessageAndAnEmptyFit) {
  // A refused penalty is not a usage error. The status is 0, the penalty is still recorded, the
  // cells are empty and no parameters are listed.
  const CliRun run = RunCli({"fit", "uniform", "--penalty", "ad", SamplePath("precip")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"information\",\"text\":\"Anderson-Darling penalty function cannot "
                                "be\\nused with uniform distribution.\"}"))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "\"penalty\":\"A-D\""));
  EXPECT_TRUE(Contains(run.out, "\"mean\":{\"text\":\"\",\"amber\":false}"));
  EXPECT_TRUE(Contains(run.out, "\"parameters\":[]"));
}

TEST(FitCli, AnUnexpectedErrorIsReportedAsAnErrorMessage) {
  std::string input;
  for (int i = 0; i < 20; ++i) input += std::to_string(i) + "\n";
  // The internal error surfaces only as a message; the exit status stays 0.
  const CliRun run = RunCli({"fit", "lognormal", "--penalty", "ad"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"error\",\"text\":\"Sorry. Unexpected error\"}")) << run.out;
  // The labelled boxes stay, empty; the values are the untouched parameter variables.
  EXPECT_TRUE(Contains(run.out, "\"parameters\":[{\"label\":\"a \",\"text\":\"\",\"value\":0},")) << run.out;
}

TEST(FitCli, WithoutStatisticsThereAreNoFitKeys) {
  std::string same;
  for (int i = 0; i < 25; ++i) same += "7\n";
  // With 25 identical values there are no statistics: bins are null and none of the fit keys are
  // written.
  const CliRun identical = RunCli({"fit", "normal"}, same);
  ASSERT_EQ(identical.status, 0);
  EXPECT_TRUE(Contains(identical.out, "\"bins\":null"));
  for (const char* key : {"\"distribution\"", "\"fitted\"", "\"iterations\"", "\"parameters\""}) {
    EXPECT_FALSE(Contains(identical.out, key)) << key << "\n" << identical.out;
  }
  // Three values give the small-sample message and no fit.
  const CliRun few = RunCli({"fit", "normal"}, "1\n2\n3\n");
  ASSERT_EQ(few.status, 0);
  EXPECT_FALSE(Contains(few.out, "\"fitted\""));
  EXPECT_TRUE(Contains(few.out, "Sample size far too small"));
}

TEST(FitCli, UsageErrorsExitWithTwo) {
  // The cases are: a missing name, an unknown name, --function without a value, an unsupported
  // function, an unknown penalty, an unknown option, two files, a missing file, and a directory
  // given as the file.
  const std::vector<std::vector<std::string>> bad = {
      {"fit"},
      {"fit", "cauchy"},
      {"fit", "normal", "--function"},
      {"fit", "normal", "--function", "pdf"},
      {"fit", "normal", "--penalty", "chi2"},
      {"fit", "normal", "--seed", "3"},
      {"fit", "normal", SamplePath("precip"), SamplePath("rivers")},
      {"fit", "normal", "/no/such/file"},
      {"fit", "normal", KALVEMIR_TEST_DATA_DIR},
  };
  for (const std::vector<std::string>& args : bad) {
    const CliRun run = RunCli(args, "1\n");
    // The last argument labels each case when it fails.
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_TRUE(run.out.empty()) << args.back();
    EXPECT_FALSE(run.err.empty()) << args.back();
  }
}

}  // namespace
}  // namespace kalvemir::cli
