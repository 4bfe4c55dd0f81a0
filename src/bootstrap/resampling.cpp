// Kalvemir - bootstrap resampling.
#include "bootstrap/resampling.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <semaphore>
#include <thread>

#include "stats/descriptive_statistics.h"

namespace kalvemir {
namespace {

// More threads than this gain nothing on 10000 values a trial.
constexpr int kMostThreads = 4;

// The data as the counting sort sees them: each value's place in ascending order.
struct RankedData {
  // A stable sort keeps equal values in data order with distinct ranks: data {5, 2, 5} give order
  // {1, 0, 2}, Ascending {2, 5, 5} and Rank {1, 0, 2}.
  explicit RankedData(std::span<const double> data) : Data(data), Ascending(data.size()), Rank(data.size()) {
    std::vector<std::uint32_t> order(data.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return data[a] < data[b]; });
    for (std::size_t r = 0; r < order.size(); ++r) {
      Ascending[r] = data[order[r]];
      Rank[order[r]] = static_cast<std::uint32_t>(r);
    }
  }

  // A view: the data must outlive this object.
  std::span<const double> Data;
  std::vector<double> Ascending;     // the values in ascending order
  std::vector<std::uint32_t> Rank;   // Ascending[Rank[j]] is Data[j]
};

// What one thread reuses from trial to trial.
struct TrialBuffers {
  explicit TrialBuffers(std::size_t n) : Indices(n), Resample(n), Sorted(n), Counts(n, 0) {}

  std::vector<std::uint32_t> Indices;
  std::vector<double> Resample;
  std::vector<double> Sorted;
  std::vector<std::uint32_t> Counts;  // zero between trials
  DescriptiveStatistics Statistics;
};

// The statistics of the resample Buffers.Indices, stored as trial element `trial`.
// False when the resample's values are all equal or its statistics failed.
bool ComputeTrial(const RankedData& data, TrialBuffers& b, BootstrapTrials& out, std::size_t trial) {
  // Copies the resample in drawing order and counts it by rank, then writes each rank's value as
  // often as it was drawn: a counting sort in linear time. With the data above and indices {2, 2,
  // 1}: Resample {5, 5, 2}, Counts {1, 0, 2}, Sorted {2, 5, 5}.
  const std::size_t n = b.Indices.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t j = b.Indices[k];
    b.Resample[k] = data.Data[j];
    ++b.Counts[data.Rank[j]];
  }
  std::size_t at = 0;
  for (std::size_t r = 0; r < n; ++r) {
    for (std::uint32_t c = b.Counts[r]; c > 0; --c) b.Sorted[at++] = data.Ascending[r];
    // Cleared before the statistics can fail, so the next trial finds zeros whatever this one's
    // outcome.
    b.Counts[r] = 0;
  }

  DescriptiveStatistics& s = b.Statistics;
  ComputeDescriptiveStatistics(b.Resample, b.Sorted, s, StatisticsStage::Centiles);
  // A failed trial writes nothing, so its slots keep the zeros SizeFor put there.
  if (s.Outcome != StatisticsOutcome::Complete) return false;
  out.BootMean[trial] = s.Mean;
  out.BootVariance[trial] = s.Variance;
  out.BootStdDev[trial] = s.StdDev;
  out.BootSkewness[trial] = s.Skewness;
  out.BootKurtosis[trial] = s.Kurtosis;
  out.BootMinimum[trial] = s.SortedData.front();
  out.BootMaximum[trial] = s.SortedData.back();
  // Centiles element 0 is skipped; elements 1..100 go to the trial's block, e.g. trial 2 fills
  // 200..299.
  std::copy(s.Centiles.begin() + 1, s.Centiles.begin() + 1 + kTrialCentiles,
            out.BootCentiles.begin() + static_cast<std::ptrdiff_t>(trial * kTrialCentiles));
  return true;
}

// A thread that computes one trial at a time for the calling thread.
class TrialHelper {
 public:
  TrialHelper(const RankedData& data, BootstrapTrials& out)
      : data_(data), out_(out), buffers_(data.Data.size()), thread_([this] { Loop(); }) {}
  // Must run only with no trial in flight, every Start matched by Finish.
  ~TrialHelper() {
    stop_ = true;
    start_.release();
    thread_.join();
  }
  TrialHelper(const TrialHelper&) = delete;
  TrialHelper& operator=(const TrialHelper&) = delete;

