// Kalvemir - one fit: the simplex search with a distribution's settings, then its
// fitted column.
#include "fit/fit_run.h"

#include <array>

#include "stats/numerical_failure.h"
#include "fit/penalty_evaluator.h"

namespace kalvemir {
namespace {

// The search over a distribution's parameters. The search works on the searched
// parameters in their order; the penalty gets the catalogue's full parameter list, with
// the fixed ones (beta-I's range) taken from the parameter variables once.
class DistributionProblem : public SimplexProblem {
 public:
  // Reads every catalogue parameter of the distribution once, from the current parameter
  // variables, into arguments_. RunFit builds the problem only after StartValues has run, so fixed
  // values such as beta-I's Xmin and Xmax are already there. It also records in slot_ where each
  // searched parameter sits in catalogue order, so the search can work on a shorter vector than
  // the penalty takes.
  DistributionProblem(const FitSettings& settings, const FitData& data, DistributionContext& ctx,
                      ParameterValues& parameters, FitObserver& observer, PenaltySplit split)
      : settings_(settings),
        info_(Info(settings.Id)),
        ctx_(ctx),
        parameters_(parameters),
        observer_(observer),
        mean_(data.Mean),
        sample_{data.SortedData.data(), data.EmpiricalCdf.data(), static_cast<int>(data.SortedData.size())},
        penalty_(info_, sample_, split) {
    for (int k = 0; k < info_.ParameterCount; ++k) {
      const Parameter name = info_.Parameters[static_cast<std::size_t>(k)];
      arguments_[static_cast<std::size_t>(k)] = Value(parameters_, name);
      for (int j = 0; j < settings_.SearchCount; ++j) {
        if (settings_.Search[static_cast<std::size_t>(j)] == name) slot_[static_cast<std::size_t>(j)] = k;
      }
    }
  }

  // The clamp rewrites the point in place before the guard sees it, so the search keeps the
  // clamped Beta rather than the one it proposed. With GammaClamp off, the guard alone decides.
  bool Valid(double* point) override {
    if (settings_.GammaClamp) GammaClamp(point, mean_);
    return !settings_.Invalid(point);
  }

  // Scatters the searched values into their catalogue slots and evaluates the penalty with the
  // measure read on this call. It then copies the slots back into the point, so any value the
  // penalty functions rewrote is what the search carries on with.
  double Penalty(double* point) override {
    for (int j = 0; j < settings_.SearchCount; ++j) arguments_[Slot(j)] = point[j];
    const double penalty = penalty_(ctx_, arguments_.data(), observer_.Measure());
    for (int j = 0; j < settings_.SearchCount; ++j) point[j] = arguments_[Slot(j)];
    return penalty;
  }

  // In the settings table only chi-squared sets AbortOnOverflow, so every other fit ignores
  // OverflowFlag here.
  bool AbortAfterPenalty() override { return settings_.AbortOnOverflow && ctx_.OverflowFlag; }

  // Writes the searched values straight into the caller's parameter variables. A fit that later
  // fails, aborts or stops therefore still leaves the best point found so far.
  void RecordBest(const double* point, double) override {
    for (int j = 0; j < settings_.SearchCount; ++j) {
      Value(parameters_, settings_.Search[static_cast<std::size_t>(j)]) = point[j];
    }
  }

  // A false return from the observer is what turns into SimplexStatus::Stopped.
  bool Progress(int iterations, double best_penalty) override { return observer_.Progress(iterations, best_penalty); }

 private:
  std::size_t Slot(int j) const { return static_cast<std::size_t>(slot_[static_cast<std::size_t>(j)]); }

  const FitSettings& settings_;
  const DistributionInfo& info_;
  DistributionContext& ctx_;
  ParameterValues& parameters_;
  FitObserver& observer_;
  const double mean_;
  const PenaltySample sample_;
  PenaltyEvaluator penalty_;
  std::array<double, kMaxDistributionParameters> arguments_{};  // catalogue order
  std::array<int, kMaxDistributionParameters> slot_{};          // searched parameter j sits at arguments_[slot_[j]]
};

}  // namespace

// The copy taken below lets a fit that fails before its first penalty leave the parameter
// variables exactly as they were, including any fixed values StartValues had already written.
FitReport RunFit(DistributionId id, const FitData& data, DistributionContext& ctx, ParameterValues& parameters,
                 FitObserver& observer, PenaltySplit split) {
  const FitSettings& settings = Settings(id);
  FitReport report;
  const ParameterValues before = parameters;

  // Sized for the largest simplex; only the first SearchCount entries are filled and passed on.
  std::array<double, kMaxSimplexParameters> start{};
  try {
    settings.StartValues(data, parameters, start.data());
  } catch (const NumericalFailure& failure) {
    parameters = before;
    report.Outcome = FitOutcome::StartFailed;
    report.Search.Failure = failure.what();
    return report;
  }

  SimplexOptions options;
  options.PenaltyTolerance = settings.PenaltyTolerance;
  options.IterationLimit = settings.IterationLimit;
  // Built after the start values, so its constructor reads the fixed parameters they may have set.
  DistributionProblem problem(settings, data, ctx, parameters, observer, split);
  report.Search = MinimiseSimplex(problem, std::span<const double>(start.data(), settings.SearchCount), options);

  // Only StartFailed restores the parameters. Failed, Aborted and Stopped keep the best point
  // already written by RecordBest and return without a fitted column.
  switch (report.Search.Status) {
    case SimplexStatus::StartFailed:
      parameters = before;
      report.Outcome = FitOutcome::StartFailed;
      return report;
    case SimplexStatus::Failed: report.Outcome = FitOutcome::Failed; return report;
    case SimplexStatus::Aborted: report.Outcome = FitOutcome::OverflowAbort; return report;
    case SimplexStatus::Stopped: report.Outcome = FitOutcome::Stopped; return report;
    case SimplexStatus::Converged:
    case SimplexStatus::IterationLimit: break;
  }

  // A fit capped by IterationLimit still gets its column, flagged amber rather than refused.
  report.Column.IterationsAmber = report.Search.Status == SimplexStatus::IterationLimit;
  try {
    WriteFittedColumn(settings, parameters, ctx, data, report.Column);
    report.Outcome = FitOutcome::Completed;
  } catch (const NumericalFailure& failure) {
    report.Outcome = FitOutcome::Failed;
    report.Search.Failure = failure.what();
  }
  return report;
}

}  // namespace kalvemir
