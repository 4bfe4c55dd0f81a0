// A fit chosen from the Distribution menu: the busy state while it runs, then the
// fitted column, the check mark, the fitted state and the history row.
#include <QCoreApplication>
#include <QLabel>

#include "ui/colours.h"
#include "window_fixture.h"

namespace kalvemir::test {
namespace {

TEST_F(WindowTest, NormalFitFromTheMenuFillsThePanelAndTheHistory) {
  PasteCount(20);
  host.messages.clear();

  // While the search runs, only Quit, History, Time Series and Help are in reach.
  int checks = 0;
  host.on_process_events = [&] {
    if (checks++ > 0) return;
    window.Render();  // what the real host does before it lets events through
    for (const char* name : {"Chart", "FunctionType", "Penalty", "Distribution", "cmdBootstrap", "cmdEVA",
                             "cmdRefresh", "cmdDataClear", "cmdDataPaste", "fraBootstrap", "fraEVA"}) {
      EXPECT_FALSE(Enabled(name)) << "busy: " << name;
    }
    for (const char* name : {"cmdQuit", "History", "TimeSeries", "Help"}) {
      EXPECT_TRUE(Enabled(name)) << "busy: " << name;
    }
    EXPECT_FALSE(Box("txtIterations")->text().isEmpty()) << "progress is shown while the search runs";
  };
  Action("NormalDistribution")->trigger();
  host.on_process_events = nullptr;
  EXPECT_GT(checks, 0);
  EXPECT_TRUE(host.messages.empty());

  EXPECT_TRUE(Action("NormalDistribution")->isChecked());
  EXPECT_FALSE(Action("LogisticDistribution")->isChecked());
  EXPECT_EQ(Find<QLabel>("lblParameter1")->text(), QString::fromUtf8("\xce\xbc "));
  EXPECT_EQ(Find<QLabel>("lblParameter2")->text(), QString::fromUtf8("\xcf\x83 "));
  EXPECT_FALSE(Find<QLabel>("lblParameter3")->isVisible());
  // 1..20 is symmetric: the normal fit centres on the mean and shows no skewness.
  EXPECT_EQ(Box("txtSkewnessFitted")->text(), "0");
  EXPECT_EQ(Box("txtKurtosisFitted")->text(), "3");
  const double mu = Box("txtParameter1")->text().toDouble();
  EXPECT_NEAR(mu, 10.5, 1.0);  // the plotting positions j/n pull it about half a step low
  EXPECT_EQ(Box("txtMeanFitted")->text(), Box("txtParameter1")->text());
  EXPECT_FALSE(Box("txtIterations")->text().isEmpty());
  EXPECT_FALSE(Box("txtPenalty")->text().isEmpty());
  EXPECT_FALSE(Box("txtProbabilityCorrect")->text().isEmpty());

  // Fitted: as loaded, plus Refresh and the fit's chart items.
  for (const char* name : {"Chart", "FunctionType", "Penalty", "Distribution", "cmdBootstrap", "cmdEVA",
                           "cmdRefresh", "cmdDataClear", "PDF", "CDF", "PPplot", "QQplot", "History"}) {
    EXPECT_TRUE(Enabled(name)) << "fitted: " << name;
  }
  EXPECT_FALSE(Enabled("cmdDataPaste"));

  ASSERT_EQ(Model().history.Rows.size(), 1u);
  const HistoryRow& row = Model().history.Rows[0];
  EXPECT_EQ(row.Distribution, "normal");
  EXPECT_EQ(row.Function, "CDF");
  EXPECT_EQ(row.PenaltyKind, "C-vM");
  EXPECT_EQ(row.Fitted[0].Text, Box("txtMeanFitted")->text().toStdString());
  EXPECT_EQ(row.Iterations.Text, Box("txtIterations")->text().toStdString());
}

TEST_F(WindowTest, ARefusedFitLeavesThePreviousFitShownAndChecked) {
  PasteCount(20);
  Action("NormalDistribution")->trigger();
  const QString mean = Box("txtMeanFitted")->text();
  Action("AndersonDarling")->trigger();
  host.messages.clear();
  Action("UniformDistribution")->trigger();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text, "Anderson-Darling penalty function cannot be\nused with uniform distribution.");
  EXPECT_TRUE(Action("NormalDistribution")->isChecked());
  EXPECT_FALSE(Action("UniformDistribution")->isChecked());
  EXPECT_EQ(Box("txtMeanFitted")->text(), mean);
}

TEST_F(WindowTest, QuitConfirmedDuringAFitEndsItAndClosesTheWindow) {
  PasteCount(20);
  host.answers = {true};
  bool asked = false;
  host.on_process_events = [&] {
    if (asked) return;
    asked = true;
    Button(QStringLiteral("cmdQuit"))->click();
  };
  Action("GEVdistribution")->trigger();
  host.on_process_events = nullptr;
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Model().QuitRequested);
  EXPECT_FALSE(Model().fit.Running);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace kalvemir::test
