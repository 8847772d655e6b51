#pragma once
// LinkHost: what the paced link needs of the program around it, and nothing more.
//
// Principle of operation: the link paces its frames by clock ticks, gives up a wait for the radio
// when Escape is typed, and writes its debug trace while the trace is on; how the ticks pass, where
// the keys come from and where the trace lines go is the host's business.  The link draws nothing
// itself: the one thing it tells the user outside the trace, that the serial device has gone, it
// hands to the host to show.

#include <string_view>

namespace civ {

class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // Waits n changes of the clock tick; n <= 0 returns at once.
  virtual void tick_wait(long ticks) = 0;
  // Takes a waiting Escape, leaving other keys waiting: the way out of a wait for the radio.
  virtual bool take_escape() = 0;
  // True while the debug trace is on; the link then writes its trace through the two below.
  virtual bool trace() const = 0;
  // The trace sink: text left open on the current line, or text that ends the line.
  virtual void trace_run_on(std::string_view text) = 0;
  virtual void trace_line(std::string_view text = {}) = 0;
  // The serial device stopped working while the link waited for the radio; failure says which
  // device and why.  Called once per port.
  virtual void port_gone(std::string_view failure) = 0;
};

}  // namespace civ
