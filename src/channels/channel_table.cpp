/*
 * Sizes the table for the radio and answers questions about its records.
 */
#include "channels/channel_table.h"

#include <algorithm>

namespace channels {

void fit_channel_count(ChannelTable& table, int channel_count) {
  int last = std::max(kSmallestLastChannel, channel_count);
  // The table only grows: a count of 250 gives 251 records (0 to 250), while a count of 50 leaves
  // 101.
  if (last > table.last_channel()) table.records.resize(static_cast<std::size_t>(last) + 1);
}

int channel_limit(const ChannelTable& table, int channel_count) {
  return std::min(channel_count, table.last_channel());
}

bool has_unsaved_changes(const ChannelTable& table) {
  // Record equality takes in every field, including the read and the duplex mark.
  return table.records != table.records_on_disk;
}

void blank_mode_and_frequency(ChannelRecord& record) {
  record.mode_text = kEmptyMode;
  record.frequency_text = kEmptyFrequency;
  record.read = {};
}

const std::string& kept_frequency(const ChannelRecord& record) {
  // An empty 10 Hz text means no read. After an edit the frequency text no longer matches the
  // shown text, so the edited text wins.
  bool still_read = !record.read.ten_hertz.empty() && record.frequency_text == record.read.shown;
  return still_read ? record.read.ten_hertz : record.frequency_text;
}

}  // namespace channels
