// Kalvemir - bootstrap resampling: trials drawn from the data with replacement, each
// described by exactly the statistics a paste computes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "bootstrap/uniform_stream.h"

namespace kalvemir {

// Centiles 1..100 are kept for every trial.
inline constexpr int kTrialCentiles = 100;

// The results of a completed run, one value per trial (trial i of the window is element
// i - 1). The statistics are those of the paste: mean, variance (divisor n - 1), standard
// deviation, adjusted skewness and kurtosis (about 3 for normal data), the smallest and
// largest value and the interpolated centiles of the sorted resample.
struct BootstrapTrials {
  int NumberOfTrials = 0;
  std::vector<double> BootMean;
  std::vector<double> BootVariance;
  std::vector<double> BootStdDev;
  std::vector<double> BootSkewness;
  std::vector<double> BootKurtosis;
  std::vector<double> BootMinimum;
  std::vector<double> BootMaximum;
  // kTrialCentiles per trial: centile p (1..100) of trial element i at i * 100 + p - 1.
  std::vector<double> BootCentiles;

  double Centile(std::size_t trial, int p) const {
    return BootCentiles[trial * kTrialCentiles + static_cast<std::size_t>(p - 1)];
  }
  // Centile p (1..100) of every trial, in trial order.
  std::vector<double> CentileColumn(int p) const;
};

// Fills `indices` with one resample of n = indices.size() values: for each position in
// turn a uniform u from the stream and the 0-based index Int(u n), never beyond n - 1,
// so that every value is equally likely.
void DrawResample(UniformStream& stream, std::span<std::uint32_t> indices);

// Where each trial's indices come from, asked trial by trial in order. The program draws
// them with DrawResample; a test may hand out indices of its own.
using IndexSource = std::function<void(std::span<std::uint32_t>)>;

enum class BootstrapOutcome {
  Completed,  // every trial ran: `out` holds the results
  Failed,     // a resample had all its values equal, or its statistics failed numerically
  Stopped,    // after_trial asked to stop
};

struct BootstrapRunOptions {
  int Trials = 50;
  // Threads that compute trials at the same time, the calling one included; 0 takes the
  // machine's cores. The results never depend on it: every trial's indices are drawn on
  // the calling thread, in trial order, so they are those of a run on one thread.
  int Threads = 0;
};

// Runs options.Trials trials on `data` (at least 4 values, in grid order). Each trial
// draws n indices from `source`, takes the values in drawing order and computes their
// statistics with ComputeDescriptiveStatistics (the resample sorted by counting, which
// gives the same ascending order as any sort). after_trial(i) runs on the calling thread
// after trial i (1-based) has been stored, in order; it returns false to stop the run.
// `out` is rewritten only as far as the run got; the caller keeps a run's results only
// when it completed.
BootstrapOutcome RunBootstrap(std::span<const double> data, const BootstrapRunOptions& options,
                              const IndexSource& source, BootstrapTrials& out,
                              const std::function<bool(int)>& after_trial);

}  // namespace kalvemir
