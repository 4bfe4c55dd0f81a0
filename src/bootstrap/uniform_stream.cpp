// Kalvemir - the bootstrap's pseudo-random stream of uniform numbers in [0, 1).
#include "bootstrap/uniform_stream.h"

#include <chrono>

namespace kalvemir {

std::uint64_t FreshSeed() {
  std::random_device device;
  const std::uint64_t high = device();
  const std::uint64_t low = device();
  const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The clock's ticks spread over all 64 bits (a SplitMix64 finaliser) before the mix,
  // so that runs close together in time still differ in their high bits.
  std::uint64_t z = ticks + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return ((high << 32) | (low & 0xffffffffULL)) ^ z;
}

}  // namespace kalvemir
