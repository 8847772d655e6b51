#pragma once
// The progress of a transfer on standard error: one line rewritten in place with the step, the
// channel n of N and the time left, shown only while standard error is a terminal and -q is not
// given.  -v instead prints every frame sent and heard, one line each.

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "civ/acknowledged_exchange/acknowledged_exchange.h"

namespace cli {

enum class Verbosity { kQuiet, kNormal, kVerbose };

class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool shown);
  ~ProgressLine();
  // "reading channel 17 of 99, 4 s left"; the time left is worked out from this step's pace.
  void show(std::string_view step, int done, int total);
  // Wipes the line, so that a message can follow on a clean line.
  void clear();

 private:
  std::ostream& err_;
  bool shown_;
  bool on_screen_ = false;
  std::string step_;
  std::chrono::steady_clock::time_point step_start_;
};

// Prints every frame: "-> FE FE 10 E0 08 01 FD" and "<- FE FE E0 10 FB FD  OK".
class FramePrinter : public civ::ExchangeWatcher {
 public:
  explicit FramePrinter(std::ostream& err) : err_(err) {}
  void sent(const civ::Bytes& frame) override;
  void heard(const civ::Bytes& frame, std::string_view what) override;

 private:
  std::ostream& err_;
};

}  // namespace cli
