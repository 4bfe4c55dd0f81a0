// Kalvemir - fit every distribution the Function and Penalty choices allow and rank the
// fits by their penalty. Each fit is the Distribution menu's fit to the last bit (the
// same search and checks, on its own copy of the data, parameters and context), so the
// fits can run on two cores with the result of running them one after another.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/fit_menus.h"
#include "app/results_panel.h"
#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "fit/fit_settings.h"

namespace kalvemir {

struct Workbench;

// The data a ranking fits, copied out of the statistics so that the ranking owns them.
struct RankingSample {
  std::vector<double> SortedData;
  std::vector<double> EmpiricalCdf;
  std::vector<int> BinCounts;  // BinCount observed counts
  double Mean = 0.0;
  double StdDev = 0.0;
  double BinStart = 0.0;
  double BinEnd = 0.0;
  double BinWidth = 0.0;
  int SampleSize = 0;
  std::string Centile1Text;   // the calculated 1st and 99th centiles as shown
  std::string Centile99Text;
  ParameterValues Parameters{};  // the parameter variables each fit starts from
  DistributionContext Context;   // the window's context as a fit finds it (its sink unused)
};

// The current statistics and parameter variables of the window (which must have statistics).
RankingSample SampleOf(const Workbench& wb);

enum class RankingStatus {
  Fitted,   // ranked by its penalty
  Refused,  // the fit command refuses this distribution with this penalty or mean
  Failed,   // the menu's fit stores nothing: it failed before its search, or the chi-squared
            // fit overflowed
};

struct RankedParameter {
  std::string Label;  // the box's caption, "a ", "d1 ", "Xmin"
  bool Greek = false;
  std::string Text;   // as the box shows it
  double Value = 0.0; // the parameter variable at the end of the fit
};

// One row of the ranking: what the main window would show after this distribution's menu fit.
struct RankingEntry {
  DistributionId Id = DistributionId::Normal;
  RankingStatus Status = RankingStatus::Fitted;
  int Rank = 0;        // 1 .. number of fitted entries; 0 for refused and failed ones
  std::string Reason;  // the refusal or the failure, as its message says it
  // Messages the menu's fit would have shown (the gamma function's, "Sorry. Unexpected
  // error" of a fit that failed part-way), lines separated by '\n'.
  std::vector<std::string> Messages;
  double PenaltyValue = 0.0;  // the lowest penalty of the search: the fitted parameters'
  int Iterations = 0;         // the count the iterations box shows (0 when it is empty)
  ResultCell IterationsBox;   // txtIterations
  ResultCell PenaltyBox;      // txtPenalty
  ResultCell ReliabilityBox;  // txtProbabilityCorrect
  std::array<ResultCell, kStatisticRowCount> Fitted;  // the fitted column
  std::vector<RankedParameter> Parameters;            // the parameter boxes in order
  int ParameterCount = 0;  // k: the parameters subtracted for the degrees of freedom
  // Amber boxes of the fitted column: the twelve fitted values and the parameter boxes.
  int AmberCount = 0;
};

// Sorts fitted entries by ascending penalty (equal penalties in catalogue order) and
// numbers them 1, 2, ...; then the refused entries, then the failed ones, each in
// catalogue order.
void OrderRanking(std::vector<RankingEntry>& entries);

// One distribution fitted as its menu item fits it, with `sample.Parameters` as the
// parameter variables before the fit. `stop` ends its search at the next iteration (the
// fit is then dropped: false). Never throws a numerical failure.
bool RankOne(DistributionId id, FitFunction function, PenaltyKind penalty, const RankingSample& sample,
             const std::atomic<bool>& stop, RankingEntry& entry);

// A ranking under way: the fits the choices allow run on `threads` worker threads, each
// fit on its own copies; the refused distributions are entered at once. The owner polls
// it, may stop it, and takes the entries once it is done.
class RankingRun {
 public:
  RankingRun(RankingSample sample, FitFunction function, PenaltyKind penalty, int threads);
  ~RankingRun();  // stops and joins the workers
  RankingRun(const RankingRun&) = delete;
  RankingRun& operator=(const RankingRun&) = delete;

  // Waits up to `milliseconds` for every fit to end; true when they all have.
  bool Wait(int milliseconds);
  // The fits end at their next iteration; fits not started yet are not started.
  void Stop();
  bool Stopped() const { return stop_.load(); }

  // How far it has got: the fits allowed, how many have started, and the distribution
  // of the one started last.
  struct Progress {
    int Total = 0;
    int Started = 0;
    DistributionId Latest = DistributionId::Normal;
  };
  Progress Current() const;

  // Once done: the refused entries and every fit that finished, in ranking order.
  // Complete is false when fits were stopped or never started.
  std::vector<RankingEntry> Take(bool& complete);

 private:
  void Work();

  const RankingSample sample_;
  const FitFunction function_;
  const PenaltyKind penalty_;
  std::vector<DistributionId> queue_;  // the fits to run, in catalogue order
  std::vector<RankingEntry> refused_;
  std::vector<RankingEntry> results_;  // one per queue_ entry
  std::vector<char> finished_;         // results_[i] holds a fit
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable done_;
  int running_ = 0;  // workers still working, under mutex_
  int started_ = 0;  // under mutex_
  DistributionId latest_ = DistributionId::Normal;
  std::vector<std::thread> workers_;
};

// The whole ranking, waiting for it (kalvemir-cli, benchmarks).
std::vector<RankingEntry> RankDistributions(const RankingSample& sample, FitFunction function, PenaltyKind penalty,
                                            int threads);

// The number of worker threads a ranking uses: one per core, at least one.
int RankingThreads();

}  // namespace kalvemir
