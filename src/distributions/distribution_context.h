// Kalvemir - the window state that the distribution functions read and write.
#pragma once

namespace kalvemir {

class MessageSink;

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
};

}  // namespace kalvemir
