/*
 * Carries out the data update, move and clear menu actions on a channel table, plus the frequency
 * normalising and block move they rest on. data_update starts at a typed channel and, while the
 * user answers Y, rewrites the mode, frequency and comment of each channel in turn. move_channels
 * and memory_clear get a range from ask_channel_range and change the table through move_range or
 * blank_mode_and_frequency. data_update checks its start against channel_limit, and move_range
 * refuses any block that would pass the table's last channel.
 */
#include "channels/channel_editing.h"

#include <vector>

#include "channels/channel_range.h"
#include "console/screen_text.h"
#include "text/text.h"

namespace channels {

namespace {

// Where data update shows its hint and asks for the channel.
constexpr int kUpdateHintRow = 15;
constexpr int kUpdateHintColumn = 4;
constexpr int kUpdatePromptRow = 13;
constexpr int kUpdatePromptColumn = 2;
// The move's "STORE TO" question stands two columns right of the range prompt.
constexpr int kStoreToColumn = 14;

// "OLD DATA     CH 7 " and the record, from the next print zone.
void show_old_record(console::Console& console, const ChannelRecord& record, int channel) {
  console.write_run_on("OLD DATA     CH");
  console.write_number(channel, true);
  console.zone_advance();
  console.write_line(record.mode_text + "," + record.frequency_text + ", " + record.comment);
}

// Asks until the answer holds none of the characters that end its field in the data file: a
// comma ends the mode, a blank the frequency, so such an entry would read back as other fields.
std::string input_field(console::Console& console, std::string_view field_ends) {
  for (;;) {
    std::string typed = console.input_text("");
    // For the mode, typing "FM,N" is refused and asked for again.
    if (typed.find_first_of(field_ends) == std::string::npos) return typed;
    console.write_line("Redo from start");
  }
}

void update_mode(console::Console& console, ChannelRecord& record) {
  console.write_line("INPUT MODE");
  std::string mode = text::capitals(text::trim(input_field(console, ",")));
  if (mode == "FMN") mode = "FMn";  // narrow FM keeps its small n
  // An empty answer keeps the old mode; the frequency and comment fields below follow the same
  // rule.
  if (!mode.empty()) record.mode_text = mode;
}

void update_frequency(console::Console& console, ChannelRecord& record) {
  console.write_line();
  console.write_line("INPUT FREQUENCY");
  std::string typed = input_field(console, " ");
  if (!typed.empty()) record.frequency_text = normalise_frequency(typed);
}

void update_comment(console::Console& console, ChannelRecord& record) {
  console.write_line();
  console.write_line("INPUT COMMENTS");
  std::string line = console.input_line("");
  // The comment is cut to kCommentLength characters.
  if (!line.empty()) record.comment = line.substr(0, kCommentLength);
}

void show_new_record(console::Console& console, const ChannelRecord& record, int channel) {
  console.write_line();
  console.write_run_on("NEW DATA FOR CHANNEL ");
  console.write_number(channel, true);
  console.write_line(":");
  console.write_line(record.mode_text + "," + record.frequency_text + " " + record.comment);
  console.write_line();
}

}  // namespace

void data_update(console::Console& console, ChannelTable& table, int channel_count) {
  console.clear_screen_guarded();
  console.write_line();
  console.write_line("====== 3, DATA UPDATE  =========");
  console::show_at(console, kUpdateHintRow, kUpdateHintColumn, "'RETURN' = RETURN TO MENU");
  console.erase_row(kUpdatePromptRow);
  console.position(kUpdatePromptRow, kUpdatePromptColumn);
  int channel = console.input_number("MEMORY CHANNEL? (RETURN TO EXIT) ");
  console.clear_screen();
  int last = channel_limit(table, channel_count);
  // A channel of 0 or less, or one past the limit, returns to the menu without touching the table.
  if (channel <= 0 || channel > last) return;

  // The loop walks upward to the limit, and any answer but Y, in either case, ends it.
  for (; channel <= last; ++channel) {
    ChannelRecord& record = table.at(channel);
    show_old_record(console, record, channel);
    if (text::capitals(console.input_text("UPDATE Y/N ")) != "Y") return;
    console.write_line();
    console.write_line("ENTER THE MODE, FREQUENCY, INFO DELIMITED WITH COMMAS.");
    console.write_line();
    update_mode(console, record);
    update_frequency(console, record);
    update_comment(console, record);
    show_new_record(console, record, channel);
  }
}

void move_channels(console::Console& console, ChannelTable& table, int channel_count) {
  console.clear_screen_guarded();
  console::show_at(console, kRangeTitleRow, kRangeTitleColumn,
                   "==  4.  MOVE MEMORY CHANNELS  ======");
  std::optional<ChannelRange> range =
      ask_channel_range(console, table, channel_count, "[,] = EXIT AND RETURN TO MENU",
                        "MOVE FROM MEMORY CHANNELS L TO H (L,H)  ");
  if (!range) {
    console.clear_screen();
    return;
  }
  console.erase_row(kRangePromptRow);
  console.position(kRangePromptRow, kStoreToColumn);
  int destination = console.input_number("STORE TO MEMORY CHANNELS L ");
  console.clear_screen();
  // move_range checks the typed destination itself and leaves the table unchanged when the moved
  // block would not fit.
  move_range(table, range->low, range->high, destination);
}

void memory_clear(console::Console& console, ChannelTable& table, int channel_count) {
  console.clear_screen_guarded();
  console.write_line(" ====== 5.  MEMORY CLEAR ==========");
  std::optional<ChannelRange> range = ask_channel_range(
      console, table, channel_count, "[,] = RETURN TO MMENU", "MEMORY CHANNEL L TO H (L,H) ");
  if (range) {
    // The range includes both ends.
    for (int n = range->low; n <= range->high; ++n) blank_mode_and_frequency(table.at(n));
  }
  console.clear_screen();
}

// Pads a typed frequency to nine characters with at least three digits before the point: "145"
// gives "145.00000".
std::string normalise_frequency(std::string_view typed) {
  std::string text(typed);
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += ".00000";
  }
  // The point goes to position 4 or later (index 3): at least three digits before it.
  while (point < 3) {
    text.insert(text.begin(), '0');
    point = text.find('.');
  }
  text += "00000";
  // Five extra zeros are added before the cut so short decimals fill out: "7.1" first becomes
  // "007.1", then "007.10000".
  return text.substr(0, 9);
}

