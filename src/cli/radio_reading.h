#pragma once
// Reading a span of memory channels into a channel list, channel by channel, with progress; the
// part that read and write (for its backup and its comparison) share.

#include <map>
#include <optional>
#include <string>

#include "cli/channel_span.h"
#include "cli/radio_session.h"
#include "exchange/channel_list.h"

namespace cli {

struct SpanReading {
  // Every channel read, empty ones as nothing.
  std::map<int, std::optional<civ::MemoryContent>> channels;
  bool stopped = false;
  std::optional<std::string> failure;  // one sentence, when a channel could not be read
};

// Reads the channels in order; stops at the first that cannot be read, or at the stop signal.
SpanReading read_channels(RadioSession& session, const std::vector<int>& channels,
                          std::string_view step);

// The filled channels as a channel list (the line of each is its channel number).
exchange::ChannelList as_list(const SpanReading& reading);

}  // namespace cli
