// Kalvemir - one fit: the simplex search with a distribution's settings, then its
// fitted column.
#pragma once

#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "fit/fit_settings.h"
#include "fit/fitted_values.h"
#include "fit/penalty.h"
#include "fit/penalty_evaluator.h"
#include "fit/simplex.h"

namespace kalvemir {

// What a fit needs from the window while it runs.
class FitObserver {
 public:
  virtual ~FitObserver() = default;
  // The penalty the menus choose, read once per penalty evaluation.
  virtual PenaltyMeasure Measure() = 0;
  // Once per iteration: show the iteration count and the best penalty so far and let
  // the window process its events. Returning false stops the fit at once (Quit).
  virtual bool Progress(int iterations, double best_penalty) = 0;
};

enum class FitOutcome {
  Completed,      // search and fitted column done (Search.Status tells converged or capped)
  Failed,         // a numerical failure after the first penalty: best point kept, column partial;
                  // the caller shows "Sorry. Unexpected error"
  StartFailed,    // a numerical failure before the first penalty returned a value: the
                  // parameter variables are as they were before the fit
  OverflowAbort,  // chi-squared only: a penalty raised OverflowFlag; best point so far kept,
                  // no final centroid, no fitted column
  Stopped,        // Progress asked to stop; nothing more was written
};

struct FitReport {
  FitOutcome Outcome = FitOutcome::StartFailed;
  SimplexSummary Search;
  FittedColumn Column;
};

// Fits distribution `id` to the sample: start values and fixed parameters from Settings(id),
// the penalty chosen by observer.Measure() on every evaluation, the best point written into
// `parameters` whenever it improves, then the fitted column. `ctx` carries the data mean for
// the inverted quantile functions, the overflow flag and the message sink of the gamma
// function. `split` lets slow penalty evaluations use a second core (except those at
// parameters the functions rewrite: a gamma shape above 140, a negative generalised Pareto
// scale or shape); the result is the same either way. Never throws NumericalFailure: the outcome reports it.
FitReport RunFit(DistributionId id, const FitData& data, DistributionContext& ctx, ParameterValues& parameters,
                 FitObserver& observer, PenaltySplit split = PenaltySplit::WhenSlow);

}  // namespace kalvemir
