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

// A channel the radio holds as a channel of a list: its shift as the comment's mark ("+", "-",
// none for simplex), or "?" on a model with a shift it cannot report.
exchange::Channel radio_channel(int number, const civ::MemoryContent& content,
                                const civ::RadioModel& model);

// The filled channels as a channel list (the line of each is its channel number); a backup also
// records the empty ones.
exchange::ChannelList as_list(const SpanReading& reading, const civ::RadioModel& model,
                              bool record_empty = false);

// True when channels read from this model carry the unknown shift "?".
bool shift_unknown(const civ::RadioModel& model);

}  // namespace cli
