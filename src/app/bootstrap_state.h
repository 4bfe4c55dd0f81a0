// Kalvemir - the bootstrap's window variables: the last completed run and its progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bootstrap/resampling.h"

namespace kalvemir {

struct BootstrapState {
  // The trial arrays of the last completed run (NumberOfTrials 0 before the first). A
  // run that fails or stops leaves them as they were.
  BootstrapTrials Trials;
  std::string CurrentTrial;  // txtCurrentBootstrapTrial: the progress of a run
  bool Running = false;      // a run is under way and processing events
  // Every Start seeds the generator afresh: with this seed when it is set (kalvemir-cli
  // --seed, tests), so that runs can be repeated, otherwise from FreshSeed.
  std::optional<std::uint64_t> Seed;
  // Threads that compute trials (0: the machine's cores); the results never depend on it.
  int Threads = 0;
};

}  // namespace kalvemir
