/*
 * Converts between the channel list and the data file, where line k is channel k. read_dat hands
 * each line to the channels library's record parser, and read_channel turns the record into a
 * Channel, a recorded empty channel, a report or nothing. write_dat builds a vector of lines
 * indexed by channel number, fills the gaps with blank records and joins the lines with the data
 * file's line end. Text passes through code page 437 in both directions, and characters the code
 * page lacks are reported under the field's name.
 */
#include "exchange/dat_format.h"

#include <algorithm>

#include "channels/channel_table.h"
#include "channels/data_file_format.h"
#include "exchange/report_bound.h"
#include "exchange/text_encoding.h"

namespace exchange {

namespace {

// all_of is true on empty text, so an empty frequency field counts as no frequency, the same as
// dashes.
bool only_dashes(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '-'; });
}

// Text for the data file, each missing character reported under the field's name.
std::string cp437_field(const std::string& text, const Channel& channel, std::string_view field,
                        std::vector<Report>& reports) {
  Cp437Text encoded = cp437_from_utf8(text);
  for (char32_t missing : encoded.missing) {
    reports.push_back({channel.line, std::string(field) + ": character " + character_name(missing) +
                                         " has no code page 437 byte, written as ?"});
  }
  return encoded.bytes;
}

// One data file line's channel into the list, or its report.
void read_channel(const channels::ChannelRecord& record, int number, Reading& reading) {
  Channel channel;
  channel.number = number;
  channel.line = number;
  // kEmptyMode reads back as an empty mode, the form write_dat turns into kEmptyMode again.
  channel.mode = record.mode_text == channels::kEmptyMode ? "" : utf8_from_cp437(record.mode_text);
  channel.comment = utf8_from_cp437(record.comment);
  if (!only_dashes(record.frequency_text)) {
    std::optional<std::int64_t> hz = parse_mhz(record.frequency_text);
    if (!hz) {
      reading.reports.push_back(
          {channel.line,
           "frequency " +
               frequency_refusal(utf8_from_cp437(record.frequency_text), "not a number in MHz") +
               ": row left out"});
      return;
    }
    channel.frequency_hz = *hz;
  }
  // With no mode and no frequency, the mark records an empty channel and drops the row, a blank
  // comment drops it, and any other comment keeps a channel that holds only that comment.
  if (channel.mode.empty() && channel.frequency_hz == 0) {
    if (channel.comment == kEmptyChannelMark)
      add_empty_channel(reading, channel.number, channel.line);
    if (channel.comment.empty() || channel.comment == kEmptyChannelMark) return;
  }
  add_channel(reading, std::move(channel));
}

}  // namespace

Reading read_dat(std::string_view content) {
  Reading reading;
  ReportBound bound(reading.reports);
  int number = 0;
  // Line by line, as the menus' load reads them, keeping only the channels: memory grows with
  // the channels, never with the file.
  channels::for_each_data_file_line(content, [&](std::string_view line) {
    channels::ChannelRecord record;
    channels::blank_mode_and_frequency(record);
    channels::read_channel_line(line, record);
    // ++number first, so the first line is channel 1.
    read_channel(record, ++number, reading);
    bound.check(number);
  });
  bound.finish();
  return reading;
}

Writing write_dat(const ChannelList& list) {
  Writing writing;
  std::vector<std::string> lines;
  for (const Channel& channel : list.channels) {
    // A number below 1 has no line, and number - 1 would wrap around as a size_t index.
    if (channel.number < 1) {
      writing.reports.push_back({channel.line, "channel " + std::to_string(channel.number) +
                                                   ": a data file starts at channel 1, "
                                                   "row left out"});
      continue;
    }
    std::string mode = cp437_field(channel.mode, channel, "mode", writing.reports);
    // A comma separates mode from frequency in a line, so a mode holding one would read back split
    // in the wrong place.
    if (mode.find(',') != std::string::npos) {
      writing.reports.push_back({channel.line, "mode '" + channel.mode +
                                                   "' holds a comma, which a data file cannot "
                                                   "keep in a mode: written as ---"});
      mode.clear();
    }
    std::string frequency(channels::kEmptyFrequency);
    std::int64_t rounded = rounded_to_data_file_step(channel.frequency_hz);
    // A positive frequency that rounds to 0 would read back as no frequency, so it is written as
    // dashes and reported.
    if (channel.frequency_hz > 0 && rounded == 0) {
      writing.reports.push_back({channel.line, "frequency " + mhz_text(channel.frequency_hz) +
                                                   " MHz is 0 in a data file's 10 Hz steps: "
                                                   "written without a frequency"});
    } else if (channel.frequency_hz > 0) {
      frequency = data_file_frequency_text(channel.frequency_hz);
      // Reported only when rounding changed the value: 145000012 Hz is written as 145.00001 and
      // reported, while 145000010 Hz is written silently.
      if (rounded != channel.frequency_hz) {
        writing.reports.push_back({channel.line, "frequency " + mhz_text(channel.frequency_hz) +
                                                     " MHz rounded to " + frequency +
                                                     " (a data file holds 10 Hz steps)"});
      }
    }
    channels::ChannelRecord record;
    record.mode_text = mode.empty() ? std::string(channels::kEmptyMode) : mode;
    record.frequency_text = frequency;
    record.comment = cp437_field(channel.comment, channel, "comment", writing.reports);
    // lines grows to the highest number seen and leaves empty strings for the gaps. A later
    // channel with the same number overwrites the earlier line.
    std::size_t index = static_cast<std::size_t>(channel.number) - 1;
    if (lines.size() <= index) lines.resize(index + 1);
    lines[index] = channels::data_file_line(record);
  }
  channels::ChannelRecord empty;
  channels::blank_mode_and_frequency(empty);
  // Blank mode and frequency with the kEmptyChannelMark comment, the form read_channel turns back
  // into a recorded empty channel.
  channels::ChannelRecord recorded_empty = empty;
  recorded_empty.comment = kEmptyChannelMark;
  for (int number : list.empty_channels) {
    if (number > kHighestChannel) continue;  // no list holds one (add_empty_channel)
    std::size_t index = static_cast<std::size_t>(number) - 1;
    if (number < 1) {
      writing.reports.push_back({number,
                                 "channel 0: a data file starts at channel 1, its record "
                                 "as empty left out"});
      continue;
    }
    if (lines.size() <= index) lines.resize(index + 1);
    // A recorded empty channel never replaces the line of a channel with the same number.
    if (lines[index].empty()) lines[index] = channels::data_file_line(recorded_empty);
  }
  for (std::string& line : lines) {
    // Gaps become blank records, so each line keeps its channel's number.
    if (line.empty()) line = channels::data_file_line(empty);
    writing.content += line;
    writing.content += channels::kLineEnd;
  }
  return writing;
}

}  // namespace exchange
