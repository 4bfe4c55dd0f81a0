// kalvemir-cli itself: the help, the version, the command table behind both and the
// errors of a command line it cannot run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/version.h"
#include "cli/cli_run.h"
#include "cli/commands.h"
#include "distributions/catalogue.h"
#include "distributions/parameters.h"

namespace kalvemir::cli {
namespace {

// Tests the command table that kalvemir-cli builds its help, dispatch and usage errors from. Each
// form of help must print every command's Usage lines, every catalogue distribution with its
// parameters, and the exit statuses. --version must print the project version. Every table entry
// must be reachable by name. Command lines that name no known command must fail with status 2 and
// list every command's usage.
TEST(Cli, HelpListsEveryCommandTheDistributionsAndTheExitStatuses) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"help"}, {"fit", "--help"}, {"stats", "-h"}}) {
    SCOPED_TRACE(args.front());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const CliCommand& command : Commands()) {
      // Usage with a two-space prefix gives the lines as the help prints them, each starting "
      // kalvemir-cli NAME ".
      const std::string usage = Usage(command, "  ");
      EXPECT_TRUE(Contains(usage, "  kalvemir-cli " + std::string(command.Name) + " ")) << usage;
      EXPECT_TRUE(Contains(run.out, usage)) << usage;
      EXPECT_FALSE(command.Summary.empty()) << command.Name;
    }
    EXPECT_TRUE(Contains(run.out, "kalvemir-cli --help | -h | help\n"));
    EXPECT_TRUE(Contains(run.out, "kalvemir-cli --version\n"));
    for (const DistributionInfo& info : Catalogue()) {
      EXPECT_TRUE(Contains(run.out, std::string(info.MenuCaption))) << info.Stem;
      std::string row = std::string(info.Stem);
      while (row.size() < 19) row += ' ';
      for (int k = 0; k < info.ParameterCount; ++k) {
        row += (k > 0 ? " " : "") + std::string(ParameterName(info.Parameters[static_cast<std::size_t>(k)]));
      }
      EXPECT_TRUE(Contains(run.out, row + "\n")) << row;
    }
    EXPECT_TRUE(Contains(run.out, "Exit status: 0 when the command ran"));
    EXPECT_TRUE(Contains(run.out, "2 on a usage error"));
  }
}

TEST(Cli, VersionIsTheProgramsVersion) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.status, 0);
  // Only the version line with its newline is written.
  EXPECT_EQ(run.out, "kalvemir-cli " + std::string(kVersion) + "\n");
  EXPECT_TRUE(run.err.empty());
  EXPECT_EQ(std::string(kVersion), KALVEMIR_PROJECT_VERSION);
  // Any argument after --version is a usage error.
  const CliRun extra = RunCli({"--version", "now"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_TRUE(extra.out.empty());
}

TEST(Cli, EachFormOfACommandHasItsLineAndALongOneContinues) {
  const CliCommand command{"go", "A B\nC D\n    E", "Goes.", nullptr};
  // Each line of the forms string gets its own line, with later forms indented by the prefix's
  // width; a line starting with spaces continues the one above it, indented past "usage:
  // kalvemir-cli go " (23 columns) plus its own four spaces, 27 in all.
  EXPECT_EQ(Usage(command, "usage: "), "usage: kalvemir-cli go A B\n"
                                       "       kalvemir-cli go C D\n"
                                       "                           E\n");
}

TEST(Cli, EveryCommandOfTheTableIsDispatched) {
  // An option no command knows: the usage error names the command that ran.
  for (const CliCommand& command : Commands()) {
    // An option no command accepts makes each command print its own usage error, which shows that
    // the entry was dispatched to.
    const CliRun run = RunCli({std::string(command.Name), "--no-such-option"});
    EXPECT_EQ(run.status, 2) << command.Name;
    EXPECT_TRUE(Contains(run.err, "kalvemir-cli " + std::string(command.Name) + ": ")) << run.err;
    EXPECT_TRUE(Contains(run.err, Usage(command, "usage: "))) << run.err;
  }
}

TEST(Cli, ACommandLineItCannotRunIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  // Command names are matched exactly, so HELP and --helpme are not the help command, and fits is
  // not fit.
  const Case cases[] = {
      {{}, "no command given"},
      {{"--helpme"}, "unknown command --helpme"},
      {{"fits", "normal"}, "unknown command fits"},
      {{"HELP"}, "unknown command HELP"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.problem;
    EXPECT_TRUE(run.out.empty()) << c.problem;
    EXPECT_TRUE(Contains(run.err, c.problem)) << run.err;
    // Every command's usage line, and where to read more.
    for (const CliCommand& command : Commands()) {
      EXPECT_TRUE(Contains(run.err, "kalvemir-cli " + std::string(command.Name) + " ")) << command.Name;
    }
    EXPECT_TRUE(Contains(run.err, "kalvemir-cli --help")) << run.err;
  }
}

}  // namespace
}  // namespace kalvemir::cli
