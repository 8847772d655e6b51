#pragma once
// Which channels a write touches and what each should hold, worked out from the file and the
// options before the radio is asked anything; and the checks a dry run shows.
//
// Principle of operation: without a span the channels written are the filled channels of the file
// that the radio has (the others are reported and left out) and the channels the file records as
// empty (a backup's), which are cleared; with a span every channel in it is written, and those the
// file leaves empty are cleared.  On a model with a shift every channel gets its shift explicitly
// (simplex when the file gives none), except where the file marks it unknown ("?").  A channel is
// rewritten when the radio reports another mode, frequency or shift, always when the radio
// cannot report the shift being sent (else it could keep an old one), and always with --all.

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
  // The shift sent with it: "+", "-" or "S"; empty to send none (the model has no shift, or the
  // file does not know it).
  std::string shift;
};

struct WritePlan {
  std::vector<PlannedChannel> channels;
  std::vector<exchange::Report> reports;   // what of the file the radio cannot hold
  std::vector<exchange::Channel> outside;  // the file's channels the radio does not have
  std::vector<int> numbers() const;
};

WritePlan plan_write(const exchange::ChannelList& file, const civ::RadioModel& model,
                     const std::optional<ChannelSpan>& span);

// "the IC-275 has channels 1 to 99": why a channel of the file is left out.
std::string channels_it_has(const civ::RadioModel& model);

// The radio's content as the planned channel would have it: mode (in any case), frequency to the
// hertz, and the shift where the radio reports it; an empty channel matches only nothing.
bool holds(const std::optional<civ::MemoryContent>& radio, const PlannedChannel& planned);

// True when the write sends a shift that the radio cannot report back.
bool shift_unconfirmed(const civ::RadioModel& model, const PlannedChannel& planned);

// Why the radio would refuse or skip the channel (a frequency outside its bands, a mode without a
// code, a clear it cannot do); empty when nothing stands in the way.
std::string refusal(const civ::RadioModel& model, const PlannedChannel& planned,
                    const std::optional<civ::MemoryContent>& radio);

// "17: FM 145.500000 MHz -> FM 145.525000 MHz" ("(empty)" for an empty side; a shift "+" or "-"
// after the frequency where it is known).
std::string change_line(int number, const std::optional<civ::MemoryContent>& radio,
                        const PlannedChannel& planned);

}  // namespace cli
