#include "transfer/send_memories.h"

#include "channels/channel_range.h"

namespace transfer {

void send_memories(console::Console& console, civ::Link& link, const channels::ChannelTable& table,
                   int channel_count) {
  console.clear_screen_guarded();
  channels::show_at(console, 12, 10, "====  7.  SEND DATA TO RADIO  ======");
  channels::show_at(console, 15, 14, "[,] = RETURN TO MENU");
  console.erase_row(13);
  console.position(13, 12);
  auto [low, high] = console.input_two_numbers("MEMORY CHANNEL L TO H (L,H) ");
  std::optional<channels::ChannelRange> range =
      channels::channel_range(table, channel_count, low, high);
  console.clear_screen();
  if (!range) return;

  link.memory_mode();
  int record_number = 0;
  for (int n = range->low; n <= range->high; ++n) {
    const channels::ChannelRecord& record = table.at(++record_number);
    link.current.mode_text = record.mode_text;
    link.current.frequency_text = record.frequency_text;
    console.erase_row(3);
    console.position(3, 1);
    console.write_line(record.mode_text + ", " + record.frequency_text + " " + record.comment);
    link.select_memory_channel(n);
    if (record.mode_text == channels::kEmptyMode || record.mode_text.empty()) {
      link.memory_clear();
      continue;
    }
    link.set_mode();
    if (record.frequency_text.substr(0, 3) != "---") link.set_frequency();
    link.duplex(record.duplex_mark);
    link.memory_write();
  }
}

}  // namespace transfer
