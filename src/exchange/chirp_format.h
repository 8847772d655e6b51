#pragma once
// CHIRP's generic CSV as a channel list.
//
// Principle of operation: rows are read by header name, so any subset and order of CHIRP's columns
// serves (the 21-column header of current CHIRP, the older 17- and 18-column ones).  Location,
// Frequency, Mode, Name, Comment and the duplex direction have a place in the list; an offset, a
// tone, a DTCS code in use and a duplex the list cannot hold are reported, CHIRP's defaults
// (88.5, 023, NN, TStep, Skip, Power) are no loss.  Written files carry the 21-column header,
// CR LF line ends and a value in every numeric column, since CHIRP refuses rows without them.

#include <string_view>

#include "exchange/channel_list.h"

namespace exchange {

Reading read_chirp(std::string_view content);
// Empty channels are left out, save those the list records as empty (a backup's): a row with the
// Name kEmptyChannelMark and no Frequency.  The comment without its duplex mark is the Name, a
// "+" or "-" mark the Duplex with the band's usual Offset (reported as assumed; unknown where no
// offset is usual); "SSB" and other modes CHIRP lacks are reported.
Writing write_chirp(const ChannelList& list);

}  // namespace exchange
