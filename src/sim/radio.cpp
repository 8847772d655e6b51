/*
 * Simulates one radio as a bus station. Heard bytes go through the frame assembler to on_frame,
 * which asks the command set for an answer, applies the reply faults and queues the reply frame
 * for the turn-around time. try_send then sends queued frames one at a time once they are due and
 * the line is clear, rescheduling itself through the bus clock. Hand operations change the working
 * setting and, with transceive on, queue broadcast frames through the same queue. Counters for
 * transmissions and broadcast generations let scheduled callbacks tell when they are stale.
 */
#include "sim/radio.h"

#include <algorithm>
#include <cstdio>

#include "port/frame_bytes.h"
#include "sim/bcd.h"
#include "sim/civ_commands.h"
#include "sim/command_set.h"

namespace sim {

namespace {

// Lays out FE FE to from, then the body and FD; the body is the command, any sub-command and the
// data.
civ::Bytes frame_bytes(std::uint8_t to, std::uint8_t from, const civ::Bytes& body) {
  civ::Bytes frame{static_cast<char>(civ::kPreamble), static_cast<char>(civ::kPreamble),
                   static_cast<char>(to), static_cast<char>(from)};
  frame += body;
  frame += static_cast<char>(civ::kEndOfMessage);
  return frame;
}

}  // namespace

std::string radio_station_name(std::uint8_t address) {
  char name[16];
  std::snprintf(name, sizeof name, "radio %02X", address);
  return name;
}

// The bus callbacks capture this, so the destructor must detach the station before the radio goes
// away.
Radio::Radio(Bus& bus, std::uint8_t address, RadioTraits traits)
    : bus_(bus),
      address_(address),
      traits_(std::move(traits)),
      station_(bus.attach(radio_station_name(address),
                          [this](const HeardByte& heard) { on_heard(heard); },
                          {true, [this] { on_collision(); }})),
      turn_around_(traits_.turn_around) {
  // Both VFOs start at the model's power-on setting.
  state_.vfos = {traits_.power_on, traits_.power_on};
}

Radio::~Radio() {
  bus_.detach(station_);
}

const std::string& Radio::name() const {
  return bus_.station_name(station_);
}

std::optional<Setting> Radio::working() const {
  const Setting* working = state_.working();
  if (working == nullptr) return std::nullopt;
  return *working;
}

void Radio::set_channel(int number, std::optional<Setting> content) {
  if (content) {
    state_.channels[number] = *content;
  } else {
    state_.channels.erase(number);
  }
  if (state_.memory_mode && state_.selected_channel == number) state_.memory_shown = content;
}

void Radio::set_baud(int baud) {
  baud_ = baud;
  bus_.set_station_baud(station_, baud);
}

void Radio::on_heard(const HeardByte& heard) {
  if (heard.sent_by(station_)) return;  // its own transmission
  // With the default rate 0 every byte is taken as heard; otherwise a byte sent at another rate is
  // replaced by its garbled form.
  bool other_rate = baud_ > 0 && heard.baud != baud_;
  std::optional<Frame> frame =
      assembler_.take(other_rate ? heard_at_another_rate(heard.value) : heard.value);
  if (frame) on_frame(*frame);
}

void Radio::on_frame(const Frame& frame) {
  // Ignores frames addressed elsewhere and frames that claim to come from its own address.
  if (frame.to != address_ || frame.from == address_) return;
  // Counts every frame for this radio, including ones that get no reply, so the every-other-frame
  // fault follows the frames received.
  ++frames_for_me_;
  Answer answer;
  if (faults_.refuse_everything) {
    answer = {Answer::Kind::kReply, civ::Bytes(1, static_cast<char>(civ::kNak))};
  } else {
    answer = answer_command(state_, traits_, frame.command, frame.data);
  }
  // kRefuse turns an unknown command into an FA reply; kSilence drops it without an answer.
  if (answer.kind == Answer::Kind::kUnknownCommand) {
    if (faults_.unknown_commands == UnknownCommandReply::kSilence) return;
    answer = {Answer::Kind::kReply, civ::Bytes(1, static_cast<char>(civ::kNak))};
  }
  if (answer.kind != Answer::Kind::kReply) return;
  // The 2nd, 4th and further even-numbered frames are obeyed but not answered.
  if (faults_.answer_every_other_frame && frames_for_me_ % 2 == 0) return;
  queue(frame_bytes(frame.from, address_, answer.body),
        bus_.now() + turn_around_ + faults_.late_by);
}

void Radio::queue(civ::Bytes frame, Nanos ready_at) {
  // A silent radio drops the frame here, so nothing is ever queued or scheduled.
  if (faults_.silent) return;
  outgoing_.push_back({std::move(frame), ready_at});
  bus_.at(ready_at, [this] { try_send(); });
}

// Listen before talking: the reply goes once its time has come and the line has been quiet for
// a byte time.
void Radio::try_send() {
  // While a frame is on the line, the end-of-transmission callback calls back here for the next
  // one.
  if (transmitting_ || outgoing_.empty()) return;
  if (bus_.now() < outgoing_.front().ready_at) {
    bus_.at(outgoing_.front().ready_at, [this] { try_send(); });
    return;
  }
  // Even a due frame waits until the bus reports the line clear to send.
  Nanos clear = bus_.clear_to_send_at();
  if (clear > bus_.now()) {
    bus_.at(clear, [this] { try_send(); });
    return;
  }
  civ::Bytes bytes = with_faults(outgoing_.front().bytes);
  outgoing_.pop_front();
  transmitting_ = true;
  // The number lets a collision invalidate this send's end callback, so a stale callback cannot
  // clear transmitting_ later.
  std::uint64_t transmission = ++transmission_;
  Nanos end = bus_.send(station_, bytes);
  bus_.at(end, [this, transmission] {
    if (transmission != transmission_) return;
    transmitting_ = false;
    try_send();
  });
}

// Raising transmission_ makes the pending end callback a no-op; sending resumes once the bus says
// this station's transmission ends.
void Radio::on_collision() {
  // The rest of the frame is lost; the jam code is on its way.  Later replies still go.
  ++transmission_;
  transmitting_ = false;
  bus_.at(bus_.transmit_end(station_), [this] { try_send(); });
}

// bytes_sent_ runs across all replies, so with lose_every_nth_byte 3 the 3rd, 6th, 9th... byte
// ever sent is dropped, whichever reply it falls in; the garbage prefix counts too.
civ::Bytes Radio::with_faults(const civ::Bytes& frame) {
  civ::Bytes planned = faults_.garbage_before_reply + frame;
  if (faults_.lose_every_nth_byte <= 0) {
    bytes_sent_ += planned.size();
    return planned;
  }
  civ::Bytes kept;
  for (char byte : planned) {
    ++bytes_sent_;
    if (bytes_sent_ % static_cast<std::uint64_t>(faults_.lose_every_nth_byte) != 0) kept += byte;
  }
  return kept;
}

bool Radio::tune_by_hand(std::int64_t delta_hz) {
  Setting* working = state_.working();
  if (working == nullptr) return false;
  // Tuning below zero stops at 0 Hz instead of being refused.
  return set_frequency_by_hand(std::max<std::int64_t>(0, working->frequency_hz + delta_hz));
}

bool Radio::set_frequency_by_hand(std::int64_t hertz) {
  Setting* working = state_.working();
  if (working == nullptr || hertz < 0) return false;
  working->frequency_hz = hertz;
  if (transceive_) broadcast_frequency();
  return true;
}

bool Radio::set_mode_by_hand(std::uint8_t mode, std::uint8_t filter) {
  Setting* working = state_.working();
  if (working == nullptr || mode > kHighestMode) return false;
  working->mode = mode;
  // Models without a filter byte always store the wide filter, whatever was asked.
  working->filter = traits_.mode_has_filter ? filter : kFilterWide;
  if (transceive_) broadcast_mode();
  return true;
}

bool Radio::select_channel_by_hand(int number) {
  if (!has_channel(traits_, number)) return false;
  state_.select_channel(number);
  // A channel that is empty has no working setting, so there is nothing to broadcast.
  if (transceive_ && state_.working() != nullptr) {
    broadcast_frequency();
    broadcast_mode();
  }
  return true;
}

void Radio::select_vfo_by_hand(Vfo vfo) {
  // Switching VFO always leaves memory mode, even when the VFO is already selected.
  state_.vfo = vfo;
  state_.memory_mode = false;
  if (transceive_) {
    broadcast_frequency();
    broadcast_mode();
  }
}

void Radio::broadcast_frequency() {
  const Setting* working = state_.working();
  if (working == nullptr) return;
  civ::Bytes body(1, static_cast<char>(kSetFrequencyTransceive));
  body += frequency_least_significant_pair_first(working->frequency_hz, traits_.frequency_bytes);
  // Ready now, but the frame still waits behind earlier queued frames and for a quiet line.
  queue(frame_bytes(civ::kBroadcast, address_, body), bus_.now());
}

void Radio::broadcast_mode() {
  const Setting* working = state_.working();
  if (working == nullptr) return;
  civ::Bytes body{static_cast<char>(kSetModeTransceive), static_cast<char>(working->mode)};
  if (traits_.mode_has_filter) body += static_cast<char>(working->filter);
  queue(frame_bytes(civ::kBroadcast, address_, body), bus_.now());
}

void Radio::broadcast_every(Nanos period) {
  // Bumping the generation first makes any earlier tick chain stop, so a period of 0 only cancels.
  std::uint64_t generation = ++broadcast_generation_;
  if (period <= 0) return;
  bus_.at(bus_.now() + period, [this, generation, period] { broadcast_tick(generation, period); });
}

void Radio::broadcast_tick(std::uint64_t generation, Nanos period) {
  // A tick from a replaced or stopped schedule ends here and schedules nothing further.
  if (generation != broadcast_generation_) return;
  broadcast_frequency();
  bus_.at(bus_.now() + period, [this, generation, period] { broadcast_tick(generation, period); });
}

}  // namespace sim
