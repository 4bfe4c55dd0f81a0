// Kalvemir - the explorer's four key values: mean, standard deviation, skewness and
// kurtosis of a distribution with the parameters on display.
#pragma once

#include <string>

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "explorer/explorer_curve.h"
#include "stats/moment_cancellation.h"

namespace kalvemir {

// The texts of txtMean, txtStdDev, txtSkewness and txtKurtosis; an empty text is a value
// that does not exist for these parameters.
struct ExplorerKeyValues {
  std::string Mean;
  std::string StdDev;
  std::string Skewness;
  std::string Kurtosis;
  // A numerical failure ended the computation: the values after it are empty.
  bool Failed = false;
};

// The key values of `id` with the displayed parameters `p` in the explorer's row order.
// Closed forms for most distributions, evaluated left to right as written; raw moments
// from gamma functions for Burr-XII, Frechet, paralogistic, Pareto-III and Weibull-III;
// integrated moments for Hosking. Values are rounded to three figures, except the
// exponential mean (written unrounded) and the fixed texts ("0", "3", "4.2", ...). A
// value formed from raw moments whose subtraction cancelled its shown figures stays
// empty. The gamma function's messages go to ctx.Messages. Never throws: a numerical
// failure ends the computation with the values written so far (Failed set).
ExplorerKeyValues ComputeExplorerKeyValues(DistributionContext& ctx, DistributionId id, const ShownParameters& p);

// The first four raw moments of X for the Hosking distribution (a, b, d1, d2), by the
// trapezium rule over [-250, 250] in 10000 panels of its density with both shapes
// shifted by 0.00001 as the curve draws it; the mass outside is ignored. Throws
// NumericalFailure when the density fails.
RawMoments HoskingExplorerMoments(DistributionContext& ctx, double a, double b, double d1, double d2);

}  // namespace kalvemir
