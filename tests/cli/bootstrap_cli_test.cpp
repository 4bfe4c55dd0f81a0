// kalvemir-cli bootstrap, and the bootstrap kinds of kalvemir-cli chart.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// Runs kalvemir-cli bootstrap in-process on sample files and compares its JSON output with
// reference box texts. It also checks that a run is fixed by its seed and that refused trial and
// confidence values come out as the window reports them. Box builds the JSON fragment expected for
// one result box, and ReferenceBoxes reads the expected boxes from the shared reference data file.
// The last test draws the bootstrap charts after a gamma fit and looks for pure red and pure blue
// pixels in each written PNG.
std::string SamplePath(const std::string& name) {
  return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt";
}

// For example, Box("mean", "", false) gives "mean":{"text":"","amber":false}, which is the form an
// emptied box takes in the output.
std::string Box(const std::string& key, const std::string& text, bool amber) {
  return "\"" + key + "\":{\"text\":\"" + text + "\",\"amber\":" + (amber ? "true" : "false") + "}";
}

// The first line of tests/data/bootstrap_reference.txt for `sample` and `seed`, written
// by tools/reference_bootstrap.py: the twelve boxes as key=text, '*' when amber.
std::vector<std::string> ReferenceBoxes(const std::string& prefix) {
  std::istringstream lines(test::ReadDataFile("bootstrap_reference.txt"));
  for (std::string line; std::getline(lines, line);) {
    // Only a line that starts with the prefix counts; the prefix ends in a space, so seed 7 cannot
    // match a line for seed 70.
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream fields(line.substr(prefix.size()));
    std::vector<std::string> boxes;
    for (std::string f; fields >> f;) boxes.push_back(f);
    return boxes;
  }
  // With no matching line, the empty result also makes the caller's size check fail.
  ADD_FAILURE() << "no reference line " << prefix;
  return {};
}

TEST(BootstrapCli, ASeededRunPrintsTheIndependentImplementationsHalfWidths) {
  for (const char* prefix : {"rivers 50 95 20240607 ", "precip 200 90 7 "}) {
    std::istringstream words(prefix);
    std::string sample, trials, confidence, seed;
    // The prefix carries the arguments in order: sample name, trials, confidence level and seed.
    words >> sample >> trials >> confidence >> seed;
    const CliRun run = RunCli({"bootstrap", "--trials", trials, "--confidence", confidence, "--seed", seed,
                               SamplePath(sample)});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> boxes = ReferenceBoxes(prefix);
    ASSERT_EQ(boxes.size(), 12u);
    for (const std::string& box : boxes) {
      const std::size_t eq = box.find('=');
      std::string text = box.substr(eq + 1);
      // A reference box written as key=text* is amber and loses the star; an empty text is never
      // amber.
      const bool amber = !text.empty() && text.back() == '*';
      if (amber) text.pop_back();
      EXPECT_TRUE(Contains(run.out, Box(box.substr(0, eq), text, amber))) << box << "\n" << run.out;
    }
    EXPECT_TRUE(Contains(run.out, "\"trials\":" + trials)) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"seed\":\"" + seed + "\"")) << run.out;
  }
}

TEST(BootstrapCli, WithoutASeedEveryRunDiffersAndNamesItsSeed) {
  const CliRun first = RunCli({"bootstrap", SamplePath("precip")});
  const CliRun second = RunCli({"bootstrap", SamplePath("precip")});
  ASSERT_EQ(first.status, 0);
  EXPECT_TRUE(Contains(first.out, "\"trials\":50")) << "50 trials by default";
  EXPECT_NE(first.out, second.out);
  // The seed it names repeats the run.
  const std::size_t at = first.out.find("\"seed\":\"") + 8;
  const std::string seed = first.out.substr(at, first.out.find('"', at) - at);
  // Rerunning with the printed seed must reproduce the first output exactly.
  EXPECT_EQ(RunCli({"bootstrap", "--seed", seed, SamplePath("precip")}).out, first.out);
}

struct Refusal {
  std::vector<std::string> options;
  const char* message;
};

