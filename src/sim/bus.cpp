/*
 * Simulates a shared serial line on a Scheduler. send turns a station's bytes into timed
 * in_flight_ entries, each delivered at its end time; there, the overlapping bytes of other
 * stations are ANDed into what every attached listener and monitor hears. A station that jams on
 * collision cancels the rest of its bytes and sends a jam code. prune drops finished bytes once
 * they can no longer overlap anything. Scheduled events hold only a weak_ptr to alive_, so an
 * event that fires after the bus is gone does nothing. The bus also owns the radios, kept sorted
 * by address, and the second controllers.
 */
#include "sim/bus.h"

#include <algorithm>
#include <stdexcept>

#include "sim/civ_commands.h"
#include "sim/radio.h"
#include "sim/second_controller.h"

namespace sim {

namespace {

constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

}  // namespace

bool HeardByte::sent_by(StationId station) const {
  return std::any_of(senders.begin(), senders.end(),
                     [station](const auto& sender) { return sender.first == station; });
}

Bus::Bus(Scheduler& scheduler, int baud) : scheduler_(scheduler), baud_(baud) {
  if (baud <= 0) throw std::invalid_argument("the line rate must be positive");
}

Bus::~Bus() {
  // Events still scheduled find the bus gone and do nothing.
  alive_.reset();
}

void Bus::set_baud(int baud) {
  if (baud <= 0) throw std::invalid_argument("the line rate must be positive");
  baud_ = baud;
}

Nanos Bus::byte_time() const {
  // Ten bit times: at 9600 baud this is 10 * kSecond / 9600, a 960th of kSecond.
  return kBitsPerByte * kSecond / baud_;
}

void Bus::set_station_baud(StationId station, int baud) {
  // Zero is accepted and means the station uses the bus rate, as station_baud shows.
  if (baud < 0) throw std::invalid_argument("the line rate must be positive");
  stations_.at(station).baud = baud;
}

int Bus::station_baud(StationId station) const {
  int baud = stations_.at(station).baud;
  return baud > 0 ? baud : baud_;
}

Nanos Bus::longest_byte_time() const {
  // The slowest attached rate gives the longest byte, and prune keeps bytes around for that long
  // so every overlap is still seen.
  int slowest = baud_;
  for (const Station& station : stations_) {
    if (station.attached && station.baud > 0) slowest = std::min(slowest, station.baud);
  }
  return kBitsPerByte * kSecond / slowest;
}

std::uint8_t heard_at_another_rate(std::uint8_t sent) {
  // The receiver samples the bits at the wrong instants: what it makes of them keeps below 80h.
  return static_cast<std::uint8_t>((sent ^ 0x5A) & 0x7F);
}

StationId Bus::attach(std::string name, Listener listener, StationOptions options) {
  stations_.push_back({std::move(name), std::move(listener), std::move(options)});
  // Station ids are indices into stations_ and are never reused: a detached station keeps its
  // slot.
  return static_cast<StationId>(stations_.size() - 1);
}

void Bus::detach(StationId station) {
  // Cancelling first drops the bytes not yet begun; a byte already on the line still finishes and
  // is heard by the others.
  cancel(station);
  stations_.at(station).attached = false;
  stations_.at(station).listener = nullptr;
  stations_.at(station).options = {};
}

const std::string& Bus::station_name(StationId station) const {
  return stations_.at(station).name;
}

Nanos Bus::send(StationId station, const civ::Bytes& bytes) {
  prune();
  Station& sender = stations_.at(station);
  // A station's new bytes queue behind its own unfinished ones but not behind other stations'
  // bytes; collisions are worked out in deliver.
  Nanos start = std::max(now(), sender.busy_until);
  // A detached station sends nothing and gets back the time it would have started.
  if (!sender.attached) return start;
  const int baud = station_baud(station);
  const Nanos time = kBitsPerByte * kSecond / baud;
  for (char byte : bytes) {
    std::uint64_t id = next_id_++;
    Nanos end = start + time;
    in_flight_.push_back({id, station, start, end, static_cast<std::uint8_t>(byte), baud});
    // Each byte is delivered by id at its end, so a byte cancelled or merged in the meantime can
    // be skipped then.
    at(end, [this, id] { deliver(id); });
    start = end;
  }
  sender.busy_until = start;
  return start;
}

void Bus::cancel(StationId station) {
  Station& sender = stations_.at(station);
  sender.busy_until = now();
  for (InFlight& byte : in_flight_) {
    if (byte.station != station || byte.done) continue;
    // Only bytes not yet begun are dropped; a byte under way cannot be cut, so the sender stays
    // busy until it ends.
    if (byte.start >= now()) {
      byte.done = true;
      byte.cancelled = true;
    } else {
      sender.busy_until = std::max(sender.busy_until, byte.end);  // the byte under way ends
    }
  }
}

Nanos Bus::transmit_end(StationId station) const {
  return stations_.at(station).busy_until;
}

Nanos Bus::clear_to_send_at() const {
  // The line is clear one byte time after the end of the last byte begun so far; cancelled bytes
  // do not count, and an idle line is clear now.
  Nanos last_end = -1;
  for (const InFlight& byte : in_flight_) {
    if (!byte.cancelled && byte.start <= now()) last_end = std::max(last_end, byte.end);
  }
  if (last_end < 0) return now();
  return std::max(now(), last_end + byte_time());
}

void Bus::at(Nanos when, std::function<void()> event) {
  std::weak_ptr<int> alive = alive_;
  scheduler_.schedule_at(when, [alive, event = std::move(event)] {
    if (alive.lock()) event();
  });
}

void Bus::add_monitor(Listener listener) {
  monitors_.push_back(std::move(listener));
}

Bus::InFlight* Bus::find(std::uint64_t id) {
  if (in_flight_.empty() || id < in_flight_.front().id) return nullptr;
  // Ids are consecutive, and in_flight_ only loses entries from the front, so an index is the
  // distance from the first id: a first id of 7 and an id of 10 give index 3.
  std::uint64_t index = id - in_flight_.front().id;
  return index < in_flight_.size() ? &in_flight_[index] : nullptr;
}

void Bus::deliver(std::uint64_t id) {
  InFlight* found = find(id);
  // A byte already handled, cancelled or pruned away is not delivered again.
  if (found == nullptr || found->done) return;
  found->done = true;
  const InFlight byte = *found;

  // Every other station's byte on the line meanwhile pulls bits low: the wired-AND.
  HeardByte heard{byte.start, byte.end, byte.value, false, byte.baud, {{byte.station, byte.value}}};
  // Bytes overlap when they share an instant: a byte from 0 to 10 overlaps one from 5 to 15, but
  // not one that starts at 10.
  for (InFlight& other : in_flight_) {
    if (other.station == byte.station || other.cancelled) continue;
    if (other.start >= byte.end || other.end <= byte.start) continue;
    heard.value &= other.value;
    heard.collided = true;
    // Bytes begun at the same instant are heard as one. The first delivered takes the other
    // senders along and marks their bytes merged, so their own delivery only logs them.
    if (other.start == byte.start && !other.done) {
      other.merged = true;
      heard.senders.emplace_back(other.station, other.value);
    }
  }
  log_.add({byte.start, byte.end, byte.value, heard.value, stations_.at(byte.station).name,
            heard.collided, byte.merged});
  if (byte.merged) return;  // heard already, as one with the byte it began with
  after_heard(byte, heard);
}

void Bus::after_heard(const InFlight& byte, const HeardByte& heard) {
  for (std::size_t i = 0; i < stations_.size(); ++i) {
    if (!stations_[i].attached || !stations_[i].listener) continue;
    Listener listener = stations_[i].listener;  // the listener may detach its own station
    listener(heard);
  }
  // Looping by index keeps both loops valid if a listener attaches a station or adds a monitor
  // during the call.
  for (std::size_t i = 0; i < monitors_.size(); ++i) monitors_[i](heard);

  for (const auto& [station, sent] : heard.senders) {
    Station& sender = stations_.at(station);
    // A sender whose own byte was heard unchanged, a detached sender, or one that does not jam on
    // collision takes no action.
    if (sent == heard.value || !sender.attached || !sender.options.jams_on_collision) continue;
    if (byte.end <= sender.jamming_until) continue;  // its own jam code is not looked at
    cancel(station);
    // The sender's remaining bytes are cancelled and kJamLength jam bytes are sent; jamming_until
    // is when they end, so collisions on them are ignored.
    sender.jamming_until = send(station, civ::Bytes(kJamLength, static_cast<char>(kJam)));
    if (sender.options.on_collision) sender.options.on_collision();
  }
}

void Bus::prune() {
  // A byte that ended a byte time ago can no longer overlap a byte still to be heard.
  const Nanos longest = longest_byte_time();
  while (!in_flight_.empty() && in_flight_.front().done &&
         in_flight_.front().end + longest <= now()) {
    in_flight_.pop_front();
  }
}

Radio& Bus::add_radio(std::uint8_t address) {
  return add_radio(address, traits_for_address(address));
}

Radio& Bus::add_radio(std::uint8_t address, RadioTraits traits) {
  // Addresses are unique, and radios_ stays in ascending address order because each radio is
  // inserted before the first larger address.
  if (radio(address) != nullptr) throw std::invalid_argument("a radio has that address already");
  auto place = std::find_if(radios_.begin(), radios_.end(),
                            [address](const auto& radio) { return radio->address() > address; });
  place = radios_.insert(place, std::make_unique<Radio>(*this, address, std::move(traits)));
  return **place;
}

Radio* Bus::radio(std::uint8_t address) {
  for (auto& radio : radios_) {
    if (radio->address() == address) return radio.get();
  }
  return nullptr;
}

std::vector<Radio*> Bus::radios() {
  std::vector<Radio*> all;
  for (auto& radio : radios_) all.push_back(radio.get());
  return all;
}

void Bus::inject_garbage(Nanos when, civ::Bytes bytes) {
  // The noise station is attached on first use, without a listener, so it hears nothing.
  if (noise_ < 0) noise_ = attach("noise", nullptr);
  at(when, [this, bytes = std::move(bytes)] { send(noise_, bytes); });
}

SecondController& Bus::add_second_controller(std::uint8_t address) {
  // Asking again for an address returns the controller already made for it.
  for (auto& controller : controllers_) {
    if (controller->address() == address) return *controller;
  }
  controllers_.push_back(std::make_unique<SecondController>(*this, address));
  return *controllers_.back();
}

}  // namespace sim
