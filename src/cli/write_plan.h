#pragma once
// Which channels a write touches and what each should hold, worked out from the file and the
// options before the radio is asked anything.
//
// Principle of operation: without a span the channels written are the filled channels of the file
// that the radio has (the others are reported and left out); with a span every channel in it is
// written, and those the file leaves empty are cleared.  A channel is rewritten only when the
// radio reports another mode or frequency (comments and duplex marks cannot be read back), or
// always with --all.

#include <optional>
#include <string>
#include <vector>

#include "civ/acknowledged_exchange/memory_channels.h"
#include "civ/radio_models.h"
#include "cli/channel_span.h"
#include "exchange/channel_list.h"

namespace cli {

struct PlannedChannel {
  int number = 0;
  std::optional<exchange::Channel> wanted;  // nothing: the channel is to be cleared
};

struct WritePlan {
  std::vector<PlannedChannel> channels;
  std::vector<exchange::Report> left_out;  // channels of the file the radio does not have
  std::vector<int> numbers() const;
};

WritePlan plan_write(const exchange::ChannelList& file, const civ::RadioModel& model,
                     const std::optional<ChannelSpan>& span);

// The radio's content as the file's channel would have it: mode (in any case) and frequency
// to the hertz; an empty channel matches only nothing.
bool holds(const std::optional<civ::MemoryContent>& radio,
           const std::optional<exchange::Channel>& wanted);

// "17: FM 145.500000 MHz -> FM 145.525000 MHz" ("(empty)" for an empty side).
std::string change_line(int number, const std::optional<civ::MemoryContent>& radio,
                        const std::optional<exchange::Channel>& wanted);

}  // namespace cli
