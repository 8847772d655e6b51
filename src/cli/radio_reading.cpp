/*
 * Reads channels one by one through the session's memory channels into a map, and turns that map
 * into a channel list. read_channels updates the progress line before each read. It ends early on
 * the stop signal or on the first failure, and keeps whatever was read up to then. as_list and
 * radio_channel use the model's duplex flags to mark shifts as known or "?".
 */
#include "cli/radio_reading.h"

namespace cli {

SpanReading read_channels(RadioSession& session, const std::vector<int>& channels,
                          std::string_view step) {
  SpanReading reading;
  int done = 0;
  for (int channel : channels) {
    // The count is 1-based and shown before the read, so with channels {5,6,7} the line runs "step
    // 1 of 3" to "step 3 of 3".
    session.progress().show(step, ++done, static_cast<int>(channels.size()));
    civ::MemoryResult result = session.memories().read(channel);
    // A stop returns without a failure sentence; the channels read before it are kept in the map.
    if (result.outcome.kind == civ::StepOutcome::Kind::kStopped) {
      reading.stopped = true;
      return reading;
    }
    if (!result.done()) {
      reading.failure = session.trouble(result, channel);
      return reading;
    }
    // The content is stored even when empty (nothing), so an empty channel still has its key in
    // the map.
    reading.channels[channel] = result.content;
  }
  return reading;
}

bool shift_unknown(const civ::RadioModel& model) {
  return model.has_duplex && !model.reports_duplex;
}

exchange::Channel radio_channel(int number, const civ::MemoryContent& content,
                                const civ::RadioModel& model) {
  exchange::Channel channel;
  channel.number = number;
  channel.mode = content.mode_text;
  channel.frequency_hz = content.frequency_hz;
  channel.line = number;
  if (content.shift == "+" || content.shift == "-") channel.comment = content.shift;
  // This overrides any "+" or "-" set just above: on a model with duplex that cannot report it,
  // every channel carries the unknown mark, simplex ones too.
  if (shift_unknown(model)) channel.comment = std::string(exchange::kUnknownShift);
  return channel;
}

exchange::ChannelList as_list(const SpanReading& reading, const civ::RadioModel& model,
                              bool record_empty) {
  exchange::ChannelList list;
  // std::map iterates in ascending channel number, so the list comes out in channel order whatever
  // order was read.
  for (const auto& [number, content] : reading.channels) {
    if (content) {
      list.channels.push_back(radio_channel(number, *content, model));
    } else if (record_empty) {
      list.empty_channels.push_back(number);
    }
  }
  return list;
}

}  // namespace cli
