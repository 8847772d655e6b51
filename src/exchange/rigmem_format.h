#pragma once
// Hamlib's rigmem CSV as a channel list.
//
// Principle of operation: a header names the columns ("num" first); every field, the last too, is
// followed by the separator; frequencies are in Hz and modes are Hamlib's names.  Columns are read
// by name; a repeater offset, a split, tones, DCS codes and RIT/XIT in use are reported, the other
// columns have no place in the list and nothing in them is lost on these radios.  A row with
// frequency 0 is an empty channel.

#include <string_view>

#include "exchange/channel_list.h"

namespace exchange {

Reading read_rigmem(std::string_view content);
// Columns num, channel_desc, freq, mode, width, rptr_shift; "FMn" is FM with a narrow width.
Writing write_rigmem(const ChannelList& list);

}  // namespace exchange
