#pragma once
// Ctrl-C (SIGINT), SIGTERM, SIGHUP (a closed terminal or ssh session) and SIGQUIT (Ctrl-\) as a
// request to stop, for the command-line transfers.
//
// Principle of operation: while a StopSignals lives, the signals only note which came (a
// handler can reach nothing but static storage, so the note is a static flag), and the transfer
// asks between its steps, then ends cleanly.  The handler puts the default back at once, so a
// second Ctrl-C ends the program the usual way.  Each is caught even when the program was started
// with it ignored, so that no way of stopping a transfer is lost.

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
