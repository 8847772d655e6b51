#pragma once
// Sending memories to the radio (main-menu item 7): records of the channel table into a range of
// the radio's memory channels.
//
// Principle of operation: the radio is put into memory mode once; then radio channel L receives
// record 1, channel L+1 record 2 and so on.  Each channel is selected, then either cleared (a
// record without mode) or given mode, frequency (unless dashed) and duplex and written.  A record
// whose frequency is neither dashed nor a plain positive decimal is skipped whole (no select, no
// write), so the radio never stores an arbitrary value; the skipped channels are listed at the
// end.  No frame is acknowledged; the pacing delay before each frame is the only flow control.
// Escape between two channels ends the send (transfer_channels).

#include "channels/channel_table.h"
#include "civ/paced_link/link.h"
#include "console/console.h"
#include "transfer/transfer_range.h"

namespace transfer {

TransferOutcome send_memories(console::Console& console, civ::Link& link,
                              const channels::ChannelTable& table, int channel_count);

}  // namespace transfer