  std::span<std::uint32_t> Indices() { return buffers_.Indices; }
  // Call after filling Indices; the release hands trial_ and the indices to the helper thread.
  void Start(std::size_t trial) {
    trial_ = trial;
    start_.release();
  }
  // Waits for the trial Start began; true when it computed.
  bool Finish() {
    // Pairs with Loop's release, so ok_ and the trial's writes to out_ are visible here.
    done_.acquire();
    return ok_;
  }

 private:
  void Loop() {
    for (;;) {
      start_.acquire();
      if (stop_) return;
      ok_ = ComputeTrial(data_, buffers_, out_, trial_);
      done_.release();
    }
  }

  const RankedData& data_;
  BootstrapTrials& out_;
  TrialBuffers buffers_;
  std::size_t trial_ = 0;
  bool ok_ = false;
  bool stop_ = false;
  std::binary_semaphore start_{0};
  std::binary_semaphore done_{0};
  std::thread thread_;  // last: it starts once everything it uses exists
};

// A positive request is capped at 4 (8 gives 4); otherwise the core count, which may be reported
// as 0, is clamped to 1..4.
int ThreadCount(int asked) {
  if (asked > 0) return std::min(asked, kMostThreads);
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

void SizeFor(BootstrapTrials& out, int trials) {
  const auto t = static_cast<std::size_t>(trials);
  out.NumberOfTrials = trials;
  for (std::vector<double>* v : {&out.BootMean, &out.BootVariance, &out.BootStdDev, &out.BootSkewness,
                                 &out.BootKurtosis, &out.BootMinimum, &out.BootMaximum}) {
    v->assign(t, 0.0);
  }
  out.BootCentiles.assign(t * kTrialCentiles, 0.0);
}

}  // namespace

std::vector<double> BootstrapTrials::CentileColumn(int p) const {
  std::vector<double> column(static_cast<std::size_t>(NumberOfTrials));
  for (std::size_t i = 0; i < column.size(); ++i) column[i] = Centile(i, p);
  return column;
}

// u is below 1, but u n can round to n, hence the cap at n - 1; n = 10 and u = 0.37 give index 3.
void DrawResample(UniformStream& stream, std::span<std::uint32_t> indices) {
  const std::size_t n = indices.size();
  const double size = static_cast<double>(n);
  for (std::uint32_t& j : indices) {
    const double drawn = std::floor(stream.Next() * size);
    j = static_cast<std::uint32_t>(std::min(drawn, size - 1.0));
  }
}

BootstrapOutcome RunBootstrap(std::span<const double> data, const BootstrapRunOptions& options,
                              const IndexSource& source, BootstrapTrials& out,
                              const std::function<bool(int)>& after_trial) {
  const RankedData ranked(data);
  SizeFor(out, options.Trials);
  // No more threads than trials: 3 trials on 4 threads use 3.
  const int threads = std::min(ThreadCount(options.Threads), std::max(options.Trials, 1));

  TrialBuffers own(data.size());
  std::vector<std::unique_ptr<TrialHelper>> helpers;
  for (int h = 1; h < threads; ++h) helpers.push_back(std::make_unique<TrialHelper>(ranked, out));

  std::vector<bool> computed(static_cast<std::size_t>(threads));
  // Batches of `threads` trials, the last one shorter: 10 trials on 4 threads run 0..3, 4..7,
  // 8..9; the calling thread takes each batch's first trial in `own`.
  for (int first = 0; first < options.Trials; first += threads) {
    const int batch = std::min(threads, options.Trials - first);
    // The indices of the whole batch first, in trial order, from the one stream.
    source(own.Indices);
    for (int b = 1; b < batch; ++b) source(helpers[static_cast<std::size_t>(b - 1)]->Indices());
    // Started only once the batch's indices are all drawn, since `source` runs on this thread
    // alone.
    for (int b = 1; b < batch; ++b) helpers[static_cast<std::size_t>(b - 1)]->Start(static_cast<std::size_t>(first + b));
    computed[0] = ComputeTrial(ranked, own, out, static_cast<std::size_t>(first));
    // Every helper of the batch is awaited before any return, so none still writes to `out` or is
    // destroyed mid-trial.
    for (int b = 1; b < batch; ++b) computed[static_cast<std::size_t>(b)] = helpers[static_cast<std::size_t>(b - 1)]->Finish();
    // Checked in trial order: after_trial sees trials only up to the first failure, though later
    // trials of the batch are already stored.
    for (int b = 0; b < batch; ++b) {
      if (!computed[static_cast<std::size_t>(b)]) return BootstrapOutcome::Failed;
      if (!after_trial(first + b + 1)) return BootstrapOutcome::Stopped;
    }
  }
  return BootstrapOutcome::Completed;
}

}  // namespace kalvemir
