#pragma once
// The channel list that every format is read into and written from: channel number, mode text,
// frequency in whole Hz and comment, each channel with the source line it came from.
//
// Principle of operation: readers turn a file's bytes into a list and reports of what the list
// cannot hold; writers turn a list into bytes and reports of what the target format cannot hold.
// Frequencies travel in whole Hz, so a CSV file keeps 1 Hz and only a data file rounds (to 10 Hz,
// reported).  Text travels as UTF-8.  Every report names the source line, so a user can find the
// row; further checks (a radio's channels and coverage) can be added as one more pass over the
// list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// Channel numbers a list can hold.
inline constexpr int kLowestChannel = 0;
inline constexpr int kHighestChannel = 999;

struct Channel {
  int number = 0;
  std::string mode;               // the program's mode text: "FM", "FMn", "USB", "SSB" ...
  std::int64_t frequency_hz = 0;  // above 0
  std::string comment;            // UTF-8, with the duplex mark in front as the data file has it
  int line = 0;                   // where the channel stands in its source file
};

// One thing the source or the target cannot hold, on one source line.
struct Report {
  int line = 0;
  std::string text;  // "Tone: tone 88.5 Hz is lost"
};

struct ChannelList {
  std::vector<Channel> channels;  // by rising channel number, each number once
  // Channels the list records as empty (a backup's empty channels), by rising number: a write
  // clears them.
  std::vector<int> empty_channels;
};

// What a reader gave: the list, reports, and a failure that stops everything (not a list at all).
struct Reading {
  ChannelList list;
  std::vector<Report> reports;
  std::optional<std::string> failure;
};

// What a writer gave: the file's bytes and reports of what the target could not hold.
struct Writing {
  std::string content;
  std::vector<Report> reports;
};

// Adds a channel read from the source: a number outside 0-999 or one already taken is reported and
// the row left out.  Keeps the list in channel order.
void add_channel(Reading& reading, Channel channel);

// Records a channel the source gives as empty (kEmptyChannelMark): a number outside 0-999 or one
// already taken is reported and left out.  Keeps the empty channels in order.
void add_empty_channel(Reading& reading, long number, int line);

// The duplex mark at the front of a comment ("+", "-" or "S"), as the data file's load finds it:
// the first character, when the comment is that character alone or it is followed by a blank.
std::string duplex_mark(std::string_view comment);
// The comment (dat) or name (CHIRP) of a row that records an empty channel: a backup's empty
// channels, which writing the backup back clears.
inline constexpr std::string_view kEmptyChannelMark = "(empty channel)";
// The mark of a shift that a radio could not report: a write leaves such a channel's shift as the
// radio has it.
inline constexpr std::string_view kUnknownShift = "?";
// The repeater shift a channel gives: "+", "-", kUnknownShift, or "S" (simplex: a comment without
// a shift mark, or "S").
std::string channel_shift(const Channel& channel);
// The comment without its duplex mark and the blanks after it.
std::string without_duplex_mark(std::string_view comment);
// Two parts of a comment (a duplex mark and a text, a name and a note) joined by a blank: "- RPT";
// either alone when the other is empty.
std::string joined_comment(const std::string& mark, const std::string& text);

// A comment as the CSV formats hold it: a repeater shift ("+" or "-") in a column of its own and
// the rest as the name; a simplex mark "S" stays in the name, so that it comes back.
struct ShiftAndName {
  std::string shift;  // "+", "-" or empty
  std::string name;
};
ShiftAndName shift_and_name(std::string_view comment);

// False, with a report, for a channel a CSV writer leaves out: one without a frequency.
bool has_frequency(const Channel& channel, std::vector<Report>& reports);

// A frequency in MHz, as a CSV file or a user writes it: "146.52", "146", ".5", "146.520000"; at
// most six decimals (1 Hz) but for zeros after them.  Nothing when the text is no such number.
std::optional<std::int64_t> parse_mhz(std::string_view text);
// True for a number in MHz that parse_mhz refuses only for its digits finer than 1 Hz
// ("146.520000001").
bool more_precise_than_hz(std::string_view text);
// "'146.520000001' is more precise than 1 Hz" for such a number, else "'TEXT' is " + otherwise.
std::string frequency_refusal(std::string_view text, std::string_view otherwise);
// "146.520000": MHz with six decimals.
std::string mhz_text(std::int64_t hz);
// The data file's frequency text: at least three digits before the point, five decimals
// ("146.52000", "014.20000"); the frequency is rounded to 10 Hz.
std::string data_file_frequency_text(std::int64_t hz);
// The frequency rounded to the data file's 10 Hz steps, halves up.
std::int64_t rounded_to_data_file_step(std::int64_t hz);

}  // namespace exchange