bool move_range(ChannelTable& table, int low, int high, int destination) {
  // This is where the last record lands: moving 5..7 to 10 ends at 12.
  int last_destination = high - low + destination;
  if (low < 0 || high < low || high > table.last_channel() || destination < 0 ||
      last_destination > table.last_channel()) {
    return false;
  }
  struct Saved {
    std::string mode_text;
    std::string frequency_text;
    ReadFrequency read;  // the fifth decimal of a read channel goes with its frequency
  };
  std::vector<Saved> buffer;
  // Every source is copied and blanked before any destination is written, so overlapping ranges
  // still move as a block. For example, moving 5..7 to 6 blanks 5..7, then writes 6..8, and
  // channel 5 ends up blank. Comments are not moved.
  for (int source = low; source <= high; ++source) {
    ChannelRecord& record = table.at(source);
    buffer.push_back({record.mode_text, record.frequency_text, record.read});
    blank_mode_and_frequency(record);
  }
  for (int d = destination; d <= last_destination; ++d) {
    const Saved& saved = buffer[static_cast<std::size_t>(d - destination)];
    table.at(d).mode_text = saved.mode_text;
    table.at(d).frequency_text = saved.frequency_text;
    table.at(d).read = saved.read;
  }
  return true;
}

}  // namespace channels
