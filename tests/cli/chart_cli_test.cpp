// kalvemir-cli chart: the window's chart commands, painted to PNG and SVG files.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/chart_commands.h"
#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/cli_run.h"
#include "cli/fit_cli.h"
#include "painting/chart_painter.h"
#include "support/fake_host.h"
#include "support/test_support.h"

namespace kalvemir::cli {
namespace {

// Checks kalvemir-cli chart against the window's own chart commands. Each test runs the command
// in-process on a sample, then repeats the same steps on a Workbench driven through a FakeHost,
// and compares the counts, texts and pixels the two produce. WindowModel holds that window-side
// setup. The ChartCli fixture gives each test a temporary folder for the PNG and SVG files it
// writes. The usage tests expect charts that cannot be drawn, bad options and unwritable outputs
// to end with status 2 and a message on standard error.
std::string SamplePath(const std::string& name) {
  return std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt";
}

// The same clicks in a window model: paste the rivers sample, fit gamma, draw.
struct WindowModel {
  // wb is initialised from host, so host must stay declared first to be constructed before it.
  test::FakeHost host;
  Workbench wb{host};
  // The clipboard is filled before Paste so that the paste, and the gamma fit after it, use the
  // rivers sample.
  WindowModel() {
    StartUp(wb);
    host.clipboard = test::ReadSample("rivers");
    Paste(wb);
    FitAsTheWindowDoes(wb, std::nullopt, std::nullopt, DistributionId::Gamma);
  }
};

class ChartCli : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Each test gets a fresh folder, which is removed when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(ChartCli, PngIsTheWindowsChartPixelForPixel) {
  const QString png = Path("density.png");
  const CliRun run = RunCli({"chart", "histogram,kernel,pdf", "--fit", "gamma", "--output", png.toStdString(),
                             SamplePath("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"canvas\":\"picHistogram\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"sample_size\":141")) << run.out;

  // The window draws the same three charts onto its Histogram canvas, which the CLI reports as
  // picHistogram.
  WindowModel model;
  HistogramChart(model.wb);
  KernelDensityChart(model.wb);
  PdfChart(model.wb);
  // The CLI must report the kernel bandwidth with the same text the window's bandwidth box holds.
  EXPECT_TRUE(Contains(run.out, "\"bandwidth\":\"" + model.wb.charts.Bandwidth.Text + "\"")) << run.out;

  QImage written(png);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), QSize(352, 352));
  const QImage expected = painting::ChartImage(model.wb.charts[CanvasId::Histogram].Drawing, QGuiApplication::font());
  // Both images are converted to RGB32, so the comparison is of pixels rather than of the formats
  // the file and the painter produced.
  EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
  // The palette: the background, blue bars, red PDF and the green kernel segments.
  bool blue = false, red = false, green = false;
  for (int y = 0; y < written.height(); ++y) {
    for (int x = 0; x < written.width(); ++x) {
      const QColor c = written.pixelColor(x, y);
      blue |= c == QColor(0, 0, 255);
      red |= c == QColor(255, 0, 0);
      green |= c == QColor(0, 255, 0);
    }
  }
  EXPECT_TRUE(blue && red && green);
  // This pixel is expected to be the light grey (224, 224, 224).
  EXPECT_EQ(written.pixelColor(200, 30), QColor(224, 224, 224));
}

TEST_F(ChartCli, SvgHasTheCanvasSizeAndOneElementPerShape) {
  const QString svg = Path("pp.svg");
  const CliRun run =
      RunCli({"chart", "pp", "--fit", "gamma", "--output", svg.toStdString(), SamplePath("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  EXPECT_TRUE(Contains(text, "viewBox=\"0 0 352 352\"")) << text.substr(0, 400);
  // 352 / 96 * 25.4 = 93.13 millimetres, which is why the width starts with 93.1.
  EXPECT_TRUE(Contains(text, "width=\"93.1")) << text.substr(0, 400);  // 352 pixels at 96 per inch
  // 141 points and the diagonal, as in the window's model.
  WindowModel model;
  PPplotChart(model.wb);
  ASSERT_EQ(model.wb.charts[CanvasId::PPplot].Drawing.Circles().size(), 141u);
  std::size_t circles = 0;
  // Counts each "<circle" by searching again from one character past the last match.
  for (std::size_t at = text.find("<circle"); at != std::string::npos; at = text.find("<circle", at + 1)) ++circles;
  EXPECT_EQ(circles, 141u);
  EXPECT_TRUE(Contains(text, "stroke=\"#ff0000\"")) << "the red diagonal";
}

TEST_F(ChartCli, QQdataReportsItsCountsAsTheWindowCountsThem) {
  const CliRun run = RunCli({"chart", "qq-data", "--fit", "uniform", SamplePath("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;
  WindowModel model;  // gamma; refit uniform with the same clicks
  FitAsTheWindowDoes(model.wb, std::nullopt, std::nullopt, DistributionId::Uniform);
  QQdataChart(model.wb);
  const QQCounts counts = model.wb.charts.LastQQ;
  // The three counts together cover 140 values, one fewer than the sample's 141.
  EXPECT_EQ(counts.Above + counts.Below + counts.Drawn, 140);
  EXPECT_TRUE(Contains(run.out, "\"points_above\":" + std::to_string(counts.Above) +
                                    ",\"points_below\":" + std::to_string(counts.Below) +
                                    ",\"points_drawn\":" + std::to_string(counts.Drawn)))
      << run.out;
  // Without --output no file is written, so the output field is null.
  EXPECT_TRUE(Contains(run.out, "\"output\":null"));
}

TEST_F(ChartCli, GuideLineMessagesComeOutAsMessages) {
  // A uniform fit ends at the largest values: the upper centiles sit on the fitted bound.
  const CliRun run = RunCli({"chart", "qq-centiles", "--fit", "exponential", SamplePath("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;
  WindowModel model;
  FitAsTheWindowDoes(model.wb, std::nullopt, std::nullopt, DistributionId::Exponential);
  // Messages from the fit are cleared, so only those from drawing the chart are compared.
  model.host.messages.clear();
  QQcentilesChart(model.wb);
  // Every message the window shows must appear somewhere in the CLI output.
  for (const std::string& text : model.host.Texts()) EXPECT_TRUE(Contains(run.out, text)) << text;
}

struct UsageCase {
  std::vector<std::string> args;
  const char* complaint;
};

TEST(ChartCliUsage, RefusesWhatCannotBeDrawn) {
  const std::string rivers = SamplePath("rivers");
  // Each case pairs arguments with a fragment that must appear on standard error, such as two
  // charts from different canvases, a PDF without a fit, or a non-PNG/SVG output name.
  const UsageCase cases[] = {
      {{"chart"}, "no chart given"},
      {{"chart", "pie", rivers}, "unknown chart pie"},
      {{"chart", "histogram,edf", rivers}, "different canvases"},
      {{"chart", "pdf", rivers}, "pdf needs --fit"},
      {{"chart", "qq-data", "--fit", "nosuch", rivers}, "unknown distribution nosuch"},
      {{"chart", "histogram", "--output", "chart.jpg", rivers}, "must end in .png or .svg"},
      {{"chart", "histogram", "--output"}, "--output needs a value"},
      {{"chart", "histogram", rivers, rivers}, "more than one FILE"},
      {{"chart", "histogram", "--colour", "red"}, "unknown option --colour"},
      {{"chart", "pdf", "--fit", "normal", "--function", "qf", "--penalty", "ks", rivers},
       "A-D and K-S penalties need --function cdf"},
  };
  for (const UsageCase& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.complaint;
    EXPECT_TRUE(Contains(run.err, c.complaint)) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(ChartCliUsage, TheFitTakesTheMenuCaption) {
  // The fit is named by its menu caption, Weibull-III, and must be accepted with nothing on
  // standard error.
  const CliRun run = RunCli({"chart", "histogram,pdf", "--fit", "Weibull-III", SamplePath("rivers")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(ChartCli, AnOutputThatCannotBeWrittenIsAnError) {
  // The folder does not exist, so the write fails and is reported as a usage error.
  const CliRun run = RunCli({"chart", "histogram", "--output", Path("no/such/dir/x.png").toStdString(), SamplePath("rivers")});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "cannot write"));
}

TEST_F(ChartCli, IdenticalValuesDrawNothing) {
  std::string same;
  for (int i = 0; i < 30; ++i) same += "4\n";
  const QString png = Path("same.png");
  // Thirty copies of 4 come in on standard input; the run succeeds with a message, and the image
  // is still written.
  const CliRun run = RunCli({"chart", "histogram", "--output", png.toStdString()}, same);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "All values identical!"));
  QImage written(png);
  ASSERT_EQ(written.size(), QSize(352, 352));
  // The centre pixel, (176, 176) of the 352-square image, must still be background grey, so
  // nothing was drawn.
  EXPECT_EQ(written.pixelColor(176, 176), QColor(224, 224, 224));
}

}  // namespace
}  // namespace kalvemir::cli
