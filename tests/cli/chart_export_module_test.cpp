// kalvemir-cli runs without the GUI toolkit and loads the chart export module only to
// write a chart file: the built program, run as a process.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "cli/cli_run.h"

namespace kalvemir::cli {
namespace {

struct ProcessRun {
  int status = -1;
  std::string out;
  std::string err;
};

ProcessRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  ProcessRun run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

QString Sample(const char* name) {
  return QString::fromStdString(std::string(KALVEMIR_TEST_DATA_DIR) + "/samples/" + name + ".txt");
}

TEST(ChartExportModule, TheProgramWritesAChartThroughItsModule) {
  QTemporaryDir dir;
  const QString png = dir.filePath("histogram.png");
  const ProcessRun run =
      RunProgram(QString::fromUtf8(KALVEMIR_CLI_PROGRAM), {"chart", "histogram", "--output", png, Sample("rivers")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"canvas\":\"picHistogram\"")) << run.out;
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 100);
}

// A copy of the program in a folder of its own finds no module: every command that
// writes no chart file still runs, and writing one fails with a reason and status 2
// instead of crashing.
TEST(ChartExportModule, WithoutItsModuleTheProgramRunsAndRefusesOnlyChartFiles) {
  QTemporaryDir dir;
  const QString copy = dir.filePath("kalvemir-cli");
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(KALVEMIR_CLI_PROGRAM), copy));
  ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));

  const ProcessRun stats = RunProgram(copy, {"stats", Sample("rivers")});
  ASSERT_EQ(stats.status, 0) << stats.err;
  EXPECT_TRUE(Contains(stats.out, "\"sample_size\":141")) << stats.out;

  const ProcessRun shown = RunProgram(copy, {"chart", "histogram", Sample("rivers")});
  EXPECT_EQ(shown.status, 0) << shown.err;  // no file: nothing to paint

  const QString png = dir.filePath("histogram.png");
  const ProcessRun written = RunProgram(copy, {"chart", "histogram", "--output", png, Sample("rivers")});
  EXPECT_EQ(written.status, 2);
  EXPECT_TRUE(Contains(written.err, "cannot write")) << written.err;
  EXPECT_TRUE(Contains(written.err, "chart export module was not found")) << written.err;
  EXPECT_FALSE(QFile::exists(png));
}

}  // namespace
}  // namespace kalvemir::cli
