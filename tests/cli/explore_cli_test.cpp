// kalvemir-cli explore: the explorer's four key values, checked against the independent
// implementation tools/reference_explorer.py over a grid of slider positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// The "key":"text" pair as the JSON writes it.
std::string Pair(const std::string& key, const std::string& text) { return "\"" + key + "\":\"" + text + "\""; }

struct ReferenceLine {
  std::vector<std::string> arguments;  // DIST P1 ...
  std::vector<std::string> texts;      // mean, sd, skewness, kurtosis ("" for an empty box)
};

// tools/reference_explorer.py: STEM P1 [P2 P3 P4] | MEAN | SD | SKEWNESS | KURTOSIS, "-" empty,
// "?" not decided.
std::vector<ReferenceLine> ReadReference() {
  std::istringstream lines(test::ReadDataFile("explorer_reference.txt"));
  std::vector<ReferenceLine> reference;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    ReferenceLine r;
    std::string word;
    while (words >> word && word != "|") r.arguments.push_back(word);
    while (words >> word) {
      if (word != "|") r.texts.push_back(word == "-" ? "" : word);
    }
    reference.push_back(r);
  }
  return reference;
}

TEST(ExploreCli, AgreesWithTheIndependentImplementation) {
  const std::vector<ReferenceLine> reference = ReadReference();
  ASSERT_GT(reference.size(), 700u);
  const char* keys[] = {"mean", "std_devn", "skewness", "kurtosis"};
  for (const ReferenceLine& r : reference) {
    std::vector<std::string> args{"explore"};
    args.insert(args.end(), r.arguments.begin(), r.arguments.end());
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(r.texts.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      if (r.texts[k] == "?") continue;  // not decided by the reference
      EXPECT_TRUE(Contains(run.out, Pair(keys[k], r.texts[k])))
          << keys[k] << " should be \"" << r.texts[k] << "\" for " << ::testing::PrintToString(r.arguments) << "\n"
          << run.out;
    }
    EXPECT_FALSE(Contains(run.out, "\"failure\"")) << run.out;
  }
}

TEST(ExploreCli, PrintsTheBoxesOfTheNormalSetUp) {
  const CliRun run = RunCli({"explore", "normal", "0", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"distribution\":\"Normal\",\"mean\":\"0\",\"std_devn\":\"2\",\"skewness\":\"0\",\"kurtosis\":\"3\","
            "\"messages\":[]}\n");
}

TEST(ExploreCli, AcceptsTheNamesOfFitAndTheExplorerRows) {
  // beta1 takes only its two shapes; the menu caption works as for fit.
  const CliRun beta = RunCli({"explore", "beta-I", "2", "2"});
  ASSERT_EQ(beta.status, 0) << beta.err;
  // Beta(2, 2): mean 1/2, sd sqrt(4 / 16 / 5) = 0.2236, skewness 0, kurtosis 15/7 = 2.14.
  EXPECT_TRUE(Contains(beta.out, Pair("mean", "0.5") + "," + Pair("std_devn", "0.224") + "," +
                                     Pair("skewness", "0") + "," + Pair("kurtosis", "2.14")))
      << beta.out;
  const CliRun weibull = RunCli({"explore", "Weibull-III", "0", "0.5", "0.9"});
  ASSERT_EQ(weibull.status, 0) << weibull.err;
  EXPECT_TRUE(Contains(weibull.out, Pair("mean", "") + "," + Pair("std_devn", "") + "," + Pair("skewness", "") +
                                        "," + Pair("kurtosis", "")))
      << weibull.out;
  // A negative parameter is a number, not an option.
  EXPECT_EQ(RunCli({"explore", "gev", "0", "2", "-0.5"}).status, 0);
}

TEST(ExploreCli, ExponentialMeanIsWrittenUnrounded) {
  const CliRun run = RunCli({"explore", "exponential", "1.23", "0.456"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, Pair("mean", "1.686") + "," + Pair("std_devn", "0.456"))) << run.out;
}

TEST(ExploreCli, FailureKeepsTheValuesWrittenBeforeIt) {
  // The GEV mean divides by d = 0; nothing is written and the failure is reported.
  const CliRun run = RunCli({"explore", "gev", "0", "1", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, Pair("mean", "") + "," + Pair("std_devn", ""))) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"failure\":")) << run.out;
  // Fisher with f1 = 0 divides by it in the standard deviation: the mean stays.
  const CliRun fisher = RunCli({"explore", "fisher", "0", "1", "0", "10"});
  EXPECT_TRUE(Contains(fisher.out, Pair("mean", "1.25") + "," + Pair("std_devn", ""))) << fisher.out;
  EXPECT_TRUE(Contains(fisher.out, "\"failure\":")) << fisher.out;
}

TEST(ExploreCli, GammaFunctionMessagesAreReported) {
  // Burr-XII with d1 = -1, d2 = -2: the product 2 lets m1 through; Gamma(d1 - 1/d2) and
  // Gamma(1/d2) are Gamma(-0.5), finite, and Gamma(d1) = Gamma(-1) is a pole: its message,
  // then the failure.
  const CliRun run = RunCli({"explore", "burr12", "0", "1", "-1", "-2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"error\",\"text\":\"Gamma(")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"failure\":")) << run.out;
}

TEST(ExploreCli, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const Case cases[] = {
      {{"explore"}, "missing DIST"},
      {{"explore", "cauchy", "1"}, "unknown distribution cauchy"},
      {{"explore", "beta1", "0", "1", "2", "2"}, "Beta1 takes 2 parameters (d1 d2), 4 given"},
      {{"explore", "triangular", "0.2", "0.5"}, "Triangular takes 3 parameters (Xmin Xmode Xmax), 2 given"},
      {{"explore", "normal", "0", "x"}, "not a number: x"},
      {{"explore", "normal", "0", "inf"}, "not a number: inf"},
      {{"explore", "normal", "--mean", "2"}, "unknown option --mean"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_TRUE(Contains(run.err, c.problem)) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace kalvemir::cli
