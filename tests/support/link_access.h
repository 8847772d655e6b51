#pragma once
// The tests' view inside a civ::Link: its frame fields, receive state, last-sent frame and
// readings, and its transmitter and receive pass, for tests that set up or look at one step of the
// link by hand.  The program itself reaches none of these.

#include "civ/paced_link/link.h"

namespace civ {

class LinkTestAccess {
 public:
  explicit LinkTestAccess(Link& link)
      : frame(link.frame_),
        last_sent(link.last_sent_),
        receive(link.receive_),
        current(link.current_),
        saved(link.saved_),
        link_(link) {}

  CivFrame& frame;
  LastSent& last_sent;
  ReceiveState& receive;
  RadioReading& current;
  SavedReading& saved;

  void transmit_frame() { link_.transmit_frame(); }
  void receive_flush() { link_.receive_flush(); }
  void receive_pass() { link_.receive_pass(); }

 private:
  Link& link_;
};

inline LinkTestAccess inside(Link& link) {
  return LinkTestAccess(link);
}

}  // namespace civ
