/*
 * Works out what a write does for each channel before the radio is asked anything. plan_write
 * turns the file, or a span of numbers, into PlannedChannels, each carrying the shift to send, and
 * adds reports for what cannot be written. holds, shift_unconfirmed, refusal and change_line judge
 * and describe a planned channel against what the radio holds. They rely on one rule: the shift
 * sent is empty when the model has no duplex or the file's shift is unknown.
 */
#include "cli/write_plan.h"

#include "civ/mode_codec.h"
#include "cli/radio_session.h"
#include "text/text.h"

namespace cli {

namespace {

// The shift a model is sent for a channel of the file (see PlannedChannel::shift).
std::string shift_to_send(const civ::RadioModel& model, const exchange::Channel& channel) {
  std::string shift = exchange::channel_shift(channel);
  // Example: a "+" channel on a model without duplex is sent "", and so is any channel whose shift
  // is exchange::kUnknownShift.
  if (!model.has_duplex || shift == exchange::kUnknownShift) return "";
  return shift;
}

std::string with_shift(std::string text, const std::string& shift) {
  // Only "+" and "-" are shown. Any other shift leaves the text as it was.
  if (shift == "+" || shift == "-") text += " " + shift;
  return text;
}

}  // namespace

std::vector<int> WritePlan::numbers() const {
  std::vector<int> numbers;
  for (const PlannedChannel& channel : channels) numbers.push_back(channel.number);
  return numbers;
}

WritePlan plan_write(const exchange::ChannelList& file, const civ::RadioModel& model,
                     const std::optional<ChannelSpan>& span) {
  WritePlan plan;
  auto planned = [&](const exchange::Channel& channel) {
    std::string shift = exchange::channel_shift(channel);
    // The shift is reported as dropped, but the channel stays in the plan, written without it.
    if (!model.has_duplex && (shift == "+" || shift == "-")) {
      plan.reports.push_back({channel.line, "channel " + std::to_string(channel.number) + ": the " +
                                                std::string(model.model_name) +
                                                " has no repeater shift: its " + shift +
                                                " is not written"});
    }
    return PlannedChannel{channel.number, channel, shift_to_send(model, channel)};
  };
  // With a span, every number from first to last is planned. Numbers the file lacks get no wanted
  // channel, meaning the channel is cleared. The forward-only iterator assumes file.channels rise
  // by number. Example: span 5-7 with only 6 in the file gives 5 cleared, 6 from the file, 7
  // cleared.
  if (span) {
    auto next = file.channels.begin();
    for (int number = span->first; number <= span->last; ++number) {
      while (next != file.channels.end() && next->number < number) ++next;
      if (next != file.channels.end() && next->number == number) {
        plan.channels.push_back(planned(*next));
      } else {
        plan.channels.push_back({number, std::nullopt, ""});
      }
    }
    return plan;
  }
  // Without a span, the file's empty channels are merged in by number, each just before the first
  // filled channel above it. Only empty channels the model has are kept. Both lists are walked
  // forward, so both must rise.
  auto empty = file.empty_channels.begin();
  auto add_empty_before = [&](int number) {
    for (; empty != file.empty_channels.end() && *empty < number; ++empty) {
      if (civ::has_channel(model, *empty)) plan.channels.push_back({*empty, std::nullopt, ""});
    }
  };
  for (const exchange::Channel& channel : file.channels) {
    add_empty_before(channel.number);
    // A channel outside the model's range is kept in outside for the dry run, not in channels, so
    // the write never sends it.
    if (!civ::has_channel(model, channel.number)) {
      plan.reports.push_back({channel.line, "channel " + std::to_string(channel.number) + ": " +
                                                channels_it_has(model) + ", left out"});
      plan.outside.push_back(channel);
      continue;
    }
    plan.channels.push_back(planned(channel));
  }
  // Passing one above the highest channel flushes any empty channels left after the last filled
  // one.
  add_empty_before(exchange::kHighestChannel + 1);
  return plan;
}

std::string channels_it_has(const civ::RadioModel& model) {
  return "the " + std::string(model.model_name) + " has channels " +
         std::to_string(model.first_channel) + " to " + std::to_string(model.last_channel);
}

bool holds(const std::optional<civ::MemoryContent>& radio, const PlannedChannel& planned) {
  const std::optional<exchange::Channel>& wanted = planned.wanted;
  // Both empty counts as holding; exactly one empty does not.
  if (!radio || !wanted) return !radio && !wanted;
  // The shift decides only when both sides know it. An empty radio shift or an empty planned shift
  // skips the test.
  if (!radio->shift.empty() && !planned.shift.empty() && radio->shift != planned.shift)
    return false;
  // The frequency must match to the hertz; the mode is compared without regard to case.
  return radio->frequency_hz == wanted->frequency_hz &&
         text::capitals(radio->mode_text) == text::capitals(wanted->mode);
}

bool shift_unconfirmed(const civ::RadioModel& model, const PlannedChannel& planned) {
  // True for a filled channel that sends a shift on a model that cannot report duplex, so its
  // shift can never be read back to confirm it.
  return planned.wanted && !planned.shift.empty() && !model.reports_duplex;
}

std::string refusal(const civ::RadioModel& model, const PlannedChannel& planned,
                    const std::optional<civ::MemoryContent>& radio) {
  std::string name(model.model_name);
  if (!planned.wanted) {
    // Clearing is refused only when the radio holds something and the model has no clear command.
    // Empty to empty needs nothing.
    if (radio && !model.has_memory_clear) return "the " + name + " cannot clear a channel";
    return "";
  }
  // The mode is checked first, so a channel with both a bad mode and a bad frequency reports only
  // the mode.
  if (!civ::encode_mode(planned.wanted->mode, model.fm_is_one_mode_byte))
    return "the " + name + " has no mode '" + planned.wanted->mode + "'";
  if (!civ::covers(model, planned.wanted->frequency_hz)) return "outside the " + name + "'s bands";
  return "";
}

std::string change_line(int number, const std::optional<civ::MemoryContent>& radio,
                        const PlannedChannel& planned) {
  const std::optional<exchange::Channel>& wanted = planned.wanted;
  std::string line = std::to_string(number) + ": ";
  // Shape: "12: FM <MHz> + -> (empty)". The radio side shows its own shift; the file side shows
  // the shift that will be sent.
  line += radio ? with_shift(radio->mode_text + " " + megahertz(radio->frequency_hz), radio->shift)
                : "(empty)";
  line += " -> ";
  line += wanted ? with_shift(wanted->mode + " " + megahertz(wanted->frequency_hz), planned.shift)
                 : "(empty)";
  return line;
}

}  // namespace cli
