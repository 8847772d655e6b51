/*
 * Carries out memory channel and working-setting operations as chains of confirmed steps on the
 * acknowledged exchange. Each public method runs its steps in order and returns at the first step
 * that is not done, so the MemoryResult names that step and carries its outcome. The frames take
 * their shape from the radio model: the frequency byte count, whether FM takes one mode byte, and
 * whether the radio reports its duplex shift.
 */
#include "civ/acknowledged_exchange/memory_channels.h"

#include "civ/bcd_table.h"
#include "civ/civ_frame.h"
#include "civ/commands.h"
#include "civ/frequency_digits.h"
#include "civ/mode_codec.h"

namespace civ {

namespace {

// A result for a step that was sent: its outcome as the exchange gave it, with no content.
MemoryResult ended_at(std::string step, StepOutcome outcome) {
  return {std::move(outcome), std::move(step), std::nullopt};
}

// A refusal made before any frame goes out, for input no frame can carry; the outcome has no data
// and carries the reason.
MemoryResult refused_before_sending(std::string step, std::string why) {
  return {{StepOutcome::Kind::kRefused, {}, std::move(why)}, std::move(step), std::nullopt};
}

// FF alone is an empty channel's answer.
bool is_empty_answer(const Bytes& data) {
  return data == Bytes(1, static_cast<char>(kNoMode));
}

}  // namespace

MemoryChannels::MemoryChannels(AcknowledgedExchange& exchange, const RadioModel& model)
    : exchange_(exchange), model_(model) {}

MemoryResult MemoryChannels::select(int channel) {
  // A negative channel, or one whose digits have no BCD entry, is refused here, so nothing is
  // sent.
  std::optional<Bytes> number = encode_channel_high_pair_first(channel);
  if (!number) return refused_before_sending("select", "no such channel");
  return ended_at("select", exchange_.command(kSelectMemory, *number));
}

MemoryResult MemoryChannels::read(int channel) {
  // A select that is not done ends the read there, so the values of whatever channel was shown
  // before are never read as this one's.
  MemoryResult selected = select(channel);
  if (!selected.done()) return selected;
  return read_shown();
}

MemoryResult MemoryChannels::read_working() {
  return read_shown();
}

MemoryResult MemoryChannels::read_shown() {
  // A reply of the model's length, or the one-byte empty-channel answer, is accepted; with five
  // frequency bytes, 145.5 MHz comes back as 00 00 50 45 01.
  const auto frequency_bytes = static_cast<std::size_t>(model_.frequency_bytes);
  StepOutcome frequency = exchange_.query(
      kReadFrequency, [&](std::size_t length) { return length == frequency_bytes || length == 1; });
  if (!frequency.done()) return ended_at("frequency query", frequency);
  // One byte is the mode alone (or the empty answer); two are the mode and a filter byte.
  StepOutcome mode =
      exchange_.query(kReadMode, [](std::size_t length) { return length == 1 || length == 2; });
  if (!mode.done()) return ended_at("mode query", mode);
  MemoryResult result = ended_at("mode query", mode);
  // An empty channel ends here as done with no content, so a caller tells an empty channel from a
  // filled one by the content alone.
  if (is_empty_answer(frequency.data) || is_empty_answer(mode.data)) return result;
  std::optional<std::int64_t> hz = frequency_hz_low_pair_first(frequency.data);
  // A one-byte reply that is not the empty answer also lands here, because its length is not the
  // model's.
  if (!hz || frequency.data.size() != frequency_bytes) {
    result.outcome = {StepOutcome::Kind::kNoAnswer, {}, "a frequency reply that is not decimal"};
    result.step = "frequency query";
    return result;
  }
  result.content = MemoryContent{*hz, *decode_mode(mode.data).mode_text, ""};
  // A radio that does not report its shift leaves it empty.
  if (!model_.reports_duplex) return result;
  StepOutcome duplex = exchange_.query(kDuplex, [](std::size_t length) { return length == 1; });
  // A duplex query that is not done returns no content, even though the frequency and mode were
  // read.
  if (!duplex.done()) return ended_at("duplex query", duplex);
  result.step = "duplex query";
  // The query accepts only a one-byte reply, so data[0] is present; any code other than minus or
  // plus, off included, reads as simplex.
  switch (static_cast<std::uint8_t>(duplex.data[0])) {
    case kDuplexMinus:
      result.content->shift = "-";
      break;
    case kDuplexPlus:
      result.content->shift = "+";
      break;
    default:
      result.content->shift = "S";
  }
  return result;
}

MemoryResult MemoryChannels::write(int channel, const MemoryContent& content,
                                   std::string_view duplex_mark) {
  // The order matters: the channel is selected, the shown mode and frequency are set, then the
  // shift, and only then does memory write store them in the selected channel; a step that is not
  // done stops the chain before the store.
  MemoryResult selected = select(channel);
  if (!selected.done()) return selected;
  MemoryResult shown = set_shown(content);
  if (!shown.done()) return shown;
  MemoryResult duplex = set_shift(duplex_mark);
  if (!duplex.done()) return duplex;
  return ended_at("memory write", exchange_.command(kMemoryWrite));
}

// Every model that takes a shift takes it as 0F 10/11/12, as Hamlib sends it (the menus' one
// code for the IC-706 is theirs alone).
MemoryResult MemoryChannels::set_shift(std::string_view duplex_mark) {
  // With no mark nothing is sent and the step counts as done, so the channel keeps its shift.
  if (duplex_mark.empty()) return ended_at("duplex", {StepOutcome::Kind::kDone, {}, {}});
  // "S", and any mark other than "-" or "+", sends duplex off.
  std::uint8_t shift = kDuplexOff;
  if (duplex_mark == "-") shift = kDuplexMinus;
  if (duplex_mark == "+") shift = kDuplexPlus;
  return ended_at("duplex", exchange_.command(kDuplex, one_byte(shift)));
}

MemoryResult MemoryChannels::clear(int channel) {
  // Clearing only after a confirmed select keeps a failed select from clearing the channel shown
  // before.
  MemoryResult selected = select(channel);
  if (!selected.done()) return selected;
  return ended_at("memory clear", exchange_.command(kMemoryClear));
}

MemoryResult MemoryChannels::set_working(const MemoryContent& content) {
  // VFO mode comes first, so the settings that follow are made in VFO mode.
  MemoryResult vfo = ended_at("VFO mode", exchange_.command(kSetVfo));
  if (!vfo.done()) return vfo;
  MemoryResult shown = set_shown(content);
  if (!shown.done()) return shown;
  // An empty shift in the content sends nothing and leaves the radio's shift as it is.
  return set_shift(content.shift);
}

MemoryResult MemoryChannels::set_shown(const MemoryContent& content) {
  // Both encodings are made before anything is sent, so a mode without a code or a frequency too
  // large is refused with no frame on the line.
  std::optional<Bytes> mode = encode_mode(content.mode_text, model_.fm_is_one_mode_byte);
  if (!mode) return refused_before_sending("mode", "the mode has no code");
  std::optional<Bytes> frequency =
      frequency_bytes_low_pair_first(content.frequency_hz, model_.frequency_bytes);
  if (!frequency)
    return refused_before_sending("frequency", "the frequency does not fit the frame");
  MemoryResult mode_set = ended_at("mode", exchange_.command(kSetMode, *mode));
  if (!mode_set.done()) return mode_set;
  return ended_at("frequency", exchange_.command(kSetFrequency, *frequency));
}

}  // namespace civ
