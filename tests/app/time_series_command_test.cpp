// The Time Series menu item on a Workbench: the model, the window's boxes and charts,
// messages and readouts, checked against an independent implementation
// (tools/reference_timeseries.py, which wrote tests/data/timeseries_reference.txt and the
// synthetic series in tests/data/timeseries).
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/time_series_commands.h"
#include "app/workbench_fixture.h"
#include "stats/rounding.h"
#include "support/test_support.h"

namespace kalvemir::test {
namespace {

std::string Trim(const std::string& s) {
  // Trims only spaces, not tabs. An empty or all-space string gives "".
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<double> Numbers(const std::string& s) {
  std::vector<double> values;
  // Each word is parsed with strtod; a word that is not a number becomes 0.0.
  for (const std::string& w : Words(s)) values.push_back(std::strtod(w.c_str(), nullptr));
  return values;
}

// One line of the reference: the model and the charts' limits and R^2 values.
struct Reference {
  std::string Name;
  int MaxLag = 0;
  std::vector<int> Lags;
  std::vector<double> Coefficients;
  std::vector<std::string> Texts;  // "-": no box
  std::string Noise;               // "-": empty
  std::string Explained;
  std::string Message;
  std::vector<std::vector<double>> Limits;  // trend, CUSUM, model: lo hi
  std::vector<double> Pearson;
};

std::vector<Reference> ReadReferences() {
  std::istringstream lines(ReadDataFile("timeseries_reference.txt"));
  std::vector<Reference> references;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::size_t start = 0;
    while (true) {
      // Splits at every '|', including the last field after the final bar, and trims each piece. A
      // line with another field count is reported and then skipped.
      const std::size_t bar = line.find('|', start);
      f.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    EXPECT_EQ(f.size(), 12u) << line;
    if (f.size() != 12u) continue;
    Reference r;
    r.Name = f[0];
    r.MaxLag = std::atoi(f[1].c_str());
    // Lags are written as numbers, parsed as doubles and truncated to int.
    for (double lag : Numbers(f[2])) r.Lags.push_back(static_cast<int>(lag));
    r.Coefficients = Numbers(f[3]);
    r.Texts = Words(f[4]);
    r.Noise = f[5] == "-" ? "" : f[5];
    r.Explained = f[6] == "-" ? "" : f[6];
    r.Message = f[7] == "-" ? "" : f[7];
    // Turns each literal backslash-n pair from the file into a real newline, so multi-line
    // messages compare equal.
    for (std::size_t pos; (pos = r.Message.find("\\n")) != std::string::npos;) r.Message.replace(pos, 2, "\n");
    for (int c = 8; c < 11; ++c) r.Limits.push_back(f[static_cast<std::size_t>(c)] == "-" ? std::vector<double>{} : Numbers(f[static_cast<std::size_t>(c)]));
    r.Pearson = f[11] == "-" ? std::vector<double>{} : Numbers(f[11]);
    references.push_back(r);
  }
  return references;
}

std::string SeriesText(const std::string& name) {
  // Looks in the sample set first; on any std::exception it falls back to the synthetic series
  // under the time-series data folder.
  try {
    return ReadSample(name);
  } catch (const std::exception&) {
    return ReadDataFile("timeseries/" + name + ".txt");
  }
}

class TimeSeriesTest : public WorkbenchTest {
 protected:
  // Messages are cleared after the paste and the repaint count is recorded, so later checks see
  // only what the analysis itself produced.
  void Analyse(const std::string& text) {
    PasteText(text);
    host.messages.clear();
    repaints_before = host.repaint_calls;
    RunTimeSeries(wb);
  }
  void AnalyseSeries(const std::string& name) { Analyse(SeriesText(name)); }
  const TimeSeriesState& ts() const { return wb.timeseries; }
  const TimeSeriesChartState& Chart(TimeSeriesChartKind k) const { return wb.timeseries[k]; }

  int repaints_before = 0;
};

TEST_F(TimeSeriesTest, RealAndSyntheticSeriesMatchTheIndependentImplementationToTheLastBit) {
  const std::vector<Reference> references = ReadReferences();
  // At least eleven reference lines are expected, so a truncated file cannot pass silently.
  ASSERT_GE(references.size(), 11u);
  for (const Reference& r : references) {
    SCOPED_TRACE(r.Name);
    FakeHost h;
    Workbench w(h);
    StartUp(w);
    h.clipboard = SeriesText(r.Name);
    Paste(w);
    ASSERT_TRUE(w.stats.Available);
    h.messages.clear();
    RunTimeSeries(w);
    const TimeSeriesState& t = w.timeseries;
    EXPECT_EQ(t.MaxLag, r.MaxLag);
    EXPECT_EQ(t.Lags, r.Lags);
    EXPECT_EQ(t.Coefficients, r.Coefficients);
    EXPECT_EQ(t.Noise, r.Noise);
    EXPECT_EQ(t.Explained, r.Explained);
    if (r.Message.empty()) {
      EXPECT_TRUE(h.messages.empty());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].Text, r.Message);
    }
    for (int a = 0; a < kCoefficientRows; ++a) {
      const CoefficientRow& row = t.Rows[static_cast<std::size_t>(a)];
      // A row is expected to be visible only if the reference gives it a text other than "-". Its
      // index label is "n-" followed by the matching lag.
      const bool shown = a < static_cast<int>(r.Texts.size()) && r.Texts[static_cast<std::size_t>(a)] != "-";
      EXPECT_EQ(row.Visible, shown) << a;
      if (shown) {
        EXPECT_EQ(row.Text, r.Texts[static_cast<std::size_t>(a)]);
        EXPECT_EQ(row.Index, "n-" + std::to_string(r.Lags[static_cast<std::size_t>(a)]));
      }
    }
    const TimeSeriesChartKind limited[] = {TimeSeriesChartKind::Trend, TimeSeriesChartKind::CUSUM,
                                           TimeSeriesChartKind::Model};
    for (int c = 0; c < 3; ++c) {
      const TimeSeriesChartState& chart = t[limited[c]];
      const std::vector<double>& limits = r.Limits[static_cast<std::size_t>(c)];
      // No limits in the reference means the chart must not be drawn at all.
      if (limits.empty()) {
        EXPECT_FALSE(chart.Series.Drawn);
        continue;
      }
      EXPECT_EQ(chart.VerticalLower, NumberText(limits[0])) << c;
      EXPECT_EQ(chart.VerticalUpper, NumberText(limits[1])) << c;
    }
    const TimeSeriesChart& pearson = t[TimeSeriesChartKind::Pearson].Series;
    if (!r.Pearson.empty()) {
      // The Pearson line has one more point than the reference values. Index 0 is not compared;
      // lag k is compared with reference value k-1.
      ASSERT_EQ(pearson.Line.size(), r.Pearson.size() + 1);
      for (std::size_t lag = 1; lag < pearson.Line.size(); ++lag) EXPECT_EQ(pearson.Line[lag].V, r.Pearson[lag - 1]) << lag;
      EXPECT_EQ(pearson.Points.size(), r.Lags.size());
    }
    // The window exists when there is no message, or when the message is the "Only …" warning
    // after which the analysis carries on.
    EXPECT_EQ(t.Exists, r.Message.empty() || r.Message.rfind("Only", 0) == 0);
  }
}

TEST_F(TimeSeriesTest, FortyValuesLookTwentyLagsBackAndSixtyThirty) {
  AnalyseSeries("ar2_n40");
  // Forty values give a maximum lag of 20, so the Pearson line has points for lags 0 to 20; sixty
  // values give a maximum lag of 30.
  EXPECT_EQ(ts().MaxLag, 20);
  EXPECT_EQ(Chart(TimeSeriesChartKind::Pearson).HorizontalUpper, "20");
  EXPECT_EQ(Chart(TimeSeriesChartKind::Pearson).Series.Line.size(), 21u);
  EXPECT_EQ(Chart(TimeSeriesChartKind::Model).Series.Points.size(), 20u);  // t = 21..40
  // A second workbench on the same host checks the sixty-value case without the first analysis's
  // state.
  Workbench other(host);
  StartUp(other);
  host.clipboard = SeriesText("ar1_n60");
  Paste(other);
  RunTimeSeries(other);
  EXPECT_EQ(other.timeseries.MaxLag, 30);
  EXPECT_EQ(other.timeseries[TimeSeriesChartKind::Model].Series.Points.size(), 30u);
}

TEST_F(TimeSeriesTest, LakeHuronFillsTheWindowAndShowsIt) {
  AnalyseSeries("LakeHuron");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(ts().Exists);
  EXPECT_TRUE(ts().Visible);
  EXPECT_EQ(ts().ShowCount, 1);
  EXPECT_EQ(ts().Shown, TimeSeriesChartKind::Trend);
  EXPECT_EQ(ts().Rows[0].Index, "n-1");
  // The third coefficient row's lag is 9, and the seventh row is hidden because the model has six
  // lags.
  EXPECT_EQ(ts().Rows[2].Index, "n-9");
  EXPECT_FALSE(ts().Rows[6].Visible);
  const TimeSeriesChartState& trend = Chart(TimeSeriesChartKind::Trend);
  EXPECT_EQ(trend.HorizontalLower, "1");
  EXPECT_EQ(trend.HorizontalUpper, "98");
  EXPECT_EQ(trend.Series.Line.size(), 98u);
  // Drawn on the canvas: the outline, then 97 red segments; the Pearson chart marks the
  // six lags of the model with dots.
  EXPECT_EQ(trend.Drawing.Lines().size(), 4u + 97u);
  EXPECT_EQ(Chart(TimeSeriesChartKind::Pearson).Drawing.Discs().size(), 6u);
  // The model chart has a dot for each time step after the maximum lag: 98 values minus lag 30
  // gives 68.
  EXPECT_EQ(Chart(TimeSeriesChartKind::Model).Drawing.Discs().size(), 98u - 30u);
  const TimeSeriesChartState& pearson = Chart(TimeSeriesChartKind::Pearson);
  EXPECT_EQ(pearson.HorizontalLower, "0");
  EXPECT_EQ(pearson.HorizontalUpper, "30");
  EXPECT_EQ(pearson.VerticalLower, "0");
  EXPECT_EQ(pearson.VerticalUpper, "1");
  EXPECT_EQ(Chart(TimeSeriesChartKind::CUSUM).HorizontalUpper, "98");
  // The model chart's two axes share their limits.
  const TimeSeriesChartState& model = Chart(TimeSeriesChartKind::Model);
  EXPECT_EQ(model.HorizontalLower, model.VerticalLower);
  EXPECT_EQ(model.HorizontalUpper, model.VerticalUpper);
  // The busy label was up while the analysis ran and is down again.
  EXPECT_EQ(host.repaint_calls, repaints_before + 1);
  EXPECT_FALSE(wb.PleaseWaitVisible);
}

TEST_F(TimeSeriesTest, WhiteNoiseIsNotATimeSeriesAndTheWindowStaysClosed) {
  AnalyseSeries("white_noise");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Information);
  EXPECT_EQ(host.messages[0].Text, "The data are not a time series");
  EXPECT_FALSE(ts().Exists);
  EXPECT_FALSE(ts().Visible);
  EXPECT_TRUE(ts().Lags.empty());
  EXPECT_EQ(ts().Noise, "");
  EXPECT_EQ(ts().Explained, "");
  for (const CoefficientRow& row : ts().Rows) EXPECT_FALSE(row.Visible);
  for (const TimeSeriesChartState& chart : ts().Charts) {
    EXPECT_FALSE(chart.Series.Drawn);
    EXPECT_TRUE(chart.Drawing.Shapes().empty());
  }
  EXPECT_FALSE(wb.PleaseWaitVisible);
}

