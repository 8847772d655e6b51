#include "transfer/send_memories.h"

#include <string>
#include <vector>

#include "channels/channel_range.h"
#include "civ/frequency_codec.h"

namespace transfer {

namespace {

// Where the progress shows the channel and where the skipped channels are listed.
constexpr int kChannelRow = 4;
constexpr int kChannelColumn = 4;
constexpr int kSkippedRow = 6;

bool is_dashed(const std::string& frequency_text) {
  return frequency_text.substr(0, 3) == "---";
}

void show_skipped(console::Console& console, int channel) {
  console.position(kChannelRow, kChannelColumn);
  console.write_line(console::kBlankRow);
  console.position(kChannelRow, kChannelColumn);
  console.write_line("MEMORY CHANNEL " + std::to_string(channel) +
                     " SKIPPED: ITS FREQUENCY IS NOT A NUMBER");
}

void list_skipped(console::Console& console, const std::vector<int>& skipped) {
  std::string channels;
  for (int n : skipped) channels += " " + std::to_string(n);
  console.position(kSkippedRow, 1);
  console.write_line("NOT SENT, THE FREQUENCY IS NOT A PLAIN NUMBER: CHANNEL" + channels);
  console.write_line("HIT A KEY");
  console.wait_key();
}

}  // namespace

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
  std::vector<int> skipped;
  int record_number = 0;
  for (int n = range->low; n <= range->high; ++n) {
    const channels::ChannelRecord& record = table.at(++record_number);
    link.current.mode_text = record.mode_text;
    link.current.frequency_text = record.frequency_text;
    console.erase_row(3);
    console.position(3, 1);
    console.write_line(record.mode_text + ", " + record.frequency_text + " " + record.comment);
    bool empty = record.mode_text == channels::kEmptyMode || record.mode_text.empty();
    if (!empty && !is_dashed(record.frequency_text) &&
        !civ::is_plain_positive_decimal(record.frequency_text)) {
      show_skipped(console, n);
      skipped.push_back(n);
      continue;
    }
    link.select_memory_channel(n);
    if (empty) {
      link.memory_clear();
      continue;
    }
    link.set_mode();
    if (!is_dashed(record.frequency_text)) link.set_frequency();
    link.duplex(record.duplex_mark);
    link.memory_write();
  }
  if (!skipped.empty()) list_skipped(console, skipped);
}

}  // namespace transfer
