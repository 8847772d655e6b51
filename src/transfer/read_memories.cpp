#include "transfer/read_memories.h"

#include "channels/channel_range.h"

namespace transfer {

void read_memories(console::Console& console, civ::Link& link, channels::ChannelTable& table,
                   int channel_count) {
  console.clear_screen_guarded();
  channels::show_at(console, 12, 10, "==  1.  READ DATA FROM RADIO  ==");
  channels::show_at(console, 15, 14, "[,] = RETURN TO MENU");
  console.erase_row(3);
  console.position(3, 1);
  auto [low, high] = console.input_two_numbers("MEMORY CHANNEL L TO H (L,H)");
  console.clear_screen();
  std::optional<channels::ChannelRange> range =
      channels::channel_range(table, channel_count, low, high);
  if (!range) return;
  for (int n = range->low; n <= range->high; ++n) {
    link.select_memory_channel(n);
    std::string mode_text = link.mode_query().mode_text;
    std::string frequency_text = link.frequency_query();
    channels::ChannelRecord& record = table.at(n);
    record.mode_text = mode_text;
    record.frequency_text = frequency_text;
  }
}

}  // namespace transfer
