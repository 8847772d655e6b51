#pragma once
// BusOwner: the one talker on the served radio's bus.  It carries out one request at a time
// through the acknowledged exchange, and between requests it listens for the radio's transceive
// broadcasts, so the served state learns of a change made by hand as soon as the radio sends it.
//
// Principle of operation: a request is one step (a query or a command) or, for the transmitter
// keyed by a modem line, no step at all.  A get first hears what has arrived on the line and is
// answered from the served state when that is current, without a step.  What the radio answers
// goes into the served state before the reply is handed back.  A step that ends without the radio's
// answer is a timeout, NG is "rejected", and a device that stopped working is a timeout too, until
// it is opened again.  It knows no sockets and no clocks of its own: the worker thread and the
// tests drive it.

#include <cstdint>
#include <string>

#include "civ/acknowledged_exchange/acknowledged_exchange.h"
#include "civ/radio_models.h"
#include "serve/radio_request.h"
#include "serve/served_state.h"

namespace serve {

class BusOwner {
 public:
  BusOwner(civ::SerialPort& port, const civ::RadioModel& model, std::uint8_t address, int baud,
           PttKeying keying, ServedState& state);

  RadioReply carry_out(const RadioRequest& request);
  // Listens to the bus until the instant, or until the port's wait is woken.
  void listen(std::int64_t until_nanos);
  // Unkeys the transmitter if this server keyed it; true when it is released (or never was).
  bool release_transmitter();
  // Why the device stopped working; empty while it works.
  std::string failure() { return port_.failure(); }
  civ::AcknowledgedExchange& exchange() { return exchange_; }

 private:
  RadioReply ended(const civ::StepOutcome& outcome) const;
  RadioReply key(bool on);
  void heard_broadcast(const civ::Bytes& body);

  civ::SerialPort& port_;
  const civ::RadioModel& model_;
  PttKeying keying_;
  ServedState& state_;
  civ::AcknowledgedExchange exchange_;
};

}  // namespace serve
