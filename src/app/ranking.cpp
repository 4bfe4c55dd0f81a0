// Kalvemir - fit every distribution the Function and Penalty choices allow and rank them.
#include "app/ranking.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/fit_checks.h"
#include "app/fit_command.h"
#include "app/workbench.h"
#include "distributions/message_sink.h"
#include "fit/fit_run.h"

namespace kalvemir {
namespace {

// What a fit would have shown in message boxes, kept with its entry.
class CollectingSink : public MessageSink {
 public:
  // The sink holds a reference to the entry's Messages, so the vector must outlive it. In RankOne
  // the sink, and the context pointing at it, live only for that call, while the entry outlives
  // both. Information and error texts land in one list, in the order they arrive.
  explicit CollectingSink(std::vector<std::string>& messages) : messages_(messages) {}
  void ShowInformation(const std::string& text) override { messages_.push_back(text); }
  void ShowError(const std::string& text) override { messages_.push_back(text); }

 private:
  std::vector<std::string>& messages_;
};

// A ranked fit's observer: the chosen penalty throughout, the progress boxes as the main
// window would show them, and no event processing (the fit is not on the window's thread).
class RankingObserver : public FitObserver {
 public:
  // The stop flag is held by reference and is the run's own stop_, so an observer must not outlive
  // its RankingRun. Measure always returns the measure fixed here.
  RankingObserver(PenaltyMeasure measure, const std::atomic<bool>& stop) : measure_(measure), stop_(stop) {}

  PenaltyMeasure Measure() override { return measure_; }
  // Keeps the latest count and best penalty as the boxes would show them, overwriting each time.
  // Returning false once any thread has set stop asks the search to end at this iteration.
  bool Progress(int iterations, double best_penalty) override {
    count_ = iterations;
    iterations_ = IterationsText(iterations);
    penalty_ = PenaltyText(best_penalty);
    return !stop_.load(std::memory_order_relaxed);
  }

  int Count() const { return count_; }
  const std::string& Iterations() const { return iterations_; }
  const std::string& Penalty() const { return penalty_; }

