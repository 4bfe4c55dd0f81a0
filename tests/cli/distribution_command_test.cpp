// kalvemir-cli cdf|qf|pdf: one distribution function at one point, as JSON.
#include "cli/distribution_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kalvemir::cli {
namespace {

// CommandRun holds what one call leaves behind: the exit status plus everything written to
// standard output and standard error, so each test can check all three.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// RunCommand calls RunDistributionCommand directly with string streams in place of the process
// streams, so a test reads the JSON and the error text without starting a process.
CommandRun RunCommand(const std::string& verb, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunDistributionCommand(verb, args, out, err);
  return {status, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The number after "key": in the JSON text.
double NumberAfter(const std::string& json, const std::string& key) {
  // The search includes the quotes and the colon, so "value" never matches inside a longer key.
  // The offset skips the opening quote, the key, the closing quote and the colon: for "value" that
  // is 5 + 3 = 8 characters. std::stod reads only the leading number and stops at the comma or
  // brace. A missing key gives NaN, so the comparisons fail instead of throwing.
  const std::size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nan("");
  return std::stod(json.substr(at + key.size() + 3));
}

// The numbers of the "parameters_after" array.
std::vector<double> ParametersAfter(const std::string& json) {
  std::vector<double> values;
  const std::size_t open = json.find("\"parameters_after\":[");
  if (open == std::string::npos) return values;
  // 20 is the length of "parameters_after":[ (1 + 16 + 1 + 1 + 1). The slice runs up to the first
  // ']' after it. An empty array gives an empty slice, so getline reads nothing and the vector
  // stays empty.
  std::istringstream items(json.substr(open + 20, json.find(']', open) - open - 20));
  std::string item;
  while (std::getline(items, item, ',')) values.push_back(std::stod(item));
  return values;
}

// The point comes first and the parameters follow it. Here (5 - 3) / 2 = 1, which gives the
// expected 1 - e^-1. The parameters come back unchanged as [3,2].
TEST(DistributionCommand, CdfOfTheExponentialAtOneScale) {
  const CommandRun run = RunCommand("cdf", {"exponential", "5", "3", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  EXPECT_NEAR(NumberAfter(run.out, "value"), 1.0 - std::exp(-1.0), 1e-15);
  EXPECT_TRUE(Contains(run.out, "\"distribution\":\"Exponential\""));
  EXPECT_TRUE(Contains(run.out, "\"function\":\"cdf\""));
  EXPECT_TRUE(Contains(run.out, "\"parameters_after\":[3,2]"));
  EXPECT_TRUE(Contains(run.out, "\"messages\":[]"));
  EXPECT_TRUE(Contains(run.out, "\"overflow_flag\":false"));
  // Each result is one JSON line ending in a newline.
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(DistributionCommand, StemIsMatchedWithoutCase) {
  for (const char* stem : {"GEV", "gev", "Gev"}) {
    const CommandRun run = RunCommand("pdf", {stem, "0", "0", "1", "0"});
    ASSERT_EQ(run.status, 0) << stem;
    // Gumbel density at its location: e^-1.
    EXPECT_NEAR(NumberAfter(run.out, "value"), std::exp(-1.0), 1e-15) << stem;
  }
}

// Both tests below compare with EXPECT_EQ, so the exact double the command prints is pinned, not
// just a nearby value.
TEST(DistributionCommand, QuantileWithAndWithoutTheMean) {
  // The normal QF does not use the mean; its first step from a start that already meets
  // the tolerance is returned.
  const CommandRun normal = RunCommand("qf", {"normal", "0.5", "1000", "1e6"});
  ASSERT_EQ(normal.status, 0);
  EXPECT_EQ(NumberAfter(normal.out, "value"), 0.99 * 1000.001);
  // The lognormal QF starts from the mean: 0 without --mean, the quantile with it.
  const CommandRun fresh = RunCommand("qf", {"lognormal", "0.8", "1", "0.5"});
  EXPECT_EQ(NumberAfter(fresh.out, "value"), 0.0);
  const CommandRun with_mean = RunCommand("qf", {"lognormal", "0.8", "1", "0.5", "--mean", "3.08"});
  ASSERT_EQ(with_mean.status, 0);
  // exp(1 + 0.5 z_0.8), z_0.8 = 0.841621, within the inversion's tolerance.
  EXPECT_NEAR(NumberAfter(with_mean.out, "value"), std::exp(1.0 + 0.5 * 0.8416212336), 1e-4);
  // The option may sit between the positional arguments, and the --mean=VALUE form must give
  // exactly the same quantile as --mean VALUE.
  const CommandRun equals_form = RunCommand("qf", {"lognormal", "0.8", "--mean=3.08", "1", "0.5"});
  EXPECT_EQ(NumberAfter(equals_form.out, "value"), NumberAfter(with_mean.out, "value"));
}

TEST(DistributionCommand, InOutParametersAreReportedAfterTheCall) {
  // Arguments "2" and "150.2" come back as [150.2 * 2 / 150, 150]. The second is rounded to 150
  // and the first becomes about 2.00267, so the product stays 300.4.
  const CommandRun gamma = RunCommand("cdf", {"gamma", "300", "2", "150.2"});
  ASSERT_EQ(gamma.status, 0);
  // The shape is rounded to 150 and the scale keeps the mean Kay * Beta.
  EXPECT_EQ(ParametersAfter(gamma.out), (std::vector<double>{150.2 * 2.0 / 150.0, 150.0})) << gamma.out;
  const CommandRun pareto = RunCommand("cdf", {"generalisedpareto", "2", "0", "1.5", "-0.2"});
  // At point 2 the third parameter comes back as 0.0001; at point -1 below it stays -0.2. Whether
  // it changes depends on the point, not only on the parameters.
  EXPECT_EQ(ParametersAfter(pareto.out), (std::vector<double>{0.0, 1.5, 0.0001})) << pareto.out;
  const CommandRun below = RunCommand("cdf", {"generalisedpareto", "-1", "0", "1.5", "-0.2"});
  EXPECT_EQ(ParametersAfter(below.out), (std::vector<double>{0.0, 1.5, -0.2})) << below.out;
}

TEST(DistributionCommand, FailureIsReportedNotAnError) {
  // A zero second parameter is a computed failure, not a usage error. The exit status is still 0,
  // the JSON carries "failure", and the "value" key is left out.
  const CommandRun run = RunCommand("cdf", {"normal", "1", "0", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "\"failure\":\"division by zero\"")) << run.out;
  EXPECT_FALSE(Contains(run.out, "\"value\""));
}

TEST(DistributionCommand, GammaFunctionMessagesAreCollected) {
  // The message text holds newlines, which the JSON writes as backslash-n pairs, hence the doubled
  // backslashes in the C++ literal.
  const CommandRun overflow = RunCommand("pdf", {"beta1", "0.5", "0", "1", "200", "2"});
  ASSERT_EQ(overflow.status, 0);
  EXPECT_TRUE(Contains(overflow.out, "\"failure\""));
  EXPECT_TRUE(Contains(overflow.out,
                       "\"messages\":[{\"icon\":\"error\",\"text\":\"Gamma function overflow\\n\\n"
                       "Parameters required for chosen distribution\\nare too large. Try another "
                       "distribution.\"}]"))
      << overflow.out;
  const CommandRun pole = RunCommand("pdf", {"chisquared", "1", "0", "1", "0"});
  EXPECT_TRUE(Contains(pole.out, "{\"icon\":\"error\",\"text\":\"Gamma( 0) is infinite\"}")) << pole.out;
}

TEST(DistributionCommand, FlagsOfTheContextAreReported) {
  // Here the value is 0 with overflow_flag true, so a zero result and the flag are checked
  // together.
  const CommandRun chi = RunCommand("cdf", {"chisquared", "3000", "0", "1", "4"});
  EXPECT_EQ(NumberAfter(chi.out, "value"), 0.0);
  EXPECT_TRUE(Contains(chi.out, "\"overflow_flag\":true"));
  const CommandRun weibull = RunCommand("pdf", {"weibull3", "2", "1", "0", "1.7"});
  EXPECT_EQ(NumberAfter(weibull.out, "value"), 0.0);
  EXPECT_TRUE(Contains(weibull.out, "\"weibull_density_failed\":true"));
}

// name labels a failing case; problem is a substring the error text must contain.
struct UsageCase {
  const char* name;
  std::string verb;
  std::vector<std::string> args;
  const char* problem;
};

// Every usage error must exit with 2, print nothing to standard output, and name both the problem
// and a usage line on standard error.
TEST(DistributionCommand, UsageErrorsExitWithTwo) {
  const UsageCase cases[] = {
      {"no arguments", "cdf", {}, "missing DIST"},
      {"unknown distribution", "cdf", {"weibull", "1", "0", "1", "2"}, "unknown distribution weibull"},
      {"missing point", "qf", {"normal"}, "missing F"},
      {"too few parameters", "cdf", {"normal", "1", "0"}, "Normal takes 2 parameters (Mu Sigma), 1 given"},
      {"too many parameters", "pdf", {"uniform", "1", "0", "2", "3"}, "Uniform takes 2 parameters"},
      {"non-numeric point", "cdf", {"normal", "x", "0", "1"}, "not a number: x"},
      {"trailing text", "cdf", {"normal", "1", "0", "1abc"}, "not a number: 1abc"},
      {"infinite parameter", "cdf", {"normal", "1", "inf", "1"}, "not a number: inf"},
      {"overflowing number", "cdf", {"normal", "1e999", "0", "1"}, "not a number: 1e999"},
      {"mean without value", "qf", {"gamma", "0.5", "1", "2", "--mean"}, "--mean needs a value"},
      {"non-numeric mean", "qf", {"gamma", "0.5", "1", "2", "--mean", "big"}, "not a number: big"},
      {"unknown option", "cdf", {"normal", "1", "0", "1", "--seed", "3"}, "unknown option --seed"},
      {"unknown verb", "sf", {"normal", "1", "0", "1"}, "unknown command sf"},
  };
  for (const UsageCase& c : cases) {
    const CommandRun run = RunCommand(c.verb, c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_TRUE(run.out.empty()) << c.name;
    EXPECT_TRUE(Contains(run.err, c.problem)) << c.name << ": " << run.err;
    // The command's own usage line; for a verb that is not a command, every line.
    const std::string usage = c.verb == "sf" ? "       kalvemir-cli cdf DIST " : "usage: kalvemir-cli " + c.verb + " DIST ";
    EXPECT_TRUE(Contains(run.err, usage)) << c.name << ": " << run.err;
  }
}

// Hyphenated, upper-case and stem spellings all resolve to the same distribution, reported as
// "ChiSquared".
TEST(DistributionCommand, TheMenuCaptionWorksLikeTheStem) {
  for (const char* name : {"chi-squared", "CHI-SQUARED", "ChiSquared"}) {
    const CommandRun run = RunCommand("cdf", {name, "3", "1", "1", "2"});
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_NEAR(NumberAfter(run.out, "value"), 1.0 - std::exp(-1.0), 1e-10) << name;
    EXPECT_TRUE(Contains(run.out, "\"distribution\":\"ChiSquared\"")) << name;
  }
}

TEST(DistributionCommand, NegativeNumbersAreArgumentsNotOptions) {
  // "-1" starts with a dash but must be read as a point and a parameter, not rejected as an
  // unknown option.
  const CommandRun run = RunCommand("cdf", {"normal", "-1", "-1", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NEAR(NumberAfter(run.out, "value"), 0.5000000005, 1e-15);
}

}  // namespace
}  // namespace kalvemir::cli