TEST_F(TimeSeriesTest, ATrendingSeriesHasALargeFirstCoefficientAndASteadyCusum) {
  AnalyseSeries("trend");
  ASSERT_FALSE(ts().Lags.empty());
  EXPECT_EQ(ts().Lags[0], 1);
  // A steady climb puts nearly all the weight on lag 1, and the model explains the whole variance.
  EXPECT_GT(ts().Coefficients[0], 0.9);
  EXPECT_EQ(ts().Explained, "100%");
  // The values climb through their mean once: the sum falls steadily to its lowest
  // point and climbs steadily back.
  const std::vector<ChartPoint>& cusum = Chart(TimeSeriesChartKind::CUSUM).Series.Line;
  // The eighty CUSUM points must fall strictly to a minimum between positions 30 and 50, then rise
  // strictly to the end.
  ASSERT_EQ(cusum.size(), 80u);
  std::size_t bottom = 0;
  for (std::size_t t = 1; t < cusum.size(); ++t) {
    if (cusum[t].V < cusum[bottom].V) bottom = t;
  }
  EXPECT_GT(bottom, 30u);
  EXPECT_LT(bottom, 50u);
  for (std::size_t t = 1; t <= bottom; ++t) EXPECT_LT(cusum[t].V, cusum[t - 1].V) << t;
  for (std::size_t t = bottom + 1; t < cusum.size(); ++t) EXPECT_GT(cusum[t].V, cusum[t - 1].V) << t;
}

