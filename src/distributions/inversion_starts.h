// Kalvemir - the first two CDF values of the numerical inversions, shared by the terms of
// one penalty evaluation.
//
// Every inversion starts at x0 and 0.99 x0, which depend on the parameters and the data
// mean but not on the probability inverted, so the n - 1 inversions of one quantile-side
// penalty evaluate the CDF at the same two points n - 1 times. A recorded value is reused
// only where the real call would have given the same bits and left the same state: the
// same point and the same parameters, bit for bit, and a call that showed no message and
// left its parameters alone (the gamma CDF may round a large shape and adjust the scale).
// The overflow flag the call left is set again, as the call would have set it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "distributions/distribution_context.h"
#include "distributions/message_sink.h"

namespace kalvemir {

// Turns the sharing on for one penalty evaluation, starting from an empty record, and
// off again when the guard ends (also when the evaluation throws).
class ShareInversionStarts {
 public:
  explicit ShareInversionStarts(DistributionContext& ctx) : ctx_(ctx) {
    ctx_.Starts = InversionStarts{};
    ctx_.Starts.On = true;
  }
  ~ShareInversionStarts() { ctx_.Starts = InversionStarts{}; }
  ShareInversionStarts(const ShareInversionStarts&) = delete;
  ShareInversionStarts& operator=(const ShareInversionStarts&) = delete;

 private:
  DistributionContext& ctx_;
};

// The CDF of one inversion, with its first two calls taken from ctx.Starts where they
// can be. `parameters` gives the CDF's current parameters (read before and after a call).
template <typename Cdf, typename Parameters>
class StartSharingCdf {
 public:
  StartSharingCdf(DistributionContext& ctx, Cdf& cdf, Parameters parameters)
      : ctx_(ctx), cdf_(cdf), parameters_(parameters) {}

  double operator()(double x) {
    const int call = calls_++;
    if (!ctx_.Starts.On || call >= 2) return cdf_(x);
    InversionStarts::Entry& entry = ctx_.Starts.Entries[static_cast<std::size_t>(call)];
    const std::array<std::uint64_t, 4> before = Bits();
    const std::uint64_t point = std::bit_cast<std::uint64_t>(x);
    if (entry.Usable && entry.Parameters == before && entry.X == point) {
      ctx_.OverflowFlag = entry.OverflowFlag;
      return entry.Value;
    }
    // Evaluate, counting the messages on their way through.
    Counter counter(ctx_.Messages);
    MessageSink* const sink = ctx_.Messages;
    ctx_.Messages = sink != nullptr ? &counter : nullptr;
    double value = 0.0;
    try {
      value = cdf_(x);
    } catch (...) {
      ctx_.Messages = sink;
      throw;
    }
    ctx_.Messages = sink;
    entry.Usable = counter.Count == 0 && Bits() == before;
    entry.Parameters = before;
    entry.X = point;
    entry.Value = value;
    entry.OverflowFlag = ctx_.OverflowFlag;
    return value;
  }

 private:
  class Counter : public MessageSink {
   public:
    explicit Counter(MessageSink* inner) : inner_(inner) {}
    void ShowInformation(const std::string& text) override {
      ++Count;
      inner_->ShowInformation(text);
    }
    void ShowError(const std::string& text) override {
      ++Count;
      inner_->ShowError(text);
    }
    int Count = 0;

   private:
    MessageSink* inner_;
  };

  std::array<std::uint64_t, 4> Bits() const {
    std::array<std::uint64_t, 4> bits{};
    const std::array<double, 4> values = parameters_();
    for (std::size_t k = 0; k < 4; ++k) bits[k] = std::bit_cast<std::uint64_t>(values[k]);
    return bits;
  }

  DistributionContext& ctx_;
  Cdf& cdf_;
  Parameters parameters_;
  int calls_ = 0;
};

}  // namespace kalvemir