 private:
  const PenaltyMeasure measure_;
  const std::atomic<bool>& stop_;
  int count_ = 0;
  std::string iterations_;
  std::string penalty_;
};

// The first sort key of OrderRanking: fitted entries before refused, refused before failed. The
// trailing return puts any value outside the three cases in the failed group.
int Group(RankingStatus status) {
  switch (status) {
    case RankingStatus::Fitted: return 0;
    case RankingStatus::Refused: return 1;
    case RankingStatus::Failed: return 2;
  }
  return 2;
}

}  // namespace

// The bin counts, sample size and centile texts come from CheckSample(wb), the sample the fit
// checks use. The context's sink is cleared so the copy points at no window sink; RankOne installs
// its own.
RankingSample SampleOf(const Workbench& wb) {
  RankingSample sample;
  const Statistics& s = wb.stats;
  sample.SortedData = s.SortedData;
  sample.EmpiricalCdf = s.EmpiricalCdf;
  const FitCheckSample checks = CheckSample(wb);
  sample.BinCounts.assign(checks.BinCounts.begin(), checks.BinCounts.end());
  sample.Mean = s.Mean;
  sample.StdDev = s.StdDev;
  sample.BinStart = s.BinStart;
  sample.BinEnd = s.BinEnd;
  sample.BinWidth = s.BinWidth;
  sample.SampleSize = checks.SampleSize;
  sample.Centile1Text = std::string(checks.Centile1Text);
  sample.Centile99Text = std::string(checks.Centile99Text);
  sample.Parameters = wb.fit.Parameters;
  sample.Context = wb.context;
  sample.Context.Messages = nullptr;
  return sample;
}

// Resets the entry first, so a reused entry carries nothing over. Returns true whenever the entry
// holds a row (refused, failed or fitted). It returns false only when stop ended the search, and
// the caller then drops the partly filled entry.
bool RankOne(DistributionId id, FitFunction function, PenaltyKind penalty, const RankingSample& sample,
             const std::atomic<bool>& stop, RankingEntry& entry) {
  entry = RankingEntry{};
  entry.Id = id;
  const FitSettings& settings = Settings(id);
  entry.ParameterCount = settings.DegreesOfFreedomParameters;
  // The refusal depends only on settings, penalty and mean. The constructor therefore gets the
  // same answer and calls RankOne just to fill the refused row; stop plays no part on this path.
  if (const std::optional<std::string_view> refusal = Refusal(settings, penalty, sample.Mean)) {
    entry.Status = RankingStatus::Refused;
    entry.Reason = std::string(*refusal);
    return true;
  }

  // This fit's own copies: nothing it reads or writes is shared with another fit.
  const std::vector<double> sorted = sample.SortedData;
  const std::vector<double> empirical = sample.EmpiricalCdf;
  const std::vector<int> bins = sample.BinCounts;
  ParameterValues parameters = sample.Parameters;
  CollectingSink sink(entry.Messages);
  DistributionContext ctx = sample.Context;
  ctx.Messages = &sink;

  const FitData data{sorted, empirical, sample.Mean, sample.StdDev, sample.BinStart, sample.BinEnd};
  RankingObserver observer(MeasureFor(function, penalty), stop);
  const FitReport report = RunFit(id, data, ctx, parameters, observer, PenaltySplit::Never);
  if (report.Outcome == FitOutcome::Stopped) return false;
  // A start failure fills no boxes. A later Failed outcome (below) keeps the boxes and the checks,
  // adding only the failure message as the menu fit would show it.
  if (report.Outcome == FitOutcome::StartFailed) {
    entry.Status = RankingStatus::Failed;
    entry.Reason = kFitFailedMessage;
    return true;
  }
  entry.IterationsBox = ResultCell{observer.Iterations(), report.Column.IterationsAmber};
  entry.PenaltyBox = ResultCell{observer.Penalty(), false};
  if (report.Outcome == FitOutcome::Failed) entry.Messages.push_back(kFitFailedMessage);

  FitCheckSample check_sample;
  check_sample.SortedData = sorted;
  check_sample.BinCounts = bins;
  check_sample.BinStart = sample.BinStart;
  check_sample.BinWidth = sample.BinWidth;
  check_sample.SampleSize = sample.SampleSize;
  check_sample.Centile1Text = sample.Centile1Text;
  check_sample.Centile99Text = sample.Centile99Text;
  const FitChecks checks = CheckFit(settings, report, check_sample, parameters, ctx);
  // The row becomes Failed, but the iterations and penalty boxes set above stay in the entry.
  if (checks.Overflow) {
    entry.Status = RankingStatus::Failed;
    entry.Reason = kChiSquaredOverflowMessage;
    return true;
  }

  entry.Status = RankingStatus::Fitted;
  entry.PenaltyValue = report.Search.BestPenalty;
  entry.Iterations = observer.Count();
  entry.ReliabilityBox = checks.Reliability.Box;
  entry.Fitted = checks.Fitted;
  // Amber fitted cells plus amber parameter boxes. For example, two amber fitted values and one
  // parameter at its guard limit give AmberCount 3.
  for (const ResultCell& cell : entry.Fitted) entry.AmberCount += cell.Amber ? 1 : 0;
  for (int box = 0; box < settings.SearchCount; ++box) {
    const auto b = static_cast<std::size_t>(box);
    RankedParameter parameter;
    parameter.Label = std::string(settings.Captions[b].Text);
    parameter.Greek = settings.Captions[b].Greek;
    parameter.Text = report.Column.Parameters[b];
    parameter.Value = Value(parameters, settings.Search[b]);
    entry.Parameters.push_back(std::move(parameter));
    entry.AmberCount += report.Column.ParameterAmber[b] ? 1 : 0;
  }
  return true;
}

// Two entries in the same group that are fitted compare by penalty, and ties fall back to
// catalogue id. Example: fitted id 5 at 0.4, fitted id 3 at 0.2 and refused id 1 come out as id 3
// (rank 1), id 5 (rank 2), id 1 (rank 0).
void OrderRanking(std::vector<RankingEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const RankingEntry& a, const RankingEntry& b) {
    if (Group(a.Status) != Group(b.Status)) return Group(a.Status) < Group(b.Status);
    if (a.Status == RankingStatus::Fitted && a.PenaltyValue != b.PenaltyValue) return a.PenaltyValue < b.PenaltyValue;
    return static_cast<int>(a.Id) < static_cast<int>(b.Id);
  });
  int rank = 0;
  for (RankingEntry& entry : entries) entry.Rank = entry.Status == RankingStatus::Fitted ? ++rank : 0;
}

