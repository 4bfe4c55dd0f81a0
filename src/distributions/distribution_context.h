// Kalvemir - the window state that the distribution functions read and write.
#pragma once

#include <array>
#include <cstdint>

namespace kalvemir {

class MessageSink;

// The first two CDF values of the numerical inversions, shared by the terms of one
// quantile-side penalty evaluation (see distributions/inversion_starts.h). Off
// everywhere else.
struct InversionStarts {
  struct Entry {
    bool Usable = false;
    std::array<std::uint64_t, 4> Parameters{};  // bits of the parameters the call received
    std::uint64_t X = 0;                        // bits of the point
    double Value = 0.0;
    bool OverflowFlag = false;
  };
  bool On = false;
  std::array<Entry, 2> Entries;  // the start x0 and the second point 0.99 x0
};

// Handed to every CDF, QF, density and special function instead of global state, so
// that every caller (fit, charts, CLI) sees the same flags.
struct DistributionContext {
  // Data mean: the start of the numerically inverted quantile functions.
  double Mean = 0.0;
  // Cleared by every CDF; raised only by the chi-squared CDF when its series overflows.
  bool OverflowFlag = false;
  // Raised by the Weibull-III density when an evaluation fails; cleared by its caller.
  bool WeibullDensityFailed = false;
  // Receives the gamma function's own messages; may be null (messages dropped).
  MessageSink* Messages = nullptr;
  // While a penalty runs through the quantile side, the CDF values the numerical
  // inversions start from, shared by its terms.
  InversionStarts Starts;
};

}  // namespace kalvemir
