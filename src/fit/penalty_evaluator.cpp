// Kalvemir - penalty evaluations of one fit, split over two cores when they are slow.
//
// The split changes where the CDF or QF values are computed, never how the penalty is
// formed from them: the values land in one buffer and the calling thread sums the terms
// in ascending order with the same operations as Penalty(), so both give the same bits.
#include "fit/penalty_evaluator.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "distributions/inversion_starts.h"
#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"

namespace kalvemir {
namespace {

// An evaluation slower than this is worth the hand-over to a second thread. Measured on
// two cores (bench/bench_penalty_split): a split normal Cramer-von Mises evaluation
// overtakes the single thread from about 2000 values, about 50 microseconds.
constexpr auto kSlowEvaluation = std::chrono::microseconds(50);
// Below this many values a split cannot pay for itself.
constexpr int kSmallestSplitSample = 200;

// A fit hands the second thread one job per evaluation, with little time between them.
// Waking a sleeping thread takes tens of microseconds (more on a virtual machine), so each
// side first watches for the other for a moment, yielding the processor to anything else
// that wants it, and only then sleeps.
constexpr auto kWatch = std::chrono::microseconds(100);

void SpinUntil(const std::atomic<bool>& flag) {
  const auto until = std::chrono::steady_clock::now() + kWatch;
  while (!flag.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
}

bool QuantileSide(PenaltyMeasure measure) { return measure == PenaltyMeasure::QuantileSquares; }

// The last index the measure's loop visits: the CDF side runs to n, the QF side to n - 1.
int LastIndex(PenaltyMeasure measure, int n) { return QuantileSide(measure) ? n - 1 : n; }

// values[i - 1] = CDF(x_i) or QF(i / n) for i = first .. last. On the CDF side the loop
// stops at the first value that raises the overflow flag and returns its index; 0 when
// every value was computed. Throws the first numerical failure.
int FillValues(DistributionContext& ctx, const DistributionInfo& distribution, double* p, const PenaltySample& s,
               bool quantile_side, int first, int last, double* values) {
  if (!quantile_side && distribution.Cdfs != nullptr) {
    // Never raises the flag.
    distribution.Cdfs(ctx, s.SortedData + (first - 1), last - first + 1, p, values + (first - 1));
    return 0;
  }
  std::optional<ShareInversionStarts> starts;
  if (quantile_side) starts.emplace(ctx);
  if (quantile_side && distribution.Qfs != nullptr) {
    distribution.Qfs(ctx, s.EmpiricalCdf + first, last - first + 1, p, values + (first - 1));
    return 0;
  }
  const DistributionFunction fn = quantile_side ? distribution.Qf : distribution.Cdf;
  for (int i = first; i <= last; ++i) {
    if (quantile_side) {
      values[i - 1] = fn(ctx, s.EmpiricalCdf[i], p);
    } else {
      values[i - 1] = fn(ctx, s.SortedData[i - 1], p);
      if (ctx.OverflowFlag) return i;
    }
  }
  return 0;
}

// Whether the CDF or QF the measure calls leaves the parameters p alone, so that two
// threads may each work on a copy of them.
bool KeepsParameters(const DistributionInfo& distribution, PenaltyMeasure measure, const double* p) {
  const bool rewrites =
      QuantileSide(measure) ? distribution.QfRewritesParameters : distribution.CdfRewritesParameters;
  if (!rewrites) return true;
  return distribution.KeepsParameters != nullptr && distribution.KeepsParameters(p);
}

// The measure's terms for i = 1 .. count from the values, in ascending order, with the
// operations of Penalty().
double Accumulate(PenaltyMeasure measure, const PenaltySample& s, const double* values, int count) {
  double sum = 0.0;
  switch (measure) {
    case PenaltyMeasure::QuantileSquares:
      for (int i = 1; i <= count; ++i) AddQuantileSquaresTerm(sum, s, i, values[i - 1]);
      break;
    case PenaltyMeasure::CramerVonMises:
      for (int i = 1; i <= count; ++i) AddCramerVonMisesTerm(sum, s, i, values[i - 1]);
      break;
    case PenaltyMeasure::AndersonDarling:
      for (int i = 1; i <= count; ++i) AddAndersonDarlingTerm(sum, s, i, values[i - 1]);
      break;
    case PenaltyMeasure::KolmogorovSmirnov:
      for (int i = 1; i <= count; ++i) AddKolmogorovSmirnovTerm(sum, s, i, values[i - 1]);
      break;
  }
  if (!std::isfinite(sum)) Fail("penalty overflow");
  return sum;
}

}  // namespace

// The second thread: computes one range of values per job, on its own copy of the
// context and parameters, and keeps the messages it would have shown.
class PenaltyEvaluator::Worker : public MessageSink {
 public:
  struct Job {
    DistributionContext Context;
    std::array<double, kMaxDistributionParameters> Parameters{};
    const DistributionInfo* Distribution = nullptr;
    const PenaltySample* Sample = nullptr;
    bool QuantileSide = false;
    int First = 0;
    int Last = 0;
    double* Values = nullptr;
  };
  struct Message {
    bool Error;
    std::string Text;
  };

  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
      signal_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
    thread_.join();
  }

  void Start(const Job& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      pending_ = true;
      done_ = false;
      finished_flag_.store(false, std::memory_order_relaxed);
      signal_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
  }

