#pragma once
// The channels a --channels option names: "A-B" or one channel "N", inside what the radio has.

#include <optional>
#include <string>

#include "civ/radio_models.h"

namespace cli {

struct ChannelSpan {
  int first = 0;
  int last = 0;
  int count() const { return last - first + 1; }
  bool holds(int channel) const { return channel >= first && channel <= last; }
};

// All the model's channels.
ChannelSpan every_channel(const civ::RadioModel& model);
// The span the text names; nothing, with a one-line reason, when it is no span or reaches past
// the model's channels.
std::optional<ChannelSpan> parse_channel_span(const std::string& text, const civ::RadioModel& model,
                                              std::string& error);

}  // namespace cli
