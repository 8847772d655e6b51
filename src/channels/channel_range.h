#pragma once
// The range question of the editing and sort screens: a hint at row 15, the prompt for a low and a
// high channel at row 13, and the rules that turn the answer into a range of the table.
//
// Principle of operation: a bare comma (0,0) means "back to the menu"; the high channel is lowered
// to the radio's channel count (and the table's last channel); a range whose high channel is then
// below its low one, or that starts below channel 0, gives no range.

#include <optional>
#include <string_view>

#include "channels/channel_table.h"
#include "console/console.h"

namespace channels {

// The range screens' rows and columns.
inline constexpr int kRangeTitleRow = 12;
inline constexpr int kRangeTitleColumn = 10;
inline constexpr int kRangePromptRow = 13;
inline constexpr int kRangePromptColumn = 12;
inline constexpr int kRangeHintRow = 15;
inline constexpr int kRangeHintColumn = 14;

struct ChannelRange {
  int low = 0;
  int high = 0;
};

// Shows the hint, asks the prompt, and gives the range, or nothing when the answer leads back to
// the menu (the caller then clears the screen).
std::optional<ChannelRange> ask_channel_range(console::Console& console, const ChannelTable& table,
                                              int channel_count, std::string_view hint,
                                              std::string_view prompt);

// The rules alone: a typed low and high channel as a range of the table, or nothing.
std::optional<ChannelRange> channel_range(const ChannelTable& table, int channel_count, int low,
                                          int high);

}  // namespace channels