TEST_F(TimeSeriesTest, EighteenLagsShowFifteenRowsAndSayHowManyThereAre) {
  AnalyseSeries("lags18");
  ASSERT_EQ(ts().Lags.size(), 18u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Icon, RecordedMessage::Kind::Error);
  // This message is shown with the error icon, yet the analysis continues.
  EXPECT_EQ(host.messages[0].Text,
            "Only the first 15 coefficients\n(out of 18) will be displayed\n\nResult likely to be unreliable");
  // With 18 lags every coefficient row is filled, and the last visible row shows the lag at
  // position 14.
  for (const CoefficientRow& row : ts().Rows) EXPECT_TRUE(row.Visible);
  EXPECT_EQ(ts().Rows[14].Index, "n-" + std::to_string(ts().Lags[14]));
  // The analysis goes on after the message: explained share, charts, the window.
  EXPECT_NE(ts().Explained, "");
  EXPECT_EQ(Chart(TimeSeriesChartKind::Pearson).Series.Points.size(), 18u);
  EXPECT_TRUE(ts().Visible);
}

TEST_F(TimeSeriesTest, WithoutStatisticsNothingRuns) {
  // Twenty-five equal values: RunTimeSeries must show no message, produce no analysis and make no
  // repaint.
  PasteText(ColumnText(std::vector<std::string>(25, "7")));
  host.messages.clear();
  const int repaints = host.repaint_calls;
  RunTimeSeries(wb);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(ts().Analysed);
  EXPECT_FALSE(ts().Exists);
  EXPECT_EQ(host.repaint_calls, repaints);
}

