#include "transfer/transfer_range.h"

#include "console/screen_text.h"

namespace transfer {

namespace {

constexpr std::string_view kHint = "[,] = RETURN TO MENU";

}  // namespace

std::optional<channels::ChannelRange> ask_transfer_range(console::Console& console,
                                                         const channels::ChannelTable& table,
                                                         int channel_count,
                                                         const RangeQuestion& question) {
  console.clear_screen_guarded();
  console::show_at(console, channels::kRangeTitleRow, channels::kRangeTitleColumn, question.title);
  console::show_at(console, channels::kRangeHintRow, channels::kRangeHintColumn, kHint);
  console.erase_row(question.prompt_row);
  console.position(question.prompt_row, question.prompt_column);
  auto [low, high] = console.input_two_numbers(question.prompt);
  console.clear_screen();
  return channels::channel_range(table, channel_count, low, high);
}

}  // namespace transfer
