#pragma once
// The data file format: one text line per channel, mode text, ",", frequency text, a blank,
// comment.
//
// Principle of operation: these are pure functions, text in and records out, so that the reader can
// be tested and fuzzed without a disk.  The reader splits the content into lines (CR LF, LF or a
// lone CR; a last line without an end; nothing after a DOS end-of-file byte) and applies the line
// grammar to each channel in turn; the grammar also takes lines the program never writes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_table.h"

namespace channels {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kCarriageReturn = '\x0D';
inline constexpr char kLineFeed = '\x0A';
inline constexpr char kDosEndOfFile = '\x1A';

// Hands each line of a data file's content to visit, without its end, one after another.
void for_each_data_file_line(std::string_view content,
                             const std::function<void(std::string_view)>& visit);
// The lines of a data file's content, without their ends.
std::vector<std::string> data_file_lines(std::string_view content);

// What one line did besides filling its channel.
struct LineEffect {
  bool counted = false;        // not empty: the line adds 1 to the line counter
  bool has_mode = false;       // the text before the comma is not exactly "---"
  bool has_frequency = false;  // the frequency text reads as a number above 0
};
// Applies the line grammar to a record that holds the empty-channel values.
LineEffect read_channel_line(std::string_view line, ChannelRecord& record);

struct ParsedDataFile {
  // One record for each channel from 1 to the channel count: channels[n - 1] is channel n.
  std::vector<ChannelRecord> channels;
  int record_count = 0;
  bool blank_file = true;
  int surplus_lines = 0;  // lines past the channel count, not loaded
  // Lines that are no channel line (no comma: binary junk, some other text file), or surplus
  // lines with a mode: the file holds more than the table shows, so it is never a blank file.
  bool holds_other_text = false;
};
// Reads a whole data file for a radio with this many channels.
ParsedDataFile parse_data_file(std::string_view content, int channel_count);

// True when every byte of the content is what the program writes for blank channels: lines of
// "---," and the empty frequency ("----------", or "---------" as read from an empty channel),
// with or without the blank a save adds, each ended by CR LF.  Anything else (a frequency, a
// comment, a DOS end-of-file byte and what follows it) is the user's.
bool holds_only_blank_channels(std::string_view content);

// The line the save writes for a channel, without its end: "FM,146.52000 + 2M REPEATER".  A
// channel read from the radio keeps its frequency to 10 Hz (kept_frequency).
std::string data_file_line(const ChannelRecord& record);
// The content of a blank data file: "---,----------" once for each channel.
std::string blank_data_file(int channel_count);
// The backup's name: the part before the first "." (or the whole name) and ".BAK".
std::string backup_name(std::string_view name);

}  // namespace channels
