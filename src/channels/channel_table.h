#pragma once
// The channel table: what the radio's memory channels hold or should hold, one record a channel.
//
// Principle of operation: records are kept by channel number from 0 up to the table's last
// channel, which is 100 or the radio's channel count when that is larger, so that every channel of
// a large radio has a record.  Every range the user types is held inside the table before a record
// is touched; the record count and the blank-file flag travel with the records.
//
// Errors in this room: no exceptions.  A file that cannot be read or written comes back as a
// result the dialogue shows (failure_report.h); a typed range outside the table gives no range.

#include <string>
#include <string_view>
#include <vector>

namespace channels {

// The texts of an empty channel.
inline constexpr std::string_view kEmptyMode = "---";
inline constexpr std::string_view kEmptyFrequency = "----------";
// The frequency text of a channel the radio reported empty.
inline constexpr std::string_view kUnreadFrequency = "---------";
// The table never holds fewer channels than 0 to this one.
inline constexpr int kSmallestLastChannel = 100;

// What a read from the radio stored as a channel's frequency: the text the screens show, with the
// radio's four decimals ("144.3209"), and the same frequency to 10 Hz, rounded to the nearest,
// as a data file holds it ("144.32096").
struct ReadFrequency {
  std::string shown;
  std::string ten_hertz;
  bool operator==(const ReadFrequency&) const = default;
};

struct ChannelRecord {
  std::string mode_text;       // "FM", "USB", "FMn" ...; "---" when empty
  std::string frequency_text;  // MHz as text, "146.52000"; "----------" when empty
  std::string comment;
  std::string duplex_mark;  // "+", "-", "S" or empty; set only by the load, from the comment
  ReadFrequency read = {};  // the last read's frequency; empty when none
  bool operator==(const ChannelRecord&) const = default;
};

struct ChannelTable {
  // Channel n is records[n]; all fields empty at program start.
  std::vector<ChannelRecord> records = std::vector<ChannelRecord>(kSmallestLastChannel + 1);
  // Lines read up to and including the last one with a frequency above 0.
  int record_count = 0;
  // The blank-file flag ("Y" when true): no channel with a mode loaded or saved since the load
  // began.
  bool blank_file = true;
  // The loaded data file's lines, and how many channels the load filled from them: a save writes
  // the lines past the channels it writes back as they were loaded, so no save shortens a file.
  std::vector<std::string> loaded_lines;
  int loaded_channels = 0;
  // The records as the last load or save left them: what the data file holds of the table.
  std::vector<ChannelRecord> records_on_disk = records;

  int last_channel() const { return static_cast<int>(records.size()) - 1; }
  ChannelRecord& at(int channel) { return records.at(static_cast<std::size_t>(channel)); }
  const ChannelRecord& at(int channel) const {
    return records.at(static_cast<std::size_t>(channel));
  }
};

// Grows the table so that channels up to the larger of 100 and the channel count have records.
void fit_channel_count(ChannelTable& table, int channel_count);
// The highest channel a walk over the radio's channels may reach: the channel count, kept inside
// the table.
int channel_limit(const ChannelTable& table, int channel_count);
// True when the table was edited, sorted or read from the radio since the last load or save:
// quitting or loading another file would lose what it holds.
bool has_unsaved_changes(const ChannelTable& table);
// Sets mode and frequency to the empty-channel texts; comment and duplex mark stay.
void blank_mode_and_frequency(ChannelRecord& record);
// The frequency text the save and the send take: the read's 10 Hz text while the record's
// frequency is still the one that read stored (an edit, a move or a load replaces it), otherwise
// the frequency text itself.
const std::string& kept_frequency(const ChannelRecord& record);

}  // namespace channels