// Refused distributions are entered here on the caller's thread; the rest are queued in catalogue
// order. results_ and finished_ are sized before any worker exists, so each worker writes only its
// own slot. Threads are clamped to 1..queue size: 8 threads with 5 queued give 5 workers. An empty
// queue starts none, and Wait is then true at once.
RankingRun::RankingRun(RankingSample sample, FitFunction function, PenaltyKind penalty, int threads)
    : sample_(std::move(sample)), function_(function), penalty_(penalty) {
  for (const DistributionInfo& info : Catalogue()) {
    if (const std::optional<std::string_view> refusal = Refusal(Settings(info.Id), penalty, sample_.Mean)) {
      RankingEntry entry;
      RankOne(info.Id, function, penalty, sample_, stop_, entry);
      refused_.push_back(std::move(entry));
    } else {
      queue_.push_back(info.Id);
    }
  }
  results_.resize(queue_.size());
  finished_.assign(queue_.size(), 0);
  // Progress shown before any worker starts names the first queued distribution.
  if (!queue_.empty()) latest_ = queue_.front();
  const int count = queue_.empty() ? 0 : std::clamp(threads, 1, static_cast<int>(queue_.size()));
  // Counted before any worker starts: a worker may be done before the next one exists.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = count;
  }
  for (int t = 0; t < count; ++t) workers_.emplace_back([this] { Work(); });
}

// Waits for each running fit to reach its next iteration before the run's state goes away.
RankingRun::~RankingRun() {
  Stop();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

// fetch_add hands each queue index to exactly one worker. Stop is checked before each claim, so no
// fit starts after it. A dropped fit leaves finished_[i] at 0. The decrement and notify under the
// mutex let Wait see running_ reach 0.
void RankingRun::Work() {
  const int count = static_cast<int>(queue_.size());
  while (!stop_.load()) {
    const int i = next_.fetch_add(1);
    if (i >= count) break;
    const DistributionId id = queue_[static_cast<std::size_t>(i)];
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++started_;
      latest_ = id;
    }
    RankingEntry entry;
    if (RankOne(id, function_, penalty_, sample_, stop_, entry)) {
      results_[static_cast<std::size_t>(i)] = std::move(entry);
      finished_[static_cast<std::size_t>(i)] = 1;
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  --running_;
  done_.notify_all();
}

// The predicate is rechecked under the lock, so a notify that comes before the wait is not lost.
bool RankingRun::Wait(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return running_ == 0; });
}

void RankingRun::Stop() { stop_.store(true); }

RankingRun::Progress RankingRun::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Total counts queued fits only, refused ones excluded. Started counts fits begun, not finished
  // ones.
  return Progress{static_cast<int>(queue_.size()), started_, latest_};
}

// Joins every worker before reading results_ and finished_; without Stop this waits for all fits.
// Any empty slot marks the ranking incomplete.
std::vector<RankingEntry> RankingRun::Take(bool& complete) {
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  std::vector<RankingEntry> entries = refused_;
  complete = true;
  for (std::size_t i = 0; i < results_.size(); ++i) {
    if (finished_[i] != 0) {
      entries.push_back(results_[i]);
    } else {
      complete = false;
    }
  }
  OrderRanking(entries);
  return entries;
}

// Polls in one-second steps until every worker has ended; the complete flag is dropped.
std::vector<RankingEntry> RankDistributions(const RankingSample& sample, FitFunction function, PenaltyKind penalty,
                                            int threads) {
  RankingRun run(sample, function, penalty, threads);
  while (!run.Wait(1000)) {
  }
  bool complete = false;
  return run.Take(complete);
}

// hardware_concurrency returns 0 when the count is unknown, giving 1. The cap is
// kDistributionCount, and the constructor clamps further to the queue size.
int RankingThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kDistributionCount));
}

}  // namespace kalvemir
