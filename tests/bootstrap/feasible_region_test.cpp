// The feasible skewness-kurtosis regions: each family's shape against an independent
// computation, and the sweeps and contours that make up each kind of region.
#include "bootstrap/feasible_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/message_sink.h"
#include "distributions/stat_functions.h"
#include "stats/numerical_failure.h"
#include "support/test_support.h"

namespace kalvemir {
namespace {

using D = DistributionId;

class RecordingSink : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

D ByStem(const std::string& stem) {
  for (const DistributionInfo& info : Catalogue()) {
    if (info.Stem == stem) return info.Id;
  }
  ADD_FAILURE() << "no distribution " << stem;
  return D::Normal;
}

// Agreement to about nine figures: the gamma function carries thirteen, and the raw
// moment forms lose a few more to cancellation where the skewness is near 0.
void ExpectClose(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// tools/reference_feasible_shapes.py: STEM P1 [P2] SKEWNESS KURTOSIS.
TEST(FeasibleShapeTest, EveryFamilyAgreesWithTheIndependentMoments) {
  std::istringstream lines(test::ReadDataFile("feasible_shapes_reference.txt"));
  int checked = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    ASSERT_TRUE(f.size() == 4 || f.size() == 5) << line;
    const double s = std::stod(f[f.size() - 2]);
    const double k = std::stod(f[f.size() - 1]);
    ShapePoint p;
    if (f[0] == "Burr12") {
      const double kay = std::stod(f[1]);
      p = BurrShape(kay, std::stod(f[2]), GammaFunction(kay, nullptr), nullptr);
    } else if (f[0] == "Fisher") {
      p = FisherShape(std::stod(f[1]), std::stod(f[2]));
    } else {
      p = OneParameterShape(ByStem(f[0]), std::stod(f[1]), nullptr);
    }
    ExpectClose(p.Skewness, s, line + " skewness");
    ExpectClose(p.Kurtosis, k, line + " kurtosis");
    ++checked;
  }
  EXPECT_EQ(checked, 39);
}

TEST(FeasibleShapeTest, FormulasFailAtTheirPolesInsteadOfGivingInfinities) {
  EXPECT_THROW(OneParameterShape(D::GeneralisedPareto, 0.25, nullptr), NumericalFailure);  // 1 - 4 theta = 0
  EXPECT_THROW(OneParameterShape(D::Qexponential, 1.2, nullptr), NumericalFailure);        // 5 theta - 6 = 0
  EXPECT_THROW(OneParameterShape(D::ChiSquared, 0.0, nullptr), NumericalFailure);
  EXPECT_THROW(OneParameterShape(D::Gamma, -1.0, nullptr), NumericalFailure);  // root of a negative number
  RecordingSink sink;
  EXPECT_THROW(OneParameterShape(D::Frechet, 4.0, &sink), NumericalFailure);  // Gamma(0)
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Gamma( 0) is infinite");
  EXPECT_THROW(OneParameterShape(D::Normal, 1.0, nullptr), NumericalFailure);
}

TEST(FeasibleRegionTest, PointDistributionsAndTheUnrestrictedOnesDrawNothing) {
  for (D id : {D::Exponential, D::Logistic, D::Normal, D::Uniform, D::Beta1, D::Hosking}) {
    const FeasibleRegion region = ComputeFeasibleRegion(id, 2.0, nullptr);
    EXPECT_EQ(region.Kind, FeasibleRegionKind::None) << static_cast<int>(id);
    EXPECT_TRUE(region.Paths.empty());
    EXPECT_FALSE(region.Limit);
  }
}

TEST(FeasibleRegionTest, TriangularIsOneSegmentAtKurtosis2point4) {
  const FeasibleRegion region = ComputeFeasibleRegion(D::Triangular, 0.0, nullptr);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Segment);
  ASSERT_EQ(region.Paths.size(), 1u);
  ASSERT_EQ(region.Paths[0].Points.size(), 2u);
  EXPECT_NEAR(region.Paths[0].Points[0].Skewness, -0.565685424949238, 1e-15);
  EXPECT_NEAR(region.Paths[0].Points[1].Skewness, 0.565685424949238, 1e-15);
  EXPECT_EQ(region.Paths[0].Points[0].Kurtosis, 2.4);
  EXPECT_EQ(region.Paths[0].Points[1].Kurtosis, 2.4);
}

TEST(FeasibleRegionTest, GammaSweepsBothWaysFromTheFittedShapeAndEndsAtTheNormalPoint) {
  const FeasibleRegion region = ComputeFeasibleRegion(D::Gamma, 4.0, nullptr);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Sweeps);
  ASSERT_EQ(region.Paths.size(), 2u);
  // Both sweeps start at the fitted shape: skewness 2 / sqrt(4) = 1, kurtosis 6 / 4 + 3.
  for (const FeasiblePath& path : region.Paths) {
    ASSERT_FALSE(path.Points.empty());
    EXPECT_EQ(path.Points.front(), (ShapePoint{1.0, 4.5}));
  }
  // Towards a shape of 1 (skewness 2): 100 steps of -0.03 + 1e-6 stay above 1.
  EXPECT_EQ(region.Paths[0].Points.size(), 101u);
  EXPECT_LT(region.Paths[0].Points.back().Skewness, 2.0);
  EXPECT_GT(region.Paths[0].Points.back().Skewness, 1.99);
  // Towards 1000 in steps of 9.96 + 1e-6: the hundredth step passes the end, so the last
  // shape is 4 + 99 steps, about 990.
  EXPECT_EQ(region.Paths[1].Points.size(), 100u);
  EXPECT_NEAR(region.Paths[1].Points.back().Skewness, 2.0 / std::sqrt(4.0 + 99 * 9.960001), 1e-12);
  ASSERT_TRUE(region.Limit);
  EXPECT_EQ(*region.Limit, (ShapePoint{0.0, 3.0}));
}

