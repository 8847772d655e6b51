/*
 * Turns each RadioRequest into one CI-V query or command on the acknowledged exchange, or into a
 * modem line change, and keeps ServedState in step with what the radio confirms. The constructor
 * hooks heard_broadcast into the exchange, so transceive frequency and mode broadcasts update the
 * state whenever the exchange takes them in, including during listen. Gets first listen up to the
 * present instant, so broadcasts already received are applied before the state is consulted. ended
 * maps every step's outcome to a reply, and key serves both PTT requests and release_transmitter.
 */
#include "serve/bus_owner.h"

#include "civ/bcd_table.h"
#include "civ/commands.h"
#include "civ/frequency_digits.h"
#include "civ/mode_codec.h"

namespace serve {

namespace {

// The transmitter's command: 1C 00 with 01 (keyed) or 00.
constexpr std::uint8_t kTransmitControl = 0x1C;
constexpr std::uint8_t kTransmitSubCommand = 0x00;
// Split: 0F 00 off, 0F 01 on.
constexpr std::uint8_t kSplitOff = 0x00;
constexpr std::uint8_t kSplitOn = 0x01;
// 07 00 is VFO A, 07 01 VFO B.
constexpr std::uint8_t kVfoA = 0x00;
constexpr std::uint8_t kVfoB = 0x01;

// Gives the name the served state records for a selection, the same names Hamlib uses; the
// trailing return covers a value outside the enum.
std::string vfo_name(VfoChoice choice) {
  switch (choice) {
    case VfoChoice::kVfoA:
      return "VFOA";
    case VfoChoice::kVfoB:
      return "VFOB";
    case VfoChoice::kVfoMode:
      return "VFO";
    case VfoChoice::kMemoryMode:
      return "MEM";
  }
  return "VFOA";
}

// Wraps one byte as the data of the single-byte sub-commands below.
civ::Bytes one(std::uint8_t byte) {
  return civ::Bytes(1, static_cast<char>(byte));
}

}  // namespace

BusOwner::BusOwner(civ::SerialPort& port, const civ::RadioModel& model, std::uint8_t address,
                   int baud, PttKeying keying, ServedState& state)
    : port_(port), model_(model), keying_(keying), state_(state), exchange_(port, address, baud) {
  exchange_.set_broadcast_listener([this](const civ::Bytes& body) { heard_broadcast(body); });
}

void BusOwner::heard_broadcast(const civ::Bytes& body) {
  auto command = static_cast<std::uint8_t>(body[0]);
  civ::Bytes data = body.substr(1);
  // A frequency broadcast is taken only when its byte count matches the model's frequency_bytes; a
  // frame of another length is ignored, and digits that do not decode leave the state as it was.
  if (command == civ::kSetFrequencyTransceive &&
      data.size() == static_cast<std::size_t>(model_.frequency_bytes)) {
    if (std::optional<std::int64_t> hz = civ::frequency_hz_low_pair_first(data))
      state_.heard_frequency(*hz);
  } else if (command == civ::kSetModeTransceive && !data.empty()) {
    state_.heard_mode(*civ::decode_mode(data).mode_text);
  }
}

void BusOwner::listen(std::int64_t until_nanos) {
  exchange_.listen(until_nanos);
}

// Done gives an empty reply, an NG refusal gives rejected, and every other outcome (no answer, a
// device that stopped working) gives a timeout.
RadioReply BusOwner::ended(const civ::StepOutcome& outcome) const {
  switch (outcome.kind) {
    case civ::StepOutcome::Kind::kDone:
      return {};
    case civ::StepOutcome::Kind::kRefused:
      return reply_of(Report::kRejected);
    default:
      return reply_of(Report::kTimeout);
  }
}

RadioReply BusOwner::carry_out(const RadioRequest& request) {
  using Kind = RadioRequest::Kind;
  switch (request.kind) {
    case Kind::kGetFrequency: {
      // A broadcast that has arrived is heard first; the state then answers if it is current.
      listen(port_.now_nanos());
      // The radio is asked only when the state has no current frequency to give.
      if (std::optional<std::int64_t> known = state_.current_frequency()) {
        RadioReply reply;
        reply.hz = *known;
        return reply;
      }
      const std::size_t length = static_cast<std::size_t>(model_.frequency_bytes);
      // The predicate tells the exchange which answer lengths count as this query's answer:
      // exactly the model's frequency_bytes.
      civ::StepOutcome outcome = exchange_.query(
          civ::kReadFrequency, [length](std::size_t size) { return size == length; });
      if (!outcome.done()) return ended(outcome);
      std::optional<std::int64_t> hz = civ::frequency_hz_low_pair_first(outcome.data);
      // An empty memory channel answers FF: no frequency to give.
      if (!hz) return reply_of(Report::kNotAvailable);
      state_.confirmed_frequency(*hz);
      RadioReply reply;
      reply.hz = *hz;
      return reply;
    }
    case Kind::kSetFrequency: {
      // A frequency that cannot be written in the model's number of BCD bytes gives invalid
      // without touching the bus.
      std::optional<civ::Bytes> data =
          civ::frequency_bytes_low_pair_first(request.hz, model_.frequency_bytes);
      if (!data) return reply_of(Report::kInvalid);
      civ::StepOutcome outcome = exchange_.command(civ::kSetFrequency, *data);
      // The state changes only after the radio acknowledged, so a refused or unanswered set leaves
      // it as it was.
      if (outcome.done()) state_.confirmed_frequency(request.hz);
      return ended(outcome);
    }
    case Kind::kGetMode: {
      listen(port_.now_nanos());
      if (std::optional<std::string> known = state_.current_mode()) {
        RadioReply reply;
        reply.mode_text = *known;
        return reply;
      }
      civ::StepOutcome outcome =
          exchange_.query(civ::kReadMode, [](std::size_t size) { return size == 1 || size == 2; });
      if (!outcome.done()) return ended(outcome);
      std::string text = *civ::decode_mode(outcome.data).mode_text;
      state_.confirmed_mode(text);
      RadioReply reply;
      reply.mode_text = text;
      return reply;
    }
    case Kind::kSetMode: {
      std::optional<civ::Bytes> data =
          civ::encode_mode(request.mode_text, model_.fm_is_one_mode_byte);
      if (!data) return reply_of(Report::kInvalid);
      civ::StepOutcome outcome = exchange_.command(civ::kSetMode, *data);
      if (outcome.done()) state_.confirmed_mode(request.mode_text);
      return ended(outcome);
    }
    case Kind::kSelectVfo: {
      civ::StepOutcome outcome;
      switch (request.vfo) {
        case VfoChoice::kVfoA:
          outcome = exchange_.command(civ::kSetVfo, one(kVfoA));
          break;
        case VfoChoice::kVfoB:
          outcome = exchange_.command(civ::kSetVfo, one(kVfoB));
          break;
        // VFO mode and memory mode are sent as the bare command, with no data byte.
        case VfoChoice::kVfoMode:
          outcome = exchange_.command(civ::kSetVfo);
          break;
        case VfoChoice::kMemoryMode:
          outcome = exchange_.command(civ::kSelectMemory);
          break;
      }
      if (outcome.done()) {
        // The shown values are forgotten before the new selection is recorded, since after a
        // switch the radio may show another frequency and mode.
        state_.forget_shown();
        state_.selected_vfo(vfo_name(request.vfo));
      }
      return ended(outcome);
    }
    case Kind::kSelectMemory: {
      // The channel goes out in BCD, high pair first; a number that cannot be encoded is invalid.
      std::optional<civ::Bytes> number = civ::encode_channel_high_pair_first(request.channel);
      if (!number) return reply_of(Report::kInvalid);
      civ::StepOutcome outcome = exchange_.command(civ::kSelectMemory, *number);
      if (outcome.done()) {
        state_.forget_shown();
        state_.selected_memory(request.channel);
      }
      return ended(outcome);
    }
    case Kind::kSetSplit: {
      civ::StepOutcome outcome =
          exchange_.command(civ::kDuplex, one(request.on ? kSplitOn : kSplitOff));
      if (outcome.done()) state_.set_split(request.on);
      return ended(outcome);
    }
    case Kind::kSetPtt:
      return key(request.on);
  }
  // Reached only for a kind outside the enum.
  return reply_of(Report::kInvalid);
}

RadioReply BusOwner::key(bool on) {
  switch (keying_) {
    case PttKeying::kNone:
      return reply_of(Report::kNotAvailable);
    case PttKeying::kCiv: {
      // Sends 1C 00 01 to key and 1C 00 00 to unkey.
      civ::Bytes data{static_cast<char>(kTransmitSubCommand), static_cast<char>(on ? 1 : 0)};
      civ::StepOutcome outcome = exchange_.command(kTransmitControl, data);
      if (outcome.done()) state_.set_keyed(on);
      return ended(outcome);
    }
    case PttKeying::kRts:
    case PttKeying::kDtr: {
      civ::ModemLine line =
          keying_ == PttKeying::kRts ? civ::ModemLine::kRts : civ::ModemLine::kDtr;
      // A modem line gives no acknowledgement, so the state is set once the port accepts the
      // change; a port without the line gives not available.
      if (!port_.set_modem_line(line, on)) return reply_of(Report::kNotAvailable);
      state_.set_keyed(on);
      return {};
    }
  }
  return reply_of(Report::kNotAvailable);
}

bool BusOwner::release_transmitter() {
  // When the state says unkeyed no frame is sent; otherwise the unkey counts as a release only
  // when its report is done.
  if (!state_.keyed()) return true;
  return key(false).report == Report::kDone;
}

}  // namespace serve
