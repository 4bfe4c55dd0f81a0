// kalvemir-cli rank: every entry is what kalvemir-cli fit prints for that distribution,
// in ranking order, with refused and failed entries after the ranked ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/json_writer.h"
#include "distributions/catalogue.h"
#include "fit/fit_settings.h"

namespace kalvemir::cli {
namespace {

// Rank and every fit get the same path from this, so both commands read one sample file.
std::string SamplePath(const std::string& name) {
  return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt";
}

// The text from `start` up to the first `end` after it (`end` included); "" when absent.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  // The search for end starts past start, so an end overlapping start cannot close the span; for
  // text "failure":"no fit", with start "failure":" and end ", the result is that whole run,
  // quotes and comma included.
  const std::size_t to = text.find(end, from + start.size());
  if (to == std::string::npos) return {};
  return text.substr(from, to + end.size() - from);
}

// The ranking entry of one distribution: from its "distribution" key to the next entry.
std::string Entry(const std::string& json, std::string_view name) {
  // The key ends with the name's closing quote, so a name that is a prefix of another name does
  // not match the longer one.
  const std::string key = "{\"distribution\":\"" + std::string(name) + "\"";
  const std::size_t from = json.find(key);
  if (from == std::string::npos) return {};
  // The entry stops where the next entry's opening begins; the last entry runs to the end of the
  // output, closing brackets included.
  const std::size_t to = json.find("{\"distribution\":\"", from + key.size());
  return json.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// One sample file plus the options handed unchanged to rank and to each fit, so both commands see
// the same settings.
struct RankCase {
  const char* sample;
  std::vector<std::string> options;
};

class RankCli : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankCli, EachEntryIsTheFitCommandsOutput) {
  const RankCase& c = GetParam();
  std::vector<std::string> args = {"rank"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(SamplePath(c.sample));
  const CliRun rank = RunCli(args);
  ASSERT_EQ(rank.status, 0) << rank.err;
  // The rank output must report itself complete.
  EXPECT_TRUE(Contains(rank.out, "\"complete\":true")) << rank.out;

  std::vector<std::size_t> positions;
  int failures = 0;
  // Each catalogue distribution is fitted alone through the fit command, and its rank entry is
  // checked against that output.
  for (const DistributionInfo& info : Catalogue()) {
    // The rank output keys entries by this name; the stem is only checked inside the entry.
    const std::string_view name = Settings(info.Id).HistoryName;
    SCOPED_TRACE(std::string(name));
    std::vector<std::string> fit_args = {"fit", std::string(info.Stem)};
    fit_args.insert(fit_args.end(), c.options.begin(), c.options.end());
    fit_args.push_back(SamplePath(c.sample));
    const CliRun fit = RunCli(fit_args);
    // The fit must exit with 0 even for distributions that rank refused or could not fit, since
    // those outcomes are reported in the JSON.
    ASSERT_EQ(fit.status, 0) << fit.err;
    const std::string entry = Entry(rank.out, name);
    ASSERT_FALSE(entry.empty()) << rank.out;
    EXPECT_TRUE(Contains(entry, "\"stem\":\"" + std::string(info.Stem) + "\"")) << entry;
    positions.push_back(rank.out.find(entry));

    // A refused entry carries the distribution's JSON-escaped refusal text, the fit prints the
    // same text, and the fit has no parameter objects.
    if (Contains(entry, "\"refused\":")) {
      const std::string refusal = "\"refused\":\"" + JsonEscape(Settings(info.Id).RefusalText) + "\"";
      EXPECT_TRUE(Contains(entry, refusal)) << entry;
      EXPECT_TRUE(Contains(fit.out, JsonEscape(Settings(info.Id).RefusalText))) << fit.out;
      EXPECT_FALSE(Contains(fit.out, "\"parameters\":[{")) << fit.out;
      continue;
    }
    if (Contains(entry, "\"failure\":")) {
      // The fit's message box says why, and the fit stores no result.
      const std::string reason = Between(entry, "\"failure\":\"", "\",");
      ASSERT_FALSE(reason.empty()) << entry;
      // The span starts with the 11 characters of "failure":" and ends with the 2 of ", so
      // dropping 11 from the front and 13 in all leaves the bare message, which the fit output
      // must contain.
      EXPECT_TRUE(Contains(fit.out, reason.substr(11, reason.size() - 13))) << reason << "\n" << fit.out;
      ++failures;
      continue;
    }
    // The fit's parameter array, up to its first closing bracket, must appear verbatim in the
    // entry.
    const std::string parameters = Between(fit.out, "\"parameters\":[", "]");
    ASSERT_FALSE(parameters.empty()) << fit.out;
    EXPECT_TRUE(Contains(entry, parameters)) << parameters << "\n" << entry;
    // Between returns key, text and closing quote; the part after the first :" (the one after
    // "text") is the text plus its quote, so for "penalty_value":{"text":"0.5" the entry must
    // contain "penalty":"0.5", the quote ruling out a mere prefix match.
    const std::string penalty = Between(fit.out, "\"penalty_value\":{\"text\":\"", "\"");
    EXPECT_TRUE(Contains(entry, "\"penalty\":\"" + penalty.substr(penalty.find(":\"") + 2))) << penalty << "\n" << entry;
    const std::string reliability = Between(fit.out, "\"reliability\":{\"text\":\"", "\"");
    EXPECT_TRUE(Contains(entry, "\"reliability\":\"" + reliability.substr(reliability.find(":\"") + 2)))
        << reliability << "\n" << entry;
    const std::string iterations = Between(fit.out, "\"iterations\":{\"text\":\"", "\"");
    EXPECT_TRUE(Contains(entry, "\"iterations\":\"" + iterations.substr(iterations.find(":\"") + 2)))
        << iterations << "\n" << entry;
  }

  // Ranked entries first, by ascending penalty value, numbered from 1.
  double previous = -1.0;
  int rank_number = 0;
  std::size_t from = 0;
  bool unranked_seen = false;
  // Walks every entry in output order; entries with a penalty value are ranked, and those without
  // are the refused or failed ones.
  while (true) {
    const std::size_t at = rank.out.find("{\"distribution\":\"", from);
    if (at == std::string::npos) break;
    const std::size_t next = rank.out.find("{\"distribution\":\"", at + 1);
    const std::string entry = rank.out.substr(at, next == std::string::npos ? std::string::npos : next - at);
    // Resuming one character past the current opening finds the following entry on the next pass.
    from = at + 1;
    const std::size_t value_at = entry.find("\"penalty_value\":");
    if (value_at == std::string::npos) {
      unranked_seen = true;
      continue;
    }
    // Once an unranked entry has appeared, any ranked entry after it breaks the required order.
    EXPECT_FALSE(unranked_seen) << "a ranked entry after an unranked one";
    // Rank numbers must run 1, 2, 3 in output order; the trailing comma keeps "rank":1 from
    // matching "rank":10.
    EXPECT_TRUE(Contains(entry, "\"rank\":" + std::to_string(++rank_number) + ",")) << entry;
    // 16 is the length of "penalty_value":, so strtod reads the number directly after the key.
    const double value = std::strtod(entry.c_str() + value_at + 16, nullptr);
    // Equal penalties are allowed; the first ranked entry is compared with the starting -1.
    EXPECT_LE(previous, value) << entry;
    previous = value;
  }
  EXPECT_GT(rank_number, 0);
  // The rank output has a failure key exactly when at least one fit above was found failed.
  EXPECT_EQ(Contains(rank.out, "\"failure\":"), failures > 0);
}

// Three samples, each under a different option set: defaults, the AD penalty, and the quantile
// function.
INSTANTIATE_TEST_SUITE_P(Samples, RankCli,
                         ::testing::Values(RankCase{"rivers", {}}, RankCase{"precip", {"--penalty", "ad"}},
                                           RankCase{"Nile", {"--function", "qf"}}));

// Each case is a usage error with exit status 2: qf with ad, an unknown penalty, an unknown option
// and two files; the first also names the rank command on stderr.
TEST(RankCliUsage, RefusesWhatTheMenusDoNotOffer) {
  const CliRun qf_ad = RunCli({"rank", "--function", "qf", "--penalty", "ad", SamplePath("rivers")});
  EXPECT_EQ(qf_ad.status, 2);
  EXPECT_TRUE(Contains(qf_ad.err, "kalvemir-cli rank")) << qf_ad.err;
  EXPECT_EQ(RunCli({"rank", "--penalty", "chi"}).status, 2);
  EXPECT_EQ(RunCli({"rank", "--sort"}).status, 2);
  EXPECT_EQ(RunCli({"rank", "a.txt", "b.txt"}).status, 2);
}

TEST(RankCliUsage, HelpListsRank) {
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "kalvemir-cli rank [--function cdf|qf] [--penalty cvm|ad|ks] [FILE]")) << help.out;
}

TEST(RankCliUsage, TooFewValuesRankNothing) {
  // Three values on standard input are too few to rank, yet the run succeeds and reports the
  // sample size with an empty ranking.
  const CliRun run = RunCli({"rank"}, "1\n2\n3\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"ranking\":[]")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"sample_size\":3")) << run.out;
}

}  // namespace
}  // namespace kalvemir::cli
