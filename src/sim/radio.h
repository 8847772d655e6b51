#pragma once
// A simulated radio on the bus: one CI-V address, the traits of its model, its state.
//
// Principle of operation: the radio hears every byte on the line and assembles frames; a frame
// for its address acts on its state through the command set, and the reply (addresses swapped)
// waits for the turn-around time and then for the line to be quiet for a byte time before it goes
// out.  A reply that collides is lost (the bus sends the jam code).  Turning the knob by hand
// changes the working setting; with transceive on the radio then broadcasts the new frequency
// (FE FE 00 <radio> 00 <frequency> FD) or mode.  Faults change what it sends and when.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/frame_assembler.h"
#include "sim/radio_faults.h"
#include "sim/radio_state.h"
#include "sim/radio_traits.h"

namespace sim {

class Radio {
 public:
  Radio(Bus& bus, std::uint8_t address, RadioTraits traits);
  ~Radio();
  Radio(const Radio&) = delete;
  Radio& operator=(const Radio&) = delete;

  std::uint8_t address() const { return address_; }
  const RadioTraits& traits() const { return traits_; }
  // The station's name on the line: "radio 10".
  const std::string& name() const;
  StationId station() const { return station_; }

  // The radio's state, to read and to change directly.
  RadioState& state() { return state_; }
  const RadioState& state() const { return state_; }
  // The working setting, or nothing while an empty memory channel is shown.
  std::optional<Setting> working() const;
  // A channel's content, or nothing when it is empty.
  std::optional<Setting> channel(int number) const { return state_.channel(number); }
  // Fills (or, given nothing, empties) a channel; the display follows when it shows the channel.
  void set_channel(int number, std::optional<Setting> content);

  Nanos turn_around() const { return turn_around_; }
  void set_turn_around(Nanos turn_around) { turn_around_ = turn_around; }
  bool transceive() const { return transceive_; }
  void set_transceive(bool on) { transceive_ = on; }
  RadioFaults& faults() { return faults_; }
  // The rate the radio's interface is set to: it answers at it, and bytes sent at another rate
  // reach it garbled.  0 (the default): it takes every byte at the line's rate, whatever the
  // sender's.
  void set_baud(int baud);

  // Hand operation, as if the knob or a key was used.  False when the radio cannot do it (an empty
  // memory channel shown, a channel it does not have).
  bool tune_by_hand(std::int64_t delta_hz);
  bool set_frequency_by_hand(std::int64_t hertz);
  bool set_mode_by_hand(std::uint8_t mode, std::uint8_t filter);
  bool select_channel_by_hand(int number);
  void select_vfo_by_hand(Vfo vfo);

  // Fault: broadcasts the working frequency every period (0 stops), between replies, whatever
  // the transceive setting.
  void broadcast_every(Nanos period);

 private:
  struct Outgoing {
    civ::Bytes bytes;
    Nanos ready_at = 0;
  };

  void on_heard(const HeardByte& heard);
  void on_frame(const Frame& frame);
  void on_collision();
  void queue(civ::Bytes frame, Nanos ready_at);
  void try_send();
  civ::Bytes with_faults(const civ::Bytes& frame);
  void broadcast_frequency();
  void broadcast_mode();
  void broadcast_tick(std::uint64_t generation, Nanos period);

  Bus& bus_;
  std::uint8_t address_;
  RadioTraits traits_;
  RadioState state_;
  StationId station_;
  FrameAssembler assembler_;
  Nanos turn_around_;
  bool transceive_ = false;
  RadioFaults faults_;
  std::deque<Outgoing> outgoing_;
  bool transmitting_ = false;
  std::uint64_t transmission_ = 0;
  std::uint64_t frames_for_me_ = 0;
  std::uint64_t bytes_sent_ = 0;
  std::uint64_t broadcast_generation_ = 0;
  int baud_ = 0;
};

// "radio 10"
std::string radio_station_name(std::uint8_t address);

}  // namespace sim
