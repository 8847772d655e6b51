/*
 * Reads a range of the radio's memory channels into the table. Each channel is selected, then
 * queried for mode and then frequency through the link. transfer_channels drives the loop and
 * turns Escape into a stop note.
 */
#include "transfer/read_memories.h"

#include "transfer/transfer_range.h"

namespace transfer {

TransferOutcome read_memories(console::Console& console, civ::Link& link,
                              channels::ChannelTable& table, int channel_count) {
  // This screen asks at the top left.
  std::optional<channels::ChannelRange> range =
      ask_transfer_range(console, table, channel_count,
                         {"==  1.  READ DATA FROM RADIO  ==", 3, 1, "MEMORY CHANNEL L TO H (L,H)"});
  // No range, when the answer leads back to the menu, gives an outcome that is not stopped and has
  // no note.
  if (!range) return {};
  return transfer_channels(console, *range, "READ", "READ", [&](int n) {
    show_memory_channel(console, n);
    link.select_memory_channel(n);
    std::string mode_text = link.mode_query().mode_text;
    std::string frequency_text = link.frequency_query();
    // The record is touched only after both queries have answered. A query abandoned by Escape
    // leaves this channel's record as it was.
    channels::ChannelRecord& record = table.at(n);
    record.mode_text = mode_text;
    record.frequency_text = frequency_text;
    // The ten-hertz value is taken from the link right after the frequency query it is stored
    // beside.
    record.read = {frequency_text, link.frequency_to_ten_hertz()};
  });
}

}  // namespace transfer
