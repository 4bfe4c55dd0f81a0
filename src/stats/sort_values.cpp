// Kalvemir - sorting a sample into ascending order.
//
// A least-significant-digit radix sort over the 64 bits of each value, in six passes of
// eleven bits. The bits are first mapped so that their unsigned order is the numeric
// order of the doubles: positive values get the sign bit set, negative values have all
// their bits flipped. Each pass is a stable counting sort, so the last pass leaves the
// keys in ascending order; mapping back gives the values.
#include "stats/sort_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kalvemir {
namespace {

// Below this many values the comparison sort is as quick.
constexpr std::size_t kSmallestRadixSort = 256;
constexpr int kDigitBits = 11;
constexpr int kPasses = 6;  // 6 x 11 bits cover all 64
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

std::uint64_t Key(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

double Value(std::uint64_t key) {
  return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~key);
}

std::size_t Digit(std::uint64_t key, int pass) {
  return static_cast<std::size_t>((key >> (pass * kDigitBits)) & (kBuckets - 1));
}

}  // namespace

void SortValues(std::vector<double>& values) {
  const std::size_t n = values.size();
  bool plain = n >= kSmallestRadixSort;
  for (std::size_t i = 0; plain && i < n; ++i) {
    if (std::isnan(values[i]) || (values[i] == 0.0 && std::signbit(values[i]))) plain = false;
  }
  if (!plain) {
    std::sort(values.begin(), values.end());
    return;
  }

  std::vector<std::uint64_t> keys(n);
  std::vector<std::uint64_t> spare(n);
  std::array<std::array<std::size_t, kBuckets>, kPasses> counts{};
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = Key(values[i]);
    for (int pass = 0; pass < kPasses; ++pass) ++counts[static_cast<std::size_t>(pass)][Digit(keys[i], pass)];
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(pass)];
    // A digit that every key shares moves nothing.
    if (count[Digit(keys[0], pass)] == n) continue;
    std::size_t start = 0;
    for (std::size_t& c : count) {
      const std::size_t here = c;
      c = start;
      start += here;
    }
    for (std::size_t i = 0; i < n; ++i) spare[count[Digit(keys[i], pass)]++] = keys[i];
    keys.swap(spare);
  }
  for (std::size_t i = 0; i < n; ++i) values[i] = Value(keys[i]);
}

}  // namespace kalvemir