TEST(BootstrapCli, TheBoxesAreCheckedAsTheFrameChecksThem) {
  const std::vector<Refusal> refusals{
      {{"--trials", "1"}, "Number of trials must be at least 2"},
      {{"--trials", "1001"}, "Number of trials must be no more than 1000"},
      {{"--confidence", "0"}, "Confidence level must be between 1 and 99%"},
      {{"--confidence", "100"}, "Confidence level must be between 1 and 99%"},
      {{"--trials", ""}, "Number of trials must be at least 2"},
  };
  for (const Refusal& r : refusals) {
    std::vector<std::string> args{"bootstrap"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    args.push_back(SamplePath("precip"));
    const CliRun run = RunCli(args);
    // A refused value is not a usage error: the run succeeds, the refusal comes out as an
    // information message, no trials are recorded and the mean box is emptied.
    EXPECT_EQ(run.status, 0) << r.message;
    EXPECT_TRUE(Contains(run.out, std::string("{\"icon\":\"information\",\"text\":\"") + r.message + "\"}")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\"trials\":null")) << run.out;
    EXPECT_TRUE(Contains(run.out, Box("mean", "", false))) << run.out;
  }
  // Both ends of the accepted trial range, 2 and 1000, must run.
  for (const char* accepted : {"2", "1000"}) {
    const CliRun run = RunCli({"bootstrap", "--trials", accepted, "--seed", "3", SamplePath("precip")});
    EXPECT_TRUE(Contains(run.out, std::string("\"trials\":") + accepted)) << run.out;
  }
}

TEST(BootstrapCli, AResampleWithoutSpreadEndsTheRunWithTheWindowsError) {
  std::string text;
  // Nineteen ones and a two are passed as standard input, with no file argument.
  for (int i = 0; i < 19; ++i) text += "1\n";
  text += "2\n";
  // One of the 50 resamples that seed 1 draws is twenty ones (tools/reference_bootstrap.py
  // agrees).
  const CliRun run = RunCli({"bootstrap", "--seed", "1"}, text);
  // The failed resample still ends with status 0; the window's error message is reported and no
  // trials are recorded.
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "{\"icon\":\"error\",\"text\":\"Sorry. Unexpected error\"}")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"trials\":null")) << run.out;
}

TEST(BootstrapCli, UsageErrors) {
  // Each case is a usage error: a fractional trial count, a negative confidence or seed, a seed of
  // 2^64 (one past the largest 64-bit unsigned value), an option without its value, a misspelt
  // option, and two files.
  const std::vector<std::vector<std::string>> cases{
      {"bootstrap", "--trials", "5.5"}, {"bootstrap", "--confidence", "-9"}, {"bootstrap", "--seed", "-1"},
      {"bootstrap", "--seed", "18446744073709551616"}, {"bootstrap", "--trials"}, {"bootstrap", "--sead", "1"},
      {"bootstrap", "a.txt", "b.txt"}};
  for (const std::vector<std::string>& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_TRUE(Contains(run.err, "kalvemir-cli bootstrap")) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(BootstrapCli, TheThreeBootstrapChartsAfterAFit) {
  QTemporaryDir dir;
  for (const char* kind : {"var-mean", "centiles", "kurt-skew"}) {
    // Each chart writes its own PNG into the temporary folder, which is removed when dir goes out
    // of scope.
    const std::string png = dir.filePath(QString::fromLatin1(kind) + ".png").toStdString();
    const CliRun run =
        RunCli({"chart", kind, "--fit", "gamma", "--seed", "5", "--trials", "80", "--output", png, SamplePath("precip")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "\"trials\":80")) << run.out;
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull()) << kind;
    // Red (the fitted marker, and the gamma curve on the kurtosis chart) and blue (the
    // trials and their ellipse) are on it.
    bool red = false;
    bool blue = false;
    // Every pixel is scanned; each flag needs only one exact pure-colour match to become true.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red = red || (c.red() == 255 && c.green() == 0 && c.blue() == 0);
        blue = blue || (c.red() == 0 && c.green() == 0 && c.blue() == 255);
      }
    }
    EXPECT_TRUE(red) << kind;
    EXPECT_TRUE(blue) << kind;
  }
  // Without a run (a refused box) nothing is drawn and the chart says so by its menu.
  const CliRun refused = RunCli({"chart", "kurt-skew", "--trials", "1", SamplePath("precip")});
  // A refused box still ends with status 0 and reports the trials message instead of drawing.
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(Contains(refused.out, "Number of trials must be at least 2")) << refused.out;
}

}  // namespace
}  // namespace kalvemir::cli
