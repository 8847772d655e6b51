/*
 * Sends records of the table to a range of the radio's memory channels through transfer_channels.
 * Each channel is shown, checked, selected and then cleared or written. Records whose frequency
 * the link could not send as a plain number are collected and listed once the range is done.
 */
#include "transfer/send_memories.h"

#include <string>
#include <vector>

#include "civ/frequency_codec.h"
#include "transfer/transfer_range.h"

namespace transfer {

namespace {

// Where the progress shows the channel and where the skipped channels are listed.
constexpr int kChannelRow = 4;
constexpr int kChannelColumn = 4;
constexpr int kSkippedRow = 6;

// substr copes with a text shorter than three characters; it is then compared whole.
bool is_dashed(const std::string& frequency_text) {
  return frequency_text.substr(0, 3) == "---";
}

// The progress row is blanked and overwritten, so the skip note takes the place of "MEMORY CHANNEL
// n".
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
  // The skipped channels are listed on row 6, and the screen waits for a key before the send
  // returns.
  console.write_line("NOT SENT, THE FREQUENCY IS NOT A PLAIN NUMBER: CHANNEL" + channels);
  console.write_line("HIT A KEY");
  console.wait_key();
}

}  // namespace

TransferOutcome send_memories(console::Console& console, civ::Link& link,
                              const channels::ChannelTable& table, int channel_count) {
  std::optional<channels::ChannelRange> range =
      ask_transfer_range(console, table, channel_count,
                         {"====  7.  SEND DATA TO RADIO  ======", channels::kRangePromptRow,
                          channels::kRangePromptColumn, "MEMORY CHANNEL L TO H (L,H) "});
  if (!range) return {};

  std::vector<int> skipped;
  int record_number = 0;
  TransferOutcome outcome = transfer_channels(console, *range, "SEND", "SENT", [&](int n) {
    // Memory mode is sent at the first channel, before any skip check, so it goes out even when
    // record 1 is skipped.
    if (n == range->low) link.memory_mode();
    // The record count runs apart from n and rises for skipped channels too. With range 5 to 7,
    // channels 5, 6, 7 take records 1, 2, 3.
    const channels::ChannelRecord& record = table.at(++record_number);
    link.take_channel_texts(record.mode_text, record.frequency_text);
    console.erase_row(3);
    console.position(3, 1);
    console.write_line(record.mode_text + ", " + record.frequency_text + " " + record.comment);
    // A record with no mode is cleared whatever its frequency, so the number check below is not
    // applied to it.
    bool empty = record.mode_text == channels::kEmptyMode || record.mode_text.empty();
    if (!empty && !is_dashed(record.frequency_text) &&
        !civ::is_plain_positive_decimal(record.frequency_text)) {
      show_skipped(console, n);
      skipped.push_back(n);
      // Returning before the select means a skipped channel sends no frame at all.
      return;
    }
    show_memory_channel(console, n);
    link.select_memory_channel(n);
    if (empty) {
      link.memory_clear();
      return;
    }
    link.set_mode(record.mode_text);
    // A dashed frequency still gets mode, duplex and the write; only the frequency frame is left
    // out.
    if (!is_dashed(record.frequency_text)) link.set_frequency(channels::kept_frequency(record));
    link.duplex(record.duplex_mark);
    link.memory_write();
  });
  // Escape asked for the menu at once: the skipped channels are not waited over then.
  if (!outcome.stopped && !skipped.empty()) list_skipped(console, skipped);
  return outcome;
}

}  // namespace transfer