TEST_F(TimeSeriesTest, ARunAgainClearsTheChartsAndRowsFirst) {
  AnalyseSeries("Nile");
  std::vector<int> erased;
  for (const TimeSeriesChartState& chart : ts().Charts) erased.push_back(chart.Drawing.EraseCount());
  ShowTimeSeriesChart(wb, TimeSeriesChartKind::Model);
  RunTimeSeries(wb);
  // A second run erases each of the four charts exactly once more before drawing them again.
  for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(ts().Charts[c].Drawing.EraseCount(), erased[c] + 1);
  EXPECT_EQ(ts().ShowCount, 2);
  EXPECT_EQ(ts().Shown, TimeSeriesChartKind::Model);  // the chart chosen stays chosen
  EXPECT_EQ(ts().Lags, (std::vector<int>{1, 2, 8, 10, 11}));
  EXPECT_FALSE(ts().Rows[5].Visible);
}

TEST_F(TimeSeriesTest, ButtonsShowOneChartAndCloseAndClearDiscardTheWindow) {
  AnalyseSeries("LakeHuron");
  for (TimeSeriesChartKind kind : {TimeSeriesChartKind::CUSUM, TimeSeriesChartKind::Pearson,
                                   TimeSeriesChartKind::Model, TimeSeriesChartKind::Trend}) {
    ShowTimeSeriesChart(wb, kind);
    EXPECT_EQ(ts().Shown, kind);
  }
  // Closing discards the window's content, and the next run builds it again.
  CloseTimeSeries(wb);
  EXPECT_FALSE(ts().Exists);
  EXPECT_FALSE(ts().Visible);
  EXPECT_EQ(ts().Noise, "");
  RunTimeSeries(wb);
  EXPECT_TRUE(ts().Exists);
  host.answers = {true};
  // Clear with a confirming answer also discards the time-series window and hides its rows.
  Clear(wb);
  EXPECT_FALSE(ts().Exists);
  EXPECT_FALSE(ts().Rows[0].Visible);
}

