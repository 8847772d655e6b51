#include "cli/write_plan.h"

#include "cli/radio_session.h"
#include "text/text.h"

namespace cli {

std::vector<int> WritePlan::numbers() const {
  std::vector<int> numbers;
  for (const PlannedChannel& channel : channels) numbers.push_back(channel.number);
  return numbers;
}

WritePlan plan_write(const exchange::ChannelList& file, const civ::RadioModel& model,
                     const std::optional<ChannelSpan>& span) {
  WritePlan plan;
  if (span) {
    auto next = file.channels.begin();
    for (int number = span->first; number <= span->last; ++number) {
      while (next != file.channels.end() && next->number < number) ++next;
      PlannedChannel planned{number, std::nullopt};
      if (next != file.channels.end() && next->number == number) planned.wanted = *next;
      plan.channels.push_back(std::move(planned));
    }
    return plan;
  }
  for (const exchange::Channel& channel : file.channels) {
    if (channel.number < model.first_channel || channel.number > model.last_channel) {
      plan.left_out.push_back(
          {channel.line, "channel " + std::to_string(channel.number) + ": the " +
                             std::string(model.model_name) + " has channels " +
                             std::to_string(model.first_channel) + " to " +
                             std::to_string(model.last_channel) + ", left out"});
      continue;
    }
    plan.channels.push_back({channel.number, channel});
  }
  return plan;
}

bool holds(const std::optional<civ::MemoryContent>& radio,
           const std::optional<exchange::Channel>& wanted) {
  if (!radio || !wanted) return !radio && !wanted;
  return radio->frequency_hz == wanted->frequency_hz &&
         text::capitals(radio->mode_text) == text::capitals(wanted->mode);
}

std::string change_line(int number, const std::optional<civ::MemoryContent>& radio,
                        const std::optional<exchange::Channel>& wanted) {
  std::string line = std::to_string(number) + ": ";
  line += radio ? radio->mode_text + " " + megahertz(radio->frequency_hz) : "(empty)";
  line += " -> ";
  line += wanted ? wanted->mode + " " + megahertz(wanted->frequency_hz) : "(empty)";
  return line;
}

}  // namespace cli
