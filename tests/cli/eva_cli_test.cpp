// kalvemir-cli eva, and fit with EVA options: the window's clicks in batch, against an
// independent implementation (tools/reference_eva.py wrote tests/data/eva_reference.txt).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// SamplePath gives the sample file NAME.txt under the test data directory's samples folder.
std::string SamplePath(const std::string& name) {
  return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt";
}

// Words splits a reference line on whitespace.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The output from the fit's own keys on: identical for the same data, however they came.
std::string FitPart(const std::string& json) {
  // If the key is absent, FitPart returns an empty string, so two outputs without a fit would
  // compare equal. The test at the fit comparison therefore first requires the direct fit to be
  // non-empty.
  const std::size_t at = json.find("\"distribution\":");
  return at == std::string::npos ? std::string() : json.substr(at);
}

// Each "case SAMPLE OPTIONS..." line is followed by expected substrings up to a blank line. A line
// starting with '!' names text that must not appear in the output.
TEST(EvaCli, RealSamplesMatchTheIndependentReference) {
  std::istringstream reference(test::ReadDataFile("eva_reference.txt"));
  std::string line;
  int cases = 0;
  while (std::getline(reference, line)) {
    // rfind with position 0 is a prefix test: only lines starting with "case " begin a case.
    if (line.rfind("case ", 0) != 0) continue;
    std::vector<std::string> words = Words(line);
    const std::string sample = words[1];
    std::vector<std::string> args = {"eva"};
    // The options go after "eva" and the sample file goes last, the order the command line takes.
    args.insert(args.end(), words.begin() + 2, words.end());
    args.push_back(SamplePath(sample));
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.status, 0) << line << "\n" << run.err;
    while (std::getline(reference, line) && !line.empty()) {
      if (line[0] == '!') {
        EXPECT_FALSE(Contains(run.out, line.substr(1))) << words[1] << " " << args[1] << ": " << line << "\n" << run.out;
      } else {
        EXPECT_TRUE(Contains(run.out, line)) << sample << ":" << (args.size() > 2 ? " " + args[1] + " " + args[2] : "")
                                             << "\nexpected: " << line << "\noutput:   " << run.out;
      }
    }
    ++cases;
  }
  // At least 6 * 15 = 90 cases must run, so an empty or truncated reference file cannot pass
  // silently.
  EXPECT_GE(cases, 6 * 15);
}

TEST(EvaCli, OneToHundredFromStandardInput) {
  std::string input;
  for (int i = 1; i <= 100; ++i) input += std::to_string(i) + "\n";
  // The values above 69 are 70 to 100. They are printed as their excess over the limit, 1 to 31,
  // whose mean is (1 + 31) / 2 = 16.
  const CliRun run = RunCli({"eva", "--exceedances"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string extremes = "\"extremes\":[";
  for (int i = 1; i <= 31; ++i) extremes += (i > 1 ? "," : "") + std::to_string(i);
  extremes += "]";
  for (const std::string& part : {std::string("\"limit\":\"69\""), std::string("\"events\":31"), extremes,
                                  std::string("\"replaced\":true"), std::string("\"sample_size\":31"),
                                  std::string("\"mean\":\"16\"")}) {
    EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;
  }

  // Below the limit 31 lie the values 1 to 30, which gives 30 events.
  const CliRun below = RunCli({"eva", "--exceedances", "--less-than"}, input);
  EXPECT_TRUE(Contains(below.out, "\"limit\":\"31\",\"events\":30")) << below.out;

  // 100 values in periods of 25 give the maxima 25, 50, 75 and 100. Four extremes do not replace
  // the data, so no sample_size key is printed.
  const CliRun periods = RunCli({"eva", "--period-maxima", "25"}, input);
  EXPECT_TRUE(Contains(periods.out, "\"limit\":\"69\",\"events\":4,\"extremes\":[25,50,75,100],\"replaced\":false"))
      << periods.out;
  EXPECT_FALSE(Contains(periods.out, "\"sample_size\"")) << "four periods replace nothing";

  // With 100 values, 25 is the largest period allowed, so 26 is refused with a message rather than
  // a usage error. Events become null and the extremes list is empty.
  const CliRun refused = RunCli({"eva", "--period-minima=26"}, input);
  EXPECT_TRUE(Contains(refused.out, "{\"icon\":\"information\",\"text\":\"Period must be between 1 and 25\"}"))
      << refused.out;
  EXPECT_TRUE(Contains(refused.out, "\"events\":null,\"extremes\":[],\"replaced\":false")) << refused.out;

  // Five values lie above 95 (96 to 100). Their four gaps are all 1, so the message reports
  // identical values, the bins are null and the mean is left empty.
  const CliRun typed = RunCli({"eva", "--intervals", "--limit=95"}, input);
  EXPECT_TRUE(Contains(typed.out, "\"limit\":\"95\",\"events\":5,\"extremes\":[1,1,1,1]")) << typed.out;
  EXPECT_TRUE(Contains(typed.out, "{\"icon\":\"error\",\"text\":\"All values identical!\"}")) << typed.out;
  EXPECT_TRUE(Contains(typed.out, "\"bins\":null")) << typed.out;
  EXPECT_TRUE(Contains(typed.out, "\"mean\":\"\"")) << typed.out;
}

TEST(EvaCli, FiftyValuesOpenNoFrame) {
  std::string input;
  for (int i = 1; i <= 50; ++i) input += std::to_string(i * 3) + "\n";
  // 50 values are too few, so even the typed limit of 10 is not echoed and no extremes are taken.
  const CliRun run = RunCli({"eva", "--exceedances", "--limit", "10"}, input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Sample size far too small to identify extreme values.\\nIdeally sample should "
                                "include at least 150 values."))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "\"limit\":\"\",\"events\":null,\"extremes\":[],\"replaced\":false")) << run.out;
}