TEST(FeasibleRegionTest, ASweepThatStartsOnItsEndHasOnePoint) {
  // Gamma at 1 and chi-squared at 50: the added 1e-6 carries the second point past the end.
  const FeasibleRegion gamma = ComputeFeasibleRegion(D::Gamma, 1.0, nullptr);
  EXPECT_EQ(gamma.Paths[0].Points.size(), 1u);
  const FeasibleRegion chi = ComputeFeasibleRegion(D::ChiSquared, 50.0, nullptr);
  EXPECT_EQ(chi.Paths[1].Points.size(), 1u);
  // Lognormal at 0, its first sweep's end: one point, the normal (0, 3).
  const FeasibleRegion lognormal = ComputeFeasibleRegion(D::Lognormal, 0.0, nullptr);
  ASSERT_EQ(lognormal.Paths[0].Points.size(), 1u);
  EXPECT_EQ(lognormal.Paths[0].Points[0], (ShapePoint{0.0, 3.0}));
}

TEST(FeasibleRegionTest, SweepsEndWhenTheStepNoLongerMovesTheShapeOrAtTheirCap) {
  // Just above gamma's first end by 100 x 1e-6: the step rounds to (almost) nothing.
  const FeasibleRegion stalled = ComputeFeasibleRegion(D::Gamma, 1.0001, nullptr);
  EXPECT_LE(stalled.Paths[0].Points.size(), 1u);
  // A step of about -1e-12 would need 1e8 points to reach the end: the sweep is capped.
  const FeasibleRegion crawling = ComputeFeasibleRegion(D::Gamma, 1.0001 + 1e-10, nullptr);
  EXPECT_EQ(crawling.Paths[0].Points.size(), static_cast<std::size_t>(kMostSweepPoints));
  EXPECT_EQ(crawling.Paths[1].Points.size(), 100u);
}

TEST(FeasibleRegionTest, FrechetAndParetoThreeStepTowardsTwoButStopAtFour) {
  for (D id : {D::Frechet, D::Pareto3}) {
    const FeasibleRegion region = ComputeFeasibleRegion(id, 4.5, nullptr);
    ASSERT_EQ(region.Kind, FeasibleRegionKind::Sweeps);
    // Steps of (2 - 4.5) / 100 + 1e-6 from 4.5 down to 4: 21 shapes, not 101.
    EXPECT_EQ(region.Paths[0].Points.size(), 21u);
    EXPECT_EQ(region.Paths[1].Points.size(), 1000u);
    // No kurtosis at a shape of 4 or below: no curve.
    EXPECT_EQ(ComputeFeasibleRegion(id, 4.0, nullptr).Kind, FeasibleRegionKind::None);
    EXPECT_EQ(ComputeFeasibleRegion(id, 3.0, nullptr).Kind, FeasibleRegionKind::None);
  }
  EXPECT_FALSE(ComputeFeasibleRegion(D::Frechet, 4.5, nullptr).Limit);
  EXPECT_EQ(ComputeFeasibleRegion(D::Pareto3, 4.5, nullptr).Limit, (ShapePoint{0.0, 4.2}));
}