  void Wait() {
    SpinUntil(finished_flag_);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
  }

  // Results of the last job, valid after Wait().
  int Stop() const { return stop_; }
  bool OverflowFlag() const { return job_.Context.OverflowFlag; }
  const std::optional<NumericalFailure>& Failure() const { return failure_; }
  // Anything else that went wrong (out of memory), to be rethrown on the calling thread.
  std::exception_ptr Other() const { return other_; }
  const std::vector<Message>& Messages() const { return messages_; }

  void ShowInformation(const std::string& text) override { messages_.push_back({false, text}); }
  void ShowError(const std::string& text) override { messages_.push_back({true, text}); }

 private:
  void Loop() {
    for (;;) {
      {
        SpinUntil(signal_);
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return pending_ || quit_; });
        if (quit_) return;
        pending_ = false;
        signal_.store(false, std::memory_order_relaxed);
      }
      Run();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        finished_flag_.store(true, std::memory_order_release);
      }
      finished_.notify_one();
    }
  }

  void Run() {
    messages_.clear();
    failure_.reset();
    other_ = nullptr;
    stop_ = 0;
    job_.Context.Messages = this;
    try {
      stop_ = FillValues(job_.Context, *job_.Distribution, job_.Parameters.data(), *job_.Sample,
                         job_.QuantileSide, job_.First, job_.Last, job_.Values);
    } catch (const NumericalFailure& failure) {
      failure_ = failure;
    } catch (...) {
      other_ = std::current_exception();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  bool pending_ = false;
  bool done_ = true;
  bool quit_ = false;
  // Mirrors of pending_ || quit_ and of done_ that the two threads watch for a moment
  // before sleeping on the condition variables (the state itself stays under the mutex).
  std::atomic<bool> signal_{false};
  std::atomic<bool> finished_flag_{true};
  Job job_;
  int stop_ = 0;
  std::optional<NumericalFailure> failure_;
  std::exception_ptr other_;
  std::vector<Message> messages_;
  std::thread thread_;  // last: starts once everything above exists
};

PenaltyEvaluator::PenaltyEvaluator(const DistributionInfo& distribution, const PenaltySample& sample,
                                   PenaltySplit split)
    : distribution_(distribution), sample_(sample), policy_(split) {
  if (policy_ == PenaltySplit::Always) {
    worker_ = std::make_unique<Worker>();
    values_.assign(static_cast<std::size_t>(sample_.Count), 0.0);
    splitting_ = true;
  }
}

PenaltyEvaluator::~PenaltyEvaluator() = default;

double PenaltyEvaluator::operator()(DistributionContext& ctx, double* p, PenaltyMeasure measure) {
  if (splitting_) return Split(ctx, p, measure);
  const auto start = std::chrono::steady_clock::now();
  const double value = Penalty(ctx, distribution_, p, measure, sample_);
  if (policy_ == PenaltySplit::WhenSlow && sample_.Count >= kSmallestSplitSample &&
      std::chrono::steady_clock::now() - start > kSlowEvaluation && std::thread::hardware_concurrency() >= 2) {
    try {
      worker_ = std::make_unique<Worker>();
      values_.assign(static_cast<std::size_t>(sample_.Count), 0.0);
      splitting_ = true;
    } catch (const std::system_error&) {
      // No second thread to be had: go on alone.
    }
  }
  return value;
}

double PenaltyEvaluator::Split(DistributionContext& ctx, double* p, PenaltyMeasure measure) {
  const bool quantile_side = QuantileSide(measure);
  const int last = LastIndex(measure, sample_.Count);
  // Parameters the functions would rewrite on the way are only ever seen by one thread.
  if (last < 2 || !KeepsParameters(distribution_, measure, p)) return Penalty(ctx, distribution_, p, measure, sample_);
  const int half = last / 2;

  Worker::Job job;
  job.Context = ctx;
  for (int k = 0; k < distribution_.ParameterCount; ++k) job.Parameters[static_cast<std::size_t>(k)] = p[k];
  job.Distribution = &distribution_;
  job.Sample = &sample_;
  job.QuantileSide = quantile_side;
  job.First = half + 1;
  job.Last = last;
  job.Values = values_.data();
  worker_->Start(job);

  // The lower half here, with the caller's context: its messages, flag and failure are
  // the sequential loop's own.
  int stop = 0;
  try {
    stop = FillValues(ctx, distribution_, p, sample_, quantile_side, 1, half, values_.data());
  } catch (...) {
    worker_->Wait();
    throw;
  }
  worker_->Wait();
  if (worker_->Other()) std::rethrow_exception(worker_->Other());
  if (stop != 0) return Accumulate(measure, sample_, values_.data(), stop - 1);

  // The sequential loop would now have run through the upper half.
  for (const Worker::Message& message : worker_->Messages()) {
    if (ctx.Messages == nullptr) continue;
    if (message.Error) {
      ctx.Messages->ShowError(message.Text);
    } else {
      ctx.Messages->ShowInformation(message.Text);
    }
  }
  ctx.OverflowFlag = worker_->OverflowFlag();
  if (worker_->Failure()) throw *worker_->Failure();
  const int count = worker_->Stop() != 0 ? worker_->Stop() - 1 : last;
  return Accumulate(measure, sample_, values_.data(), count);
}

}  // namespace kalvemir
