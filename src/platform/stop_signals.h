#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a request to stop, for the command-line transfers.
//
// Principle of operation: while a StopSignals lives, the two signals only note which came (a
// handler can reach nothing but static storage, so the note is a static flag), and the transfer
// asks between its steps, then ends cleanly.  The handler puts the default back at once, so a
// second Ctrl-C ends the program the usual way.

namespace platform {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that came first, or 0.
  int requested() const;
};

}  // namespace platform
