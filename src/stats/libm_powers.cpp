// Kalvemir - std::pow(z, 3.0) and std::pow(z, 4.0), to the bit, calling pow for about
// one value in ten.
//
// The power is first found exactly, as p + d with p the rounded leading product and d a
// small correction summed from the exact rounding errors (Dekker's splitting, so no fused
// multiply-add is needed). c = p + d rounded is then the double nearest to the exact power,
// and r = (p - c) + d is how far the exact power lies from c, both to within 2^-50 units in
// the last place (ulp) of c.
//
// The C library's pow is accurate to 0.54 ulp. Where the exact power is at most 0.45 ulp
// from c, every other double is at least 0.55 ulp from it, so pow can only return c.
// Where it is further (the exact power within 0.05 ulp of a midpoint: about one value in
// ten) pow may round either way and is called. So is it where the spacing of doubles
// changes at c (c a power of two) and outside [2^-150, 2^150], where the exact sums could
// overflow or lose bits to underflow.
#include "stats/libm_powers.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kalvemir {
namespace {

constexpr double kSplitter = 134217729.0;  // 2^27 + 1
constexpr double kSmallest = 0x1p-150;
constexpr double kLargest = 0x1p150;
// Largest distance from c, in ulp of c, at which pow cannot return anything but c.
constexpr double kSafeDistance = 0.45;
constexpr std::uint64_t kMantissaBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

struct Product {
  double Rounded;  // a * b rounded
  double Error;    // a * b - Rounded, exactly
};

// a * b exactly as a rounded product and its error, by Dekker's splitting; exact for
// factors whose product and partial products stay well inside the normal range.
[[gnu::always_inline]] inline Product ExactProduct(double a, double b) {
  const double p = a * b;
  const double ca = kSplitter * a;
  const double a_high = ca - (ca - a);
  const double a_low = a - a_high;
  const double cb = kSplitter * b;
  const double b_high = cb - (cb - b);
  const double b_low = b - b_high;
  const double error = ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low;
  return {p, error};
}

// The double nearest to p + d is p + d rounded; pow(z, y) is sure to return it unless the
// returned flag is set. Branch-free, so that a loop over many values vectorises.
[[gnu::always_inline]] inline double Round(double p, double d, std::uint64_t& unsure) {
  const double c = p + d;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(c);
  // The power of two below |c| times 2^-52 is the spacing of doubles at c.
  const double ulp = std::bit_cast<double>(bits & ~kMantissaBits & ~kSignBit) * 0x1p-52;
  const double distance = (p - c) + d;
  unsure |= static_cast<std::uint64_t>((bits & kMantissaBits) == 0) |
            static_cast<std::uint64_t>(!(std::fabs(distance) <= kSafeDistance * ulp));
  return c;
}

// The cube and fourth power of z as pow gives them, except where the `unsure` flags come
// back set: there pow must be asked. Outside the exact range the results are meaningless
// and both flags set.
[[gnu::always_inline]] inline void ExactPowers(double z, double& cube, double& fourth, std::uint64_t& cube_unsure,
                                               std::uint64_t& fourth_unsure) {
  const double magnitude = std::fabs(z);
  const std::uint64_t outside = static_cast<std::uint64_t>(!(magnitude >= kSmallest)) |
                                static_cast<std::uint64_t>(!(magnitude <= kLargest));
  const Product square = ExactProduct(z, z);  // z^2 = s + e
  const double s = square.Rounded;
  const double e = square.Error;
  const Product main3 = ExactProduct(s, z);      // s z
  const Product rest3 = ExactProduct(e, z);      // e z
  const Product main4 = ExactProduct(s, s);      // s^2
  const Product rest4 = ExactProduct(s, 2.0 * e);  // 2 s e
  cube_unsure = outside;
  fourth_unsure = outside;
  cube = Round(main3.Rounded, (main3.Error + rest3.Rounded) + rest3.Error, cube_unsure);
  fourth = Round(main4.Rounded, ((main4.Error + rest4.Rounded) + rest4.Error) + e * e, fourth_unsure);
}

}  // namespace

namespace {

// The exact powers of a block of values; pow where they are unsure.
[[gnu::always_inline]] inline void PowersOfBlock(const double* z, std::size_t count, double* cubes,
                                                 double* fourths) {
  constexpr std::size_t kBlock = 256;
  std::uint64_t cube_unsure[kBlock];
  std::uint64_t fourth_unsure[kBlock];
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t size = count - start < kBlock ? count - start : kBlock;
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < size; ++i) {
      ExactPowers(z[start + i], cubes[start + i], fourths[start + i], cube_unsure[i], fourth_unsure[i]);
      any |= cube_unsure[i] | fourth_unsure[i];
    }
    if (any == 0) continue;
    for (std::size_t i = 0; i < size; ++i) {
      if (cube_unsure[i] != 0) cubes[start + i] = std::pow(z[start + i], 3.0);
      if (fourth_unsure[i] != 0) fourths[start + i] = std::pow(z[start + i], 4.0);
    }
  }
}

// The same code built for processors with 256-bit vectors: the same operations (no fused
// multiply-add), so the same bits, four at a time.
[[gnu::target("avx2")]] void PowersOfBlockWide(const double* z, std::size_t count, double* cubes, double* fourths) {
  PowersOfBlock(z, count, cubes, fourths);
}

void PowersOfBlockNarrow(const double* z, std::size_t count, double* cubes, double* fourths) {
  PowersOfBlock(z, count, cubes, fourths);
}

// Chosen once, when the program starts (not through an indirect function resolved while the
// program is loaded: sanitizer runtimes are not ready then).
const bool kWideVectors = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

void PowCubesAndFourths(const double* z, std::size_t count, double* cubes, double* fourths) {
  if (kWideVectors) {
    PowersOfBlockWide(z, count, cubes, fourths);
  } else {
    PowersOfBlockNarrow(z, count, cubes, fourths);
  }
}

}  // namespace kalvemir
