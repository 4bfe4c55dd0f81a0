// Kalvemir - the bootstrap's pseudo-random stream of uniform numbers in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace kalvemir {

// A 64-bit Mersenne Twister (std::mt19937_64 seeded with one 64-bit number) whose
// uniforms carry 53 random bits: the top 53 bits of each output times 2^-53, so 0 can
// come out and 1 never does. The same seed gives the same stream on every platform.
class UniformStream {
 public:
  explicit UniformStream(std::uint64_t seed) : engine_(seed) {}

  double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

// A seed that differs at every call: std::random_device mixed with the steady clock, so
// that every run gets a sequence of its own.
std::uint64_t FreshSeed();

}  // namespace kalvemir