TEST(EvaCli, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const Case cases[] = {
      {{"eva"}, "no method given"},
      {{"eva", "--exceedances", "--period-maxima", "3"}, "more than one EVA method"},
      {{"eva", "--period-minima", "3", "--less-than"}, "--less-than needs --exceedances or --intervals"},
      {{"eva", "--period-maxima", "3", "--limit", "2"}, "--limit needs --exceedances or --intervals"},
      {{"eva", "--exceedances", "--limit"}, "--limit needs a value"},
      {{"eva", "--period-maxima"}, "--period-maxima needs a value"},
      {{"eva", "--exceedances", "--greater"}, "unknown option --greater"},
      {{"eva", "--exceedances", "a.txt", "b.txt"}, "more than one FILE"},
      {{"fit", "normal", "--exceedances", "--intervals"}, "more than one EVA method"},
      {{"fit", "normal", "--less-than"}, "--less-than needs --exceedances or --intervals"},
  };
  for (const Case& c : cases) {
    // Standard input is given so that only the arguments can cause the failure.
    const CliRun run = RunCli(c.args, "1\n2\n");
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_TRUE(Contains(run.err, c.problem)) << c.problem << "\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << c.problem;
  }
  // A file that cannot be opened is also a usage error with status 2.
  const CliRun missing = RunCli({"eva", "--exceedances", "/nonexistent/values.txt"});
  EXPECT_EQ(missing.status, 2);
}

TEST(EvaCli, FitWithEvaOptionsFitsTheExtremes) {
  struct Case {
    const char* sample;
    std::vector<std::string> options;
    const char* distribution;
  };
  const Case cases[] = {
      {"rivers", {"--exceedances"}, "generalisedpareto"},
      {"Nile", {"--period-maxima", "5"}, "gev"},
      {"precip", {"--intervals", "--less-than"}, "exponential"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"eva"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(SamplePath(c.sample));
    const CliRun eva = RunCli(args);
    ASSERT_TRUE(Contains(eva.out, "\"replaced\":true")) << eva.out;
    // The extremes as a column of their own, read back exactly.
    const std::size_t from = eva.out.find("\"extremes\":[") + 12;
    const std::string list = eva.out.substr(from, eva.out.find(']', from) - from);
    std::string column;
    // Turning commas into newlines gives a one-column input that fit reads from standard input.
    for (char ch : list) column += ch == ',' ? '\n' : ch;
    column += "\n";

    // The EVA arguments are reused: "eva" becomes "fit" and the distribution is inserted after it,
    // giving fit DIST OPTIONS FILE.
    args[0] = "fit";
    args.insert(args.begin() + 1, c.distribution);
    const CliRun onExtremes = RunCli(args);
    const CliRun direct = RunCli({"fit", c.distribution}, column);
    ASSERT_EQ(onExtremes.status, 0) << onExtremes.err;
    ASSERT_FALSE(FitPart(direct.out).empty()) << direct.out;
    EXPECT_EQ(FitPart(onExtremes.out), FitPart(direct.out)) << c.sample;
    EXPECT_TRUE(Contains(onExtremes.out, "\"replaced\":true")) << onExtremes.out;
    // The statistics printed are those of the extremes.
    const std::size_t calc = direct.out.find("\"calculated\":");
    // This takes the "calculated" text up to its first closing brace; the EVA fit must print the
    // same statistics as the direct fit.
    const std::string calculated = direct.out.substr(calc, direct.out.find('}', calc) - calc);
    EXPECT_TRUE(Contains(onExtremes.out, calculated)) << calculated << "\n" << onExtremes.out;
  }
}

TEST(EvaCli, FitWithoutAReplacementFitsThePastedData) {
  const CliRun plain = RunCli({"fit", "normal", SamplePath("Nile")});
  // 100 values in periods of 25: four periods, nothing replaced.
  const CliRun eva = RunCli({"fit", "normal", "--period-maxima", "25", SamplePath("Nile")});
  ASSERT_EQ(eva.status, 0) << eva.err;
  EXPECT_TRUE(Contains(eva.out, "\"events\":4")) << eva.out;
  EXPECT_TRUE(Contains(eva.out, "\"replaced\":false")) << eva.out;
  // With nothing replaced, all 100 pasted values are the sample.
  EXPECT_TRUE(Contains(eva.out, "\"sample_size\":100")) << eva.out;
  EXPECT_EQ(FitPart(eva.out), FitPart(plain.out));
  // With no EVA option given, none of the EVA keys are written.
  EXPECT_FALSE(Contains(plain.out, "\"replaced\"")) << "no EVA keys without EVA options";
}

}  // namespace
}  // namespace kalvemir::cli