TEST(FeasibleRegionTest, GevSkipsAShapeOfExactlyZero) {
  // From 0 towards 0.25 in steps of 0.0025 + 1e-6: the start itself has no point.
  const FeasibleRegion region = ComputeFeasibleRegion(D::GEV, 0.0, nullptr);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Sweeps);
  const double step = 0.25 / 100.0 + 1e-6;
  ASSERT_FALSE(region.Paths[1].Points.empty());
  EXPECT_EQ(region.Paths[1].Points.front(), OneParameterShape(D::GEV, step, nullptr));
  EXPECT_EQ(region.Paths[0].Points.front(), OneParameterShape(D::GEV, -5.0 / 1000.0 + 1e-6, nullptr));
}

TEST(FeasibleRegionTest, FailingPointsAreLeftOutAndTheGammaMessageShowsOnce) {
  // Weibull-III at 0.02: Gamma(4 / theta) is beyond the gamma function's limit until theta
  // passes 4 / 141, so the first points of the sweep towards 0.1 fail.
  RecordingSink sink;
  const FeasibleRegion region = ComputeFeasibleRegion(D::Weibull3, 0.02, &sink);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Sweeps);
  EXPECT_FALSE(region.Paths[0].Points.empty());
  EXPECT_LT(region.Paths[0].Points.size(), 1001u);
  EXPECT_TRUE(region.Paths[1].Points.empty() || region.Paths[1].Points.size() < 1001u);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].substr(0, 23), "Gamma function overflow");
}

TEST(FeasibleRegionTest, BurrTwelveHasNineteenContoursAlongTheSecondShape) {
  const FeasibleRegion region = ComputeFeasibleRegion(D::Burr12, 0.0, nullptr);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Contours);
  ASSERT_EQ(region.Paths.size(), 19u);
  // k = 1: c from 5 to 25 in steps of 0.02, 1001 points (give or take the last one's rounding).
  EXPECT_EQ(region.Paths[0].Points.front(), BurrShape(1.0, 5.0, GammaFunction(1.0, nullptr), nullptr));
  EXPECT_NEAR(static_cast<double>(region.Paths[0].Points.size()), 1001.0, 1.0);
  // The last contour, k = 1.3^18, starts at c = 5 / k and takes about 1248 points.
  const double k = std::pow(1.3, 18);
  EXPECT_NEAR(static_cast<double>(region.Paths[18].Points.size()), (25.0 - 5.0 / k) / 0.02 + 1.0, 1.5);
}

TEST(FeasibleRegionTest, FisherContoursRunAlongTheSecondDegreesOfFreedom) {
  const FeasibleRegion region = ComputeFeasibleRegion(D::Fisher, 0.0, nullptr);
  ASSERT_EQ(region.Kind, FeasibleRegionKind::Contours);
  // d1 = 1, 1.495, ... up to 100: 201 contours, or 200 when the sums of 0.495 pass 100.
  EXPECT_GE(region.Paths.size(), 200u);
  EXPECT_LE(region.Paths.size(), 201u);
  // d2 = 8.01 x 1.005^m below 100: m = 0..506.
  for (const FeasiblePath& path : region.Paths) EXPECT_EQ(path.Points.size(), 507u);
  EXPECT_EQ(region.Paths[0].Points.front(), FisherShape(1.0, 8.01));
  EXPECT_EQ(region.Paths[1].Points.front(), FisherShape(1.495, 8.01));
}

TEST(FeasibleRegionTest, SweptParameterBoxes) {
  EXPECT_EQ(SweptParameterBox(D::Qexponential), 1);
  EXPECT_EQ(SweptParameterBox(D::Gamma), 2);
  EXPECT_EQ(SweptParameterBox(D::Lognormal), 2);
  EXPECT_EQ(SweptParameterBox(D::Weibull3), 3);
  EXPECT_EQ(SweptParameterBox(D::AsymmetricLaplace), 3);
  EXPECT_EQ(SweptParameterBox(D::Burr12), 0);
  EXPECT_EQ(SweptParameterBox(D::Normal), 0);
}

}  // namespace
}  // namespace kalvemir
