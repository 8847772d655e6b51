#pragma once
// The simulated CI-V line: stations that send bytes at the line rate and hear every byte on it.
//
// Principle of operation: a byte takes 10 bit times on the line and is heard by every station,
// its sender included (the bus echo), when those have passed.  A station's bytes follow each other
// back to back.  Bytes of two stations that overlap in time collide: the open-collector line gives
// their wired-AND, so what is heard differs from what was sent.  A station that checks its own echo
// (radios and a second controller do, as real CI-V stations do) stops sending when its byte comes
// back garbled and sends the jam code FC FC FC.  Radios listen before they talk (clear_to_send_at);
// the program's controller does not.  A station may send at a rate of its own (a radio set to
// another rate, a controller whose port is set so): its bytes take their own time on the line,
// and a receiver at another rate hears them garbled (heard_at_another_rate), as a UART does.
// Everything runs as events on a Scheduler, so the same bus
// runs in virtual time and, kept in step with the steady clock, in real time.
//
// Errors in this room: a test that runs the world past its horizon gets HorizonExceeded; faults of
// the simulated radios and line are behaviour, set up by the tests, never errors.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "port/serial_port.h"
#include "sim/line_log.h"
#include "sim/radio_traits.h"
#include "sim/virtual_clock.h"

namespace sim {

class Radio;
class SecondController;

using StationId = int;

// The program's port on the line, as the line log names it.
inline constexpr std::string_view kControllerStation = "controller";
// The address a second controller takes unless told otherwise.
inline constexpr std::uint8_t kSecondControllerAddress = 0xE1;

// A byte as the stations hear it.
struct HeardByte {
  Nanos start = 0;
  Nanos end = 0;
  std::uint8_t value = 0;
  bool collided = false;
  int baud = 0;  // the rate it was sent at
  // The stations whose byte this was (two when they began at the same instant), each with the
  // byte it sent.
  std::vector<std::pair<StationId, std::uint8_t>> senders;

  bool sent_by(StationId station) const;
};

// What a receiver at one rate makes of a byte sent at another: no byte of the frame's own (no
// preamble, no end), so such bytes never make a frame.
std::uint8_t heard_at_another_rate(std::uint8_t sent);

struct StationOptions {
  // Stops and sends the jam code when its own byte comes back garbled.
  bool jams_on_collision = false;
  // Told when that happened (the rest of what it was sending is lost).
  std::function<void()> on_collision;
};

class Bus {
 public:
  using Listener = std::function<void(const HeardByte&)>;

  Bus(Scheduler& scheduler, int baud);
  ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  Scheduler& scheduler() { return scheduler_; }
  Nanos now() const { return scheduler_.now(); }
  int baud() const { return baud_; }
  // Bytes sent from now on take the new rate.
  void set_baud(int baud);
  // One byte's time on the line: 10 bit times.
  Nanos byte_time() const;
  // The station's bytes go at this rate from now on; 0: the line's rate (set_baud).
  void set_station_baud(StationId station, int baud);
  // The rate the station's bytes go at.
  int station_baud(StationId station) const;

  // A station that hears every byte through its listener.
  StationId attach(std::string name, Listener listener, StationOptions options = {});
  // The station hears nothing more; what it had not begun sending is dropped.
  void detach(StationId station);
  const std::string& station_name(StationId station) const;
  // Puts bytes on the line after what the station has queued; gives the instant the last ends.
  Nanos send(StationId station, const civ::Bytes& bytes);
  // Drops the station's bytes that have not begun.
  void cancel(StationId station);
  // When the station's queued bytes end (now or earlier when it is idle).
  Nanos transmit_end(StationId station) const;
  // Carrier sense: the first instant from now at which the line, as far as it is known now, has
  // been quiet for one byte time.
  Nanos clear_to_send_at() const;
  // Runs the event at that instant, unless the bus is gone by then.
  void at(Nanos when, std::function<void()> event);
  // Hears every byte, like a station that never sends (traces).
  void add_monitor(Listener listener);

  // A radio with the traits of the model at this address (generic traits when none has it).
  Radio& add_radio(std::uint8_t address);
  Radio& add_radio(std::uint8_t address, RadioTraits traits);
  // The radio at this address, or nullptr.
  Radio* radio(std::uint8_t address);
  // Every radio, by address.
  std::vector<Radio*> radios();

  // Faults of the bus as a whole.
  // Garbage bytes that come onto the line at an instant, from a station named "noise".
  void inject_garbage(Nanos when, civ::Bytes bytes);
  // A second controller on the bus (at most one per address).
  SecondController& add_second_controller(std::uint8_t address = kSecondControllerAddress);

  LineLog& log() { return log_; }
  const LineLog& log() const { return log_; }

 private:
  struct Station {
    std::string name;
    Listener listener;
    StationOptions options;
    Nanos busy_until = 0;
    Nanos jamming_until = -1;
    bool attached = true;
    int baud = 0;  // 0: the line's rate
  };
  struct InFlight {
    std::uint64_t id = 0;
    StationId station = 0;
    Nanos start = 0;
    Nanos end = 0;
    std::uint8_t value = 0;
    int baud = 0;
    bool done = false;  // heard or cancelled
    bool cancelled = false;
    bool merged = false;
  };

  void deliver(std::uint64_t id);
  InFlight* find(std::uint64_t id);
  void after_heard(const InFlight& byte, const HeardByte& heard);
  void prune();
  // The longest time a byte of any station takes: the slowest rate in use.
  Nanos longest_byte_time() const;

  Scheduler& scheduler_;
  int baud_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::deque<Station> stations_;
  std::deque<InFlight> in_flight_;
  std::uint64_t next_id_ = 0;
  std::vector<Listener> monitors_;
  std::vector<std::unique_ptr<Radio>> radios_;
  std::vector<std::unique_ptr<SecondController>> controllers_;
  StationId noise_ = -1;
  LineLog log_;
};

}  // namespace sim
