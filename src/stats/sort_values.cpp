// Kalvemir - sorting a sample into ascending order.
//
// A most-significant-digit radix sort on the bits of each value. The bits are first
// mapped so that their unsigned order is the numeric order of the doubles: positive
// values get the sign bit set, negative values have all their bits flipped. One pass
// spreads the keys over up to 4096 buckets by the leading bits of their distance from the
// smallest key, so that the buckets follow the spread of the data rather than fixed bit
// positions; a bucket is then sorted the same way, or by insertion when it is small.
// Keys that compare equal are the same bits, so the result is std::sort's.
#include "stats/sort_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kalvemir {
namespace {

// Below this many values the comparison sort is as quick.
constexpr std::size_t kSmallestRadixSort = 256;
// Buckets of at most this many keys are sorted by insertion.
constexpr std::size_t kInsertionSort = 24;
constexpr int kDigitBits = 12;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

std::uint64_t Key(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

double Value(std::uint64_t key) {
  return std::bit_cast<double>((key & kSignBit) != 0 ? key & ~kSignBit : ~key);
}

void InsertionSort(std::uint64_t* keys, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint64_t key = keys[i];
    std::size_t j = i;
    for (; j > 0 && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
}

// Sorts keys[0 .. n) using spare[0 .. n) as room. Each level splits the range of the keys
// by its leading kDigitBits bits, so the depth is at most 64 / kDigitBits + 1.
void SortKeys(std::uint64_t* keys, std::uint64_t* spare, std::size_t n) {
  if (n <= kInsertionSort) {
    InsertionSort(keys, n);
    return;
  }
  const auto [lowest, highest] = std::minmax_element(keys, keys + n);
  const std::uint64_t low = *lowest;
  const std::uint64_t range = *highest - low;
  if (range == 0) return;  // all equal
  const int width = std::bit_width(range);
  const int shift = width > kDigitBits ? width - kDigitBits : 0;
  const std::size_t buckets = static_cast<std::size_t>(range >> shift) + 1;
  std::array<std::uint32_t, (std::size_t{1} << kDigitBits) + 1> starts{};
  for (std::size_t i = 0; i < n; ++i) ++starts[static_cast<std::size_t>((keys[i] - low) >> shift) + 1];
  for (std::size_t b = 1; b <= buckets; ++b) starts[b] += starts[b - 1];
  std::array<std::uint32_t, (std::size_t{1} << kDigitBits) + 1> next = starts;
  for (std::size_t i = 0; i < n; ++i) spare[next[static_cast<std::size_t>((keys[i] - low) >> shift)]++] = keys[i];
  std::memcpy(keys, spare, n * sizeof(std::uint64_t));
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::size_t size = starts[b + 1] - starts[b];
    if (size > 1) SortKeys(keys + starts[b], spare + starts[b], size);
  }
}

}  // namespace

void SortValues(std::vector<double>& values) {
  const std::size_t n = values.size();
  bool plain = n >= kSmallestRadixSort && n <= UINT32_MAX;
  for (std::size_t i = 0; plain && i < n; ++i) {
    if (std::isnan(values[i]) || (values[i] == 0.0 && std::signbit(values[i]))) plain = false;
  }
  if (!plain) {
    std::sort(values.begin(), values.end());
    return;
  }

  std::vector<std::uint64_t> keys(n);
  std::vector<std::uint64_t> spare(n);
  for (std::size_t i = 0; i < n; ++i) keys[i] = Key(values[i]);
  SortKeys(keys.data(), spare.data(), n);
  for (std::size_t i = 0; i < n; ++i) values[i] = Value(keys[i]);
}

}  // namespace kalvemir
