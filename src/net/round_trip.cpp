/*
 * Smooths round-trip samples into a mean and a deviation, and derives a capped echo grace from
 * them.
 */
#include "net/round_trip.h"

#include <algorithm>

namespace net {

RoundTripEstimate::RoundTripEstimate(std::chrono::nanoseconds first_sample)
    : mean_(std::max(first_sample, std::chrono::nanoseconds(0))), deviation_(mean_ / 2) {}

void RoundTripEstimate::add(std::chrono::nanoseconds sample) {
  sample = std::max(sample, std::chrono::nanoseconds(0));
  auto difference = sample > mean_ ? sample - mean_ : mean_ - sample;
  // Uses the old mean: mean 8 ms, deviation 4 ms and sample 12 ms give deviation 4 ms, then mean
  // 8.5 ms.
  deviation_ = (3 * deviation_ + difference) / 4;
  mean_ = (7 * mean_ + sample) / 8;
}

std::chrono::nanoseconds RoundTripEstimate::grace() const {
  std::chrono::nanoseconds grace = mean_ + 4 * deviation_ + kWakeAllowance;
  return std::min<std::chrono::nanoseconds>(grace, kLongestGrace);
}

}  // namespace net
