/*
 * Turns data file text into channel records and records back into text. for_each_data_file_line
 * cuts the content at the DOS end-of-file byte and splits it into lines. read_channel_line fills
 * one record from one line. parse_data_file fills the channels from the first channel-count lines,
 * counts the remaining lines and flags text that is not a channel line. On the writing side,
 * data_file_line, blank_data_file and backup_name build what the save writes, and
 * holds_only_blank_channels recognises a file of nothing but blank lines.
 */
#include "channels/data_file_format.h"

#include <algorithm>
#include <limits>

#include "text/numbers.h"
#include "text/text.h"

namespace channels {

namespace {

// A line without a blank after the comma carries its frequency only when it is this long.
constexpr std::size_t kShortestBareLine = 5;
constexpr std::size_t kLongestBareLine = 13;

bool is_duplex_mark(char c) {
  return c == '+' || c == '-' || c == 'S';
}

ChannelRecord blank_record() {
  ChannelRecord record;
  blank_mode_and_frequency(record);
  return record;
}

}  // namespace

void for_each_data_file_line(std::string_view content,
                             const std::function<void(std::string_view)>& visit) {
  // Without an end-of-file byte, find gives npos and the whole content is kept.
  content = content.substr(0, content.find(kDosEndOfFile));
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      visit(content.substr(start));
      break;
    }
    visit(content.substr(start, end - start));
    // A carriage return takes the line feed that follows it.
    bool crlf = content[end] == kCarriageReturn && end + 1 < content.size() &&
                content[end + 1] == kLineFeed;
    // "A\r\rB" gives the lines "A", "" and "B"; a final line end adds no empty line after it.
    start = end + (crlf ? 2 : 1);
  }
}

std::vector<std::string> data_file_lines(std::string_view content) {
  std::vector<std::string> lines;
  for_each_data_file_line(content, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

LineEffect read_channel_line(std::string_view line, ChannelRecord& record) {
  LineEffect effect;
  if (line.empty()) return effect;
  std::size_t comma = line.find(',');
  if (comma != std::string_view::npos) {
    // The mode is everything before the first comma. A line without a comma leaves the record's
    // empty values but is still counted.
    record.mode_text = line.substr(0, comma);
    effect.has_mode = record.mode_text != kEmptyMode;
    std::size_t blank = line.find(' ', comma + 1);
    if (blank != std::string_view::npos) {
      record.frequency_text = line.substr(comma + 1, blank - comma - 1);
      // "FM,146.52000 + 2M REPEATER" gives FM, 146.52000 and the comment "+ 2M REPEATER", whose
      // duplex mark is "+".
      record.comment = text::trim(line.substr(blank));
    } else if (line.size() >= kShortestBareLine && line.size() <= kLongestBareLine) {
      record.frequency_text = line.substr(comma + 1);
      record.comment.clear();
    }
    const std::string& comment = record.comment;
    // A mark counts only alone or before a blank: "+ 2M" gives "+", but "+2M" gives no mark.
    if (!comment.empty() && (comment.size() == 1 || comment[1] == ' ') &&
        is_duplex_mark(comment[0])) {
      record.duplex_mark = comment.substr(0, 1);
    }
  }
  record.mode_text = text::trim(record.mode_text);
  record.frequency_text = text::trim(record.frequency_text);
  effect.counted = true;
  effect.has_frequency = text::text_to_number(record.frequency_text) > 0;
  return effect;
}

ParsedDataFile parse_data_file(std::string_view content, int channel_count) {
  ParsedDataFile parsed;
  // A negative channel count is taken as 0.
  std::size_t channels = static_cast<std::size_t>(std::max(channel_count, 0));
  parsed.channels.assign(channels, blank_record());
  // Line by line, keeping nothing but the channels: memory grows with the channel count, never
  // with the size of the file (a file of millions of empty lines is read in place).
  int line_counter = 0;
  std::size_t index = 0;
  for_each_data_file_line(content, [&](std::string_view line) {
    std::size_t i = index++;
    if (i < channels) {
      LineEffect effect = read_channel_line(line, parsed.channels[i]);
      if (effect.counted) ++line_counter;
      if (effect.has_mode) parsed.blank_file = false;
      if (effect.has_frequency) parsed.record_count = line_counter;
    } else if (parsed.surplus_lines < std::numeric_limits<int>::max()) {
      ++parsed.surplus_lines;
    }
    if (line.empty()) return;
    ChannelRecord surplus = blank_record();
    bool channel_line = line.find(',') != std::string_view::npos;
    // A surplus line is read into a throwaway record only to learn whether it has a mode.
    bool surplus_mode = i >= channels && read_channel_line(line, surplus).has_mode;
    if (!channel_line || surplus_mode) parsed.holds_other_text = true;
  });
  return parsed;
}

bool holds_only_blank_channels(std::string_view content) {
  const std::string blank_line = std::string(kEmptyMode) + "," + std::string(kEmptyFrequency);
  const std::string unread_line = std::string(kEmptyMode) + "," + std::string(kUnreadFrequency);
  while (!content.empty()) {
    // Each line must end in CR LF, so a last line without its end fails the test, while empty
    // content passes.
    std::size_t end = content.find(kLineEnd);
    if (end == std::string_view::npos) return false;
    std::string_view line = content.substr(0, end);
    // Only the one blank that data_file_line writes before an empty comment is allowed.
    if (line.ends_with(' ')) line.remove_suffix(1);
    if (line != blank_line && line != unread_line) return false;
    content.remove_prefix(end + kLineEnd.size());
  }
  return true;
}

std::string data_file_line(const ChannelRecord& record) {
  // The blank is written even when the comment is empty.
  return record.mode_text + "," + kept_frequency(record) + " " + record.comment;
}

std::string blank_data_file(int channel_count) {
  std::string line = std::string(kEmptyMode) + "," + std::string(kEmptyFrequency);
  line += kLineEnd;
  std::string content;
  for (int n = 1; n <= channel_count; ++n) content += line;
  return content;
}

std::string backup_name(std::string_view name) {
  // "FOO.DAT" gives "FOO.BAK", "A.B.DAT" gives "A.BAK", and a name without a dot is kept whole.
  return std::string(name.substr(0, name.find('.'))) + ".BAK";
}

}  // namespace channels
