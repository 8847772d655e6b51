#include "cli/radio_reading.h"

namespace cli {

SpanReading read_channels(RadioSession& session, const std::vector<int>& channels,
                          std::string_view step) {
  SpanReading reading;
  int done = 0;
  for (int channel : channels) {
    session.progress().show(step, ++done, static_cast<int>(channels.size()));
    civ::MemoryResult result = session.memories().read(channel);
    if (result.outcome.kind == civ::StepOutcome::Kind::kStopped) {
      reading.stopped = true;
      return reading;
    }
    if (!result.done()) {
      reading.failure = session.trouble(result, channel);
      return reading;
    }
    reading.channels[channel] = result.content;
  }
  return reading;
}

exchange::ChannelList as_list(const SpanReading& reading) {
  exchange::ChannelList list;
  for (const auto& [number, content] : reading.channels) {
    if (!content) continue;
    exchange::Channel channel;
    channel.number = number;
    channel.mode = content->mode_text;
    channel.frequency_hz = content->frequency_hz;
    channel.line = number;
    list.channels.push_back(std::move(channel));
  }
  return list;
}

}  // namespace cli
