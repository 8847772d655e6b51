#pragma once
// Reading and writing a channel list in any of the formats.

#include <string_view>

#include "exchange/channel_list.h"
#include "exchange/format.h"

namespace exchange {

Reading read_channels(Format format, std::string_view content);
Writing write_channels(Format format, const ChannelList& list);

}  // namespace exchange
