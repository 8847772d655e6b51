/*
 * Turns a typed low and high channel into a range of the table, after placing the hint and the
 * prompt at their rows.
 */
#include "channels/channel_range.h"

#include "console/screen_text.h"

namespace channels {

std::optional<ChannelRange> ask_channel_range(console::Console& console, const ChannelTable& table,
                                              int channel_count, std::string_view hint,
                                              std::string_view prompt) {
  console::show_at(console, kRangeHintRow, kRangeHintColumn, hint);
  console.erase_row(kRangePromptRow);
  console.position(kRangePromptRow, kRangePromptColumn);
  auto [low, high] = console.input_two_numbers(prompt);
  return channel_range(table, channel_count, low, high);
}

std::optional<ChannelRange> channel_range(const ChannelTable& table, int channel_count, int low,
                                          int high) {
  // The back-to-menu answer is caught before the high channel is lowered, so only a typed 0,0
  // leads back.
  if (low == 0 && high == 0) return std::nullopt;
  int limit = channel_limit(table, channel_count);
  // With a limit of 100, "5,150" gives 5 to 100, and "120,130" gives 100 below 120 and so no
  // range.
  if (high > limit) high = limit;
  if (high < low || low < 0) return std::nullopt;
  return ChannelRange{low, high};
}

}  // namespace channels
