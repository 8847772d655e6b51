/*
 * Reads and writes Hamlib rigmem CSV. Reading needs "num" and "freq" columns and turns each row
 * into a Channel, reporting what a channel cannot keep. Writing puts out a fixed six-column
 * header, then one row per channel that has a frequency, splitting each comment into its shift
 * mark and name.
 */
#include "exchange/rigmem_format.h"

#include <array>
#include <optional>
#include <string>

#include "exchange/csv_rows.h"
#include "exchange/csv_table.h"
#include "exchange/mode_names.h"
#include "exchange/whole_numbers.h"
#include "text/text.h"

namespace exchange {

namespace {

// The header order has to match the field order write_rigmem builds for each row.
constexpr std::array<std::string_view, 6> kColumns = {"num",  "channel_desc", "freq",
                                                      "mode", "width",        "rptr_shift"};
// Hamlib writes each field followed by the separator and ends lines with LF alone.
constexpr char kSeparator = ',';
constexpr char kLineEnd = '\n';

// A frequency in Hz as Hamlib writes it: "145500000" or "145500000.000000".
std::optional<std::int64_t> hz_number(std::string_view text) {
  // Without a '.', the whole text is the number. With one, only an all-zero fraction passes, so
  // "145500000.000000" gives 145500000 and "145500000.5" gives nothing.
  std::string_view whole = text.substr(0, text.find('.'));
  if (whole.size() != text.size() &&
      text.substr(whole.size() + 1).find_first_not_of('0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<long> hz = whole_number(whole);
  if (!hz || *hz < 0) return std::nullopt;
  return *hz;
}

// A column that holds nothing of interest when it reads 0 (or is absent or empty).
bool in_use(const std::string& value) {
  // Any character other than '0' or '.' marks the value as used: "", "0" and "0.0" are unused,
  // while "88.5" is used.
  return !value.empty() && value.find_first_not_of("0.") != std::string::npos;
}

void write_row(std::string& content, const std::array<std::string, kColumns.size()>& fields) {
  for (const std::string& field : fields) {
    content += csv_field(field);
    content += kSeparator;
  }
  content += kLineEnd;
}

// The widest passband of any mode these radios have, and then some.
constexpr long kWidestPassbandHz = 1'000'000;

// A width field: a plain non-negative number of Hz (a fraction, as "15000.0", is dropped) within
// reason; nothing for anything else.
std::optional<long> passband_width_hz(const std::string& text) {
  std::string trimmed = text::trim(text);
  std::size_t point = trimmed.find('.');
  // A fraction made of digits is dropped, so "15000.0" and "15000.5" both give 15000; "15000.x"
  // gives nothing.
  if (point != std::string::npos &&
      trimmed.find_first_not_of("0123456789", point + 1) != std::string::npos) {
    return std::nullopt;
  }
  std::string whole = trimmed.substr(0, point);
  // whole_number would accept a minus sign, so it is refused here first.
  if (whole.starts_with('-')) return std::nullopt;
  std::optional<long> hz = whole_number(whole);
  if (!hz || *hz > kWidestPassbandHz) return std::nullopt;
  return hz;
}

}  // namespace

Reading read_rigmem(std::string_view content) {
  Reading reading;
  CsvTable table(content);
  // Only these two columns are required; without either, the reading fails before any row is read.
  reading.failure = table.missing_column("rigmem CSV", {"num", "freq"});
  if (reading.failure) return reading;
  table.for_each_row(reading.reports, [&](const CsvRow& row) {
    auto field = [&](std::string_view column) { return table.field(row, column, reading.reports); };
    auto report = [&](std::string text) { reading.reports.push_back({row.line, std::move(text)}); };
    std::string num = field("num");
    std::optional<long> number = whole_number(num);
    if (!number) {
      report("num: '" + num + "' is not a channel number: row left out");
      return;
    }
    std::string freq = field("freq");
    std::optional<std::int64_t> hz = hz_number(freq);
    if (!hz) {
      // Hz with a fraction that is not all zeros: a frequency, but finer than 1 Hz.
      std::size_t point = freq.find('.');
      // Tells a fraction of digits such as "145500000.5" apart from text that is no number, so the
      // report can say which it is.
      bool finer = point != std::string::npos && whole_number(freq.substr(0, point)) &&
                   freq.find_first_not_of("0123456789", point + 1) == std::string::npos;
      report("freq: '" + freq + "' is " +
             (finer ? "more precise than 1 Hz" : "not a frequency in Hz") + ": row left out");
      return;
    }
    // Hamlib's empty channel is skipped without a report.
    if (*hz == 0) return;  // an empty channel

    Channel channel;
    channel.line = row.line;
    channel.number = static_cast<int>(*number);
    channel.frequency_hz = *hz;
    std::string hamlib = field("mode");
    std::string width = field("width");
    std::optional<long> width_hz = passband_width_hz(width);
    // A blank width is taken as 0 without a report. Any other unreadable width is reported and
    // ignored, so the mode is chosen as for the normal width.
    if (!width_hz && !text::trim(width).empty()) {
      report("width: '" + width + "' is not a passband width in Hz (0 to " +
             std::to_string(kWidestPassbandHz) + "), ignored");
    }
    // Mode "FM" with width "7000" becomes "FMn". An unknown name is reported and kept as written,
    // and an empty one leaves the mode empty.
    if (std::optional<std::string> mode = mode_from_hamlib(hamlib, width_hz.value_or(0))) {
      channel.mode = *mode;
    } else if (!hamlib.empty()) {
      report("mode: '" + hamlib + "' is no mode of these radios, kept as it is");
      channel.mode = hamlib;
    }

    std::string shift = field("rptr_shift");
    std::string mark;
    // Only "+" and "-" survive, as the comment's shift mark. The offset cannot be kept, so a
    // nonzero one is reported. "None" and an empty field mean simplex.
    if (shift == "+" || shift == "-") {
      mark = shift;
      std::string offset = field("rptr_offs");
      if (in_use(offset)) {
        report("rptr_offs: offset " + offset +
               " Hz is lost (a data file keeps only the duplex direction)");
      }
    } else if (!shift.empty() && shift != "None") {
      report("rptr_shift: '" + shift + "' is not a repeater shift, lost");
    }
    if (field("split") == "on") {
      report("split: split with tx_freq " + field("tx_freq") + " Hz is lost, kept as simplex");
    }
    // None of these columns has a place in a Channel; each one in use is reported, and the row is
    // still kept.
    for (std::string_view column :
         {"ctcss_tone", "ctcss_sql", "dcs_code", "dcs_sql", "rit", "xit"}) {
      std::string value = field(column);
      if (in_use(value)) report(std::string(column) + ": " + value + " is lost");
    }
    std::string description = field("channel_desc");
    channel.comment = joined_comment(mark, description);
    add_channel(reading, std::move(channel));
  });
  return reading;
}

Writing write_rigmem(const ChannelList& list) {
  Writing writing;
  std::array<std::string, kColumns.size()> header;
  for (std::size_t i = 0; i < kColumns.size(); ++i) header[i] = kColumns[i];
  write_row(writing.content, header);
  for (const Channel& channel : list.channels) {
    // has_frequency decides which channels are written and may add reports of its own.
    if (!has_frequency(channel, writing.reports)) continue;
    HamlibMode mode;
    if (channel.mode.empty()) {
      // No mode in, no mode out: Hamlib's empty mode name.
    } else if (std::optional<HamlibMode> named = hamlib_mode(channel.mode)) {
      mode = *named;
    } else if (channel.mode == "SSB" || channel.mode == "ssb") {
      mode.name = "USB";
      writing.reports.push_back({channel.line, "mode: SSB has no Hamlib name, written as USB"});
    } else {
      writing.reports.push_back(
          {channel.line, "mode: '" + channel.mode + "' has no Hamlib name, written without one"});
    }
    ShiftAndName comment = shift_and_name(channel.comment);
    // Width 0 stands for the radio's normal width. A comment without a shift writes "None", which
    // read_rigmem reads back as simplex.
    write_row(
        writing.content,
        {std::to_string(channel.number), comment.name, std::to_string(channel.frequency_hz),
         mode.name, std::to_string(mode.width_hz), comment.shift.empty() ? "None" : comment.shift});
  }
  return writing;
}

}  // namespace exchange
