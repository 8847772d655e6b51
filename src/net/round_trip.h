#pragma once
// RoundTripEstimate: how long the path to a network serial port takes, measured as the program
// goes, and the grace a write allows its bus echo from it.
//
// Principle of operation: every sample is one measured round trip (the TCP handshake, a COM port
// reply, or how much later than its line time a frame's echo came back).  The estimate keeps a
// smoothed mean and a smoothed deviation, as TCP does for its retransmission timer; the grace is
// the mean plus four deviations, so a slow or jittery path gets a longer grace and a fast one a
// short grace.  A small allowance covers this machine waking the waiting thread, and a ceiling
// keeps one wild sample from stalling every write.

#include <chrono>

namespace net {

// This machine's own share of an echo's delay: waking the reader and the writer.
inline constexpr std::chrono::microseconds kWakeAllowance{2000};
// No grace is longer: a path this slow would not carry the CI-V link usefully anyway.
inline constexpr std::chrono::milliseconds kLongestGrace{250};

class RoundTripEstimate {
 public:
  explicit RoundTripEstimate(std::chrono::nanoseconds first_sample);
  void add(std::chrono::nanoseconds sample);
  std::chrono::nanoseconds mean() const { return mean_; }
  // How long past its line time a write waits for its echo.
  std::chrono::nanoseconds grace() const;

 private:
  std::chrono::nanoseconds mean_;
  std::chrono::nanoseconds deviation_;
};

}  // namespace net
