/*
 * Sorts a range of channels in place by frequency text after asking for the range. sort_gaps gives
 * the decreasing gaps, and each gap runs an insertion pass in which exchange swaps whole channel
 * contents.
 */
#include "channels/channel_sort.h"

#include <utility>

#include "channels/channel_range.h"
#include "console/screen_text.h"
#include "text/text.h"

namespace channels {

namespace {

// Exchanges what moves in a sort: mode, frequency and comment, not the duplex mark.
void exchange(ChannelRecord& a, ChannelRecord& b) {
  std::swap(a.mode_text, b.mode_text);
  std::swap(a.frequency_text, b.frequency_text);
  // The read moves with the frequency text, so kept_frequency still pairs the 10 Hz text with the
  // frequency it belongs to.
  std::swap(a.read, b.read);
  std::swap(a.comment, b.comment);
}

}  // namespace

void data_sort(console::Console& console, ChannelTable& table, int channel_count) {
  console.clear_screen_guarded();
  console::show_at(console, kRangeTitleRow, kRangeTitleColumn,
                   "========  6. DATA SORT  ===========");
  std::optional<ChannelRange> range = ask_channel_range(
      console, table, channel_count, "[,] = RETURN TO MENU", "MEMORY CHANNEL L TO H (L,H) ");
  // With no range nothing is sorted, but the screen is cleared either way.
  if (range) sort_by_frequency(table, range->low, range->high);
  console.clear_screen();
}

std::vector<int> sort_gaps(int n) {
  int gap = 1;
  while (gap <= n) gap *= 2;
  std::vector<int> gaps;
  // For n = 0 or 1 the doubling stops at 1 or 2, and (gap - 1) / 2 is already 0, so no gaps and no
  // passes.
  for (gap = (gap - 1) / 2; gap > 0; gap = (gap - 1) / 2) gaps.push_back(gap);
  return gaps;
}

void sort_by_frequency(ChannelTable& table, int low, int high) {
  int n = high - low + 1;
  // Position i (1 to n) of the range is channel low - 1 + i.
  auto at = [&](int position) -> ChannelRecord& { return table.at(low - 1 + position); };
  for (int gap : sort_gaps(n)) {
    for (int j = 1; j <= n - gap; ++j) {
      // Walks back by gap from position j and stops at the first pair already in order.
      for (int i = j; i > 0; i -= gap) {
        ChannelRecord& lower = at(i);
        ChannelRecord& upper = at(i + gap);
        // Equal texts count as in order, so they are never exchanged.
        if (text::compare_texts(upper.frequency_text, lower.frequency_text) >= 0) break;
        exchange(lower, upper);
      }
    }
  }
}

}  // namespace channels
