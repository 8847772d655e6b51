/*
 * Holds what the two memory transfers share: the range question, the channel loop with its Escape
 * handling and the progress line. ask_transfer_range draws the title and hint, reads two numbers
 * and lets channel_range judge them. transfer_channels then runs the caller's per-channel step
 * from low to high and tracks the last channel that finished. It stops on Escape, seen between
 * channels or thrown as QueryAbandoned, and builds a note from that channel.
 */
#include "transfer/transfer_range.h"

#include "civ/paced_link/query_abandoned.h"
#include "console/screen_text.h"

namespace transfer {

namespace {

constexpr std::string_view kHint = "[,] = RETURN TO MENU";
// The progress line of the memory transfers.
constexpr int kChannelRow = 4;
constexpr int kChannelColumn = 4;

// The note of a transfer that did channels low to last_done (none when last_done < low).
std::string stop_note(std::string_view what, std::string_view done_word, int low, int last_done) {
  std::string note = std::string(what) + " STOPPED BY ESCAPE: ";
  std::string done(done_word);
  if (last_done < low) return note + "NO CHANNEL WAS " + done;
  if (last_done == low) return note + "CHANNEL " + std::to_string(low) + " WAS " + done;
  return note + "CHANNELS " + std::to_string(low) + " TO " + std::to_string(last_done) + " WERE " +
         done;
}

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
  // channel_range judges the two numbers against the table and the radio's channel count; no range
  // leads back to the menu.
  return channels::channel_range(table, channel_count, low, high);
}

TransferOutcome transfer_channels(console::Console& console, channels::ChannelRange range,
                                  std::string_view what, std::string_view done_word,
                                  const std::function<void(int)>& transfer_channel) {
  // One below low, so a stop before the first channel reads "NO CHANNEL".
  int last_done = range.low - 1;
  try {
    for (int n = range.low; n <= range.high; ++n) {
      // Escape is looked at before each channel, the first one included, but not after the last.
      if (console.take_escape()) return {true, stop_note(what, done_word, range.low, last_done)};
      transfer_channel(n);
      // A channel counts as done only when its step returns. One cut off by QueryAbandoned is not
      // counted, while one the step returns from early, such as a skipped send, is.
      last_done = n;
    }
  } catch (const civ::QueryAbandoned&) {
    return {true, stop_note(what, done_word, range.low, last_done)};
  }
  // A full range gives the empty outcome: not stopped, no note.
  return {};
}

void show_memory_channel(console::Console& console, int channel) {
  console.position(kChannelRow, kChannelColumn);
  // Blanking first clears any longer text left on the row, such as a skipped-channel note.
  console.write_line(console::kBlankRow);
  console.position(kChannelRow, kChannelColumn);
  console.write_line("MEMORY CHANNEL " + std::to_string(channel));
}

}  // namespace transfer
