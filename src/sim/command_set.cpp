/*
 * Turns one CI-V command addressed to a radio into a change of its RadioState and an Answer.
 * answer_command picks a helper by command byte. The setters return whether they took the data,
 * and acknowledged turns that into the reply. The transceive commands 00 and 01 use the same
 * setters but answer nothing. Frequency, mode and duplex writes go through shown_setting, so on an
 * empty memory channel they first copy the VFO's setting into memory_shown. Reads answer with the
 * command byte and then the data, or with kNoData when state.working() gives nothing.
 */
#include "sim/command_set.h"

#include <utility>

#include "port/frame_bytes.h"
#include "sim/bcd.h"
#include "sim/civ_commands.h"

namespace sim {

namespace {

Answer reply(civ::Bytes body) {
  return {Answer::Kind::kReply, std::move(body)};
}
// The one-byte body is civ::kAck when done and civ::kNak otherwise; every command that only
// acknowledges answers this way.
Answer acknowledged(bool done) {
  return reply(civ::Bytes(1, static_cast<char>(done ? civ::kAck : civ::kNak)));
}
// Kind kNone with an empty body: the commands obeyed without a reply return this whatever the
// setter decided.
Answer no_reply() {
  return {};
}
Answer unknown() {
  return {Answer::Kind::kUnknownCommand, {}};
}

// Read as unsigned so that bytes from 0x80 up compare equal to the command constants; i must be
// below data.size().
std::uint8_t byte_at(const civ::Bytes& data, std::size_t i) {
  return static_cast<std::uint8_t>(data[i]);
}

// The working setting, made from the VFO's when an empty memory channel is shown: setting a
// frequency or a mode on an empty channel fills the display, which a memory write then stores.
Setting& shown_setting(RadioState& state) {
  // memory_shown becomes a copy of the current VFO setting; the channel itself is stored only by a
  // later kMemoryWrite.
  if (Setting* working = state.working()) return *working;
  state.memory_shown = state.vfo_setting();
  return *state.memory_shown;
}

// A frequency outside the radio's bands is refused and changes nothing, as on the radio itself.
bool set_frequency(RadioState& state, const RadioTraits& traits, const civ::Bytes& data) {
  // The optional is empty when the data does not decode as traits.frequency_bytes of packed
  // digits. Both checks come before shown_setting, so a refused frequency never fills an empty
  // channel's display.
  auto hertz = frequency_from_least_significant_pair_first(data, traits.frequency_bytes);
  if (!hertz || !covers(traits, *hertz)) return false;
  shown_setting(state).frequency_hz = *hertz;
  return true;
}

// Mode byte, then a filter byte (taken only by radios that report one).
bool set_mode(RadioState& state, const RadioTraits& traits, const civ::Bytes& data) {
  // Takes one or two bytes; with one, the filter defaults to wide.
  if (data.empty() || data.size() > 2) return false;
  std::uint8_t mode = byte_at(data, 0);
  std::uint8_t filter = data.size() == 2 ? byte_at(data, 1) : kFilterWide;
  // A mode the model lacks is refused, as the radio's own keys would not reach it either.
  if (!has_mode(traits, mode) || filter < kFilterWide || filter > kFilterNarrowest) return false;
  // A radio that takes FM as the mode byte 05 alone does not understand a byte after it.
  if (traits.fm_is_one_mode_byte && mode == kModeFm && data.size() == 2) return false;
  // The shown setting is touched only after every check has passed, for the same reason as in
  // set_frequency.
  Setting& setting = shown_setting(state);
  setting.mode = mode;
  // On a radio without a filter byte the stored filter stays wide, whatever filter byte came.
  setting.filter = traits.mode_has_filter ? filter : kFilterWide;
  return true;
}

Answer read_frequency(const RadioState& state, const RadioTraits& traits) {
  // The reply repeats the command byte before its data, e.g. 03 and then the packed frequency; an
  // empty channel gives 03 FF.
  civ::Bytes body(1, static_cast<char>(kReadFrequency));
  const Setting* working = state.working();
  if (working == nullptr) return reply(body + static_cast<char>(kNoData));
  return reply(
      body + frequency_least_significant_pair_first(working->frequency_hz, traits.frequency_bytes));
}

Answer read_mode(const RadioState& state, const RadioTraits& traits) {
  civ::Bytes body(1, static_cast<char>(kReadMode));
  const Setting* working = state.working();
  if (working == nullptr) return reply(body + static_cast<char>(kNoData));
  body += static_cast<char>(working->mode);
  if (traits.mode_has_filter) body += static_cast<char>(working->filter);
  return reply(body);
}

// With no data, it only leaves memory mode for the current VFO. A or B picks a VFO and also leaves
// memory mode, while A=B and exchange return early and so keep memory mode as it was.
bool select_vfo(RadioState& state, const civ::Bytes& data) {
  if (data.size() > 1) return false;
  if (!data.empty()) {
    // The VFO not in use: index 1 while A works, 0 while B does.
    Setting& other = state.vfos[state.vfo == Vfo::kA ? 1 : 0];
    switch (byte_at(data, 0)) {
      case kVfoA:
        state.vfo = Vfo::kA;
        break;
      case kVfoB:
        state.vfo = Vfo::kB;
        break;
      case kVfoEqualize:
        other = state.vfo_setting();
        return true;
      case kVfoExchange:
        // state.vfo is left alone, so the working VFO now holds what the other held.
        std::swap(state.vfos[0], state.vfos[1]);
        return true;
      default:
        return false;
    }
  }
  state.memory_mode = false;
  return true;
}

bool select_memory(RadioState& state, const RadioTraits& traits, const civ::Bytes& data) {
  // With no data, a radio in VFO mode goes back to its selected channel; in memory mode nothing
  // changes.
  if (data.empty()) {
    if (!state.memory_mode) state.select_channel(state.selected_channel);
    return true;
  }
  std::optional<int> channel = channel_from_hundreds_first(data);
  // A number that does not decode, or a channel the model lacks, is refused with the state
  // unchanged.
  if (!channel || !has_channel(traits, *channel)) return false;
  state.select_channel(*channel);
  return true;
}

bool memory_write(RadioState& state, const civ::Bytes& data) {
  const Setting* working = state.working();
  if (!data.empty() || working == nullptr) return false;
  // Stores the working setting into the selected channel. In VFO mode that copies the VFO's
  // setting; in memory mode it copies the shown setting, edits included.
  state.channels[state.selected_channel] = *working;
  return true;
}

bool memory_to_vfo(RadioState& state, const civ::Bytes& data) {
  // In memory mode the source is what the display shows, perhaps edited and not yet written; in
  // VFO mode it is the stored selected channel. Either one empty means a refusal.
  std::optional<Setting> source =
      state.memory_mode ? state.memory_shown : state.channel(state.selected_channel);
  if (!data.empty() || !source) return false;
  state.vfo_setting() = *source;
  return true;
}

bool memory_clear(RadioState& state, const civ::Bytes& data) {
  if (!data.empty()) return false;
  // Clearing a channel that holds nothing still succeeds. Only in memory mode does the display go
  // blank as well.
  state.channels.erase(state.selected_channel);
  if (state.memory_mode) state.memory_shown.reset();
  return true;
}

bool scan(RadioState& state, const civ::Bytes& data) {
  if (data.size() != 1) return false;
  switch (byte_at(data, 0)) {
    case kScanStop:
      state.scanning = false;
      return true;
    case kScanStart:
      state.scanning = true;
      return true;
    default:
      return false;
  }
}

// 0F alone, on a radio that reports its shift: the shown shift as its sub-command byte.
Answer read_duplex(const RadioState& state, const RadioTraits& traits) {
  // A radio that does not report its shift refuses 0F alone instead of calling it unknown.
  if (!traits.reports_duplex) return acknowledged(false);
  civ::Bytes body(1, static_cast<char>(kSplitDuplex));
  const Setting* working = state.working();
  if (working == nullptr) return reply(body + static_cast<char>(kNoData));
  switch (working->duplex) {
    case Duplex::kMinus:
      return reply(body + static_cast<char>(kDuplexMinus));
    case Duplex::kPlus:
      return reply(body + static_cast<char>(kDuplexPlus));
    // Simplex and any other duplex value both report as 10.
    default:
      return reply(body + static_cast<char>(kSimplex));
  }
}

// Split on and off change the state itself; the three shift codes change the shown setting, so on
// an empty channel the VFO's setting is copied in first.
bool split_duplex(RadioState& state, const civ::Bytes& data) {
  if (data.size() != 1) return false;
  switch (byte_at(data, 0)) {
    case kSplitOff:
      state.split = false;
      return true;
    case kSplitOn:
      state.split = true;
      return true;
    case kSimplex:
      shown_setting(state).duplex = Duplex::kSimplex;
      return true;
    case kDuplexMinus:
      shown_setting(state).duplex = Duplex::kMinus;
      return true;
    case kDuplexPlus:
      shown_setting(state).duplex = Duplex::kPlus;
      return true;
    default:
      return false;
  }
}

}  // namespace

Answer answer_command(RadioState& state, const RadioTraits& traits, std::uint8_t command,
                      const civ::Bytes& data) {
  switch (command) {
    case kSetFrequencyTransceive:
      set_frequency(state, traits, data);
      return no_reply();
    case kSetModeTransceive:
      set_mode(state, traits, data);
      return no_reply();
    case kReadFrequency:
      // Read commands take no data; a read with data is refused.
      return data.empty() ? read_frequency(state, traits) : acknowledged(false);
    case kReadMode:
      return data.empty() ? read_mode(state, traits) : acknowledged(false);
    case kSetFrequency:
      return acknowledged(set_frequency(state, traits, data));
    case kSetMode:
      return acknowledged(set_mode(state, traits, data));
    case kSelectVfo:
      return acknowledged(select_vfo(state, data));
    case kSelectMemory:
      return acknowledged(select_memory(state, traits, data));
    case kMemoryWrite:
      return acknowledged(memory_write(state, data));
    case kMemoryToVfo:
      return acknowledged(memory_to_vfo(state, data));
    case kMemoryClear:
      // On a model without memory clear, 0B counts as unknown before its data is looked at.
      if (!traits.has_memory_clear) return unknown();
      return acknowledged(memory_clear(state, data));
    case kScan:
      return acknowledged(scan(state, data));
    case kSplitDuplex:
      // 0F alone is a read, answered with the shift; with a sub-command it is a setting.
      if (data.empty()) return read_duplex(state, traits);
      return acknowledged(split_duplex(state, data));
    default:
      return unknown();
  }
}

}  // namespace sim