TEST_F(TimeSeriesTest, PointerReadoutsFollowThePointerInsideThePlotArea) {
  AnalyseSeries("LakeHuron");
  const TimeSeriesChartState& trend = Chart(TimeSeriesChartKind::Trend);
  ASSERT_EQ(trend.VerticalLower, "576");
  ASSERT_EQ(trend.VerticalUpper, "582");
  // The middle of the plot area: sample 1 + 97/2 = 49.5, shown as its whole part;
  // measured 582 - 6/2 = 579.
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Trend, 4200.0, 2880.0);
  EXPECT_EQ(ts().PointerShape, Pointer::Crosshair);
  EXPECT_TRUE(trend.Horizontal.Visible);
  EXPECT_TRUE(trend.Vertical.Visible);
  EXPECT_EQ(trend.Horizontal.Text, "49");
  EXPECT_EQ(trend.Vertical.Text, "579");
  // Both readout positions are checked against fixed fractions of the plot area, independently of
  // the pointer coordinates passed in.
  EXPECT_EQ(trend.Horizontal.Position, 960.0 + 0.5 * 5880.0);
  EXPECT_EQ(trend.Vertical.Position, 120.0 + 0.5 * 5250.0);
  // The top-left corner reads the lower horizontal and the upper vertical limit.
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Trend, 960.0, 120.0);
  EXPECT_EQ(trend.Horizontal.Text, "1");
  EXPECT_EQ(trend.Vertical.Text, "582");
  EXPECT_EQ(trend.Horizontal.Position, 960.0);
  // Outside the plot area: default pointer, readouts hidden.
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Trend, 900.0, 2000.0);
  EXPECT_EQ(ts().PointerShape, Pointer::Default);
  EXPECT_FALSE(trend.Horizontal.Visible);
  EXPECT_FALSE(trend.Vertical.Visible);
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Trend, 4000.0, 5700.0);
  EXPECT_FALSE(trend.Vertical.Visible);
}

TEST_F(TimeSeriesTest, TheModelReadoutRoundsBothValuesToThreeFigures) {
  AnalyseSeries("Nile");
  const TimeSeriesChartState& model = Chart(TimeSeriesChartKind::Model);
  const double lo = std::strtod(model.HorizontalLower.c_str(), nullptr);
  const double hi = std::strtod(model.HorizontalUpper.c_str(), nullptr);
  // A third of the way across and down.
  const double x = 960.0 + 2160.0;
  const double y = 120.0 + 1840.0;
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Model, x, y);
  const double u = lo + (2160.0 / 6480.0) * (hi - lo);
  const double v = hi - (1840.0 / 5520.0) * (hi - lo);
  EXPECT_EQ(model.Horizontal.Text, NumberText(RoundToThreeFigures(u)));
  EXPECT_EQ(model.Vertical.Text, NumberText(RoundToThreeFigures(v)));
  // Guards against the readout being truncated to a whole number, as the trend readout is.
  EXPECT_NE(model.Horizontal.Text, NumberText(std::floor(u)));  // not cut to a whole number
  // Moving over a button restores the default pointer, and leaving the chart hides its readouts.
  TimeSeriesPointerOverButton(wb);
  EXPECT_EQ(ts().PointerShape, Pointer::Default);
  TimeSeriesPointerMove(wb, TimeSeriesChartKind::Model, x, y);
  TimeSeriesPointerLeft(wb, TimeSeriesChartKind::Model);
  EXPECT_FALSE(model.Horizontal.Visible);
}

}  // namespace
}  // namespace kalvemir::test
