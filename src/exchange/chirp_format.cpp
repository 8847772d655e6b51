/*
 * Reads and writes CHIRP's CSV layout through the shared channel list. Reading first requires the
 * Location and Frequency columns, then turns each row into a channel, or into an empty-channel
 * record when the name is the empty mark and no frequency is given; RowReader wraps one row and
 * files every report under that row's line. Duplex, tone and offset details the list cannot carry
 * are reported as lost, and the duplex direction becomes the comment's mark. Writing emits the
 * header, then the channels in order with the recorded empty channels slotted between them,
 * filling columns the list does not hold with fixed values.
 */
#include "exchange/chirp_format.h"

#include <array>

#include "exchange/csv_rows.h"
#include "exchange/csv_table.h"
#include "exchange/mode_names.h"
#include "exchange/repeater_offsets.h"
#include "exchange/whole_numbers.h"

namespace exchange {

namespace {

// The order of these names is the column order of every written row; write_chirp fills its row
// arrays by the same index.
constexpr std::array<std::string_view, 21> kHeader = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
constexpr std::string_view kLineEnd = "\r\n";
// CHIRP's mode for a channel that names none.
constexpr std::string_view kNoMode = "Auto";

// A frequency as CHIRP writes or accepts it: MHz ("146.52", "146.520000", "146.52 MHz") or
// "600 kHz".
std::optional<std::int64_t> chirp_frequency(std::string_view text) {
  constexpr std::string_view kMhz = " MHz";
  constexpr std::string_view kKhz = " kHz";
  // The size test needs text before the suffix, so " MHz" alone falls through to parse_mhz and is
  // refused there.
  if (text.size() > kMhz.size() && text.substr(text.size() - kMhz.size()) == kMhz) {
    return parse_mhz(text.substr(0, text.size() - kMhz.size()));
  }
  if (text.size() > kKhz.size() && text.substr(text.size() - kKhz.size()) == kKhz) {
    // A kHz value goes through whole_number and is scaled by 1000: "600 kHz" gives 600000 Hz; a
    // negative count is refused.
    std::optional<long> khz = whole_number(text.substr(0, text.size() - kKhz.size()));
    if (!khz || *khz < 0) return std::nullopt;
    return static_cast<std::int64_t>(*khz) * 1000;
  }
  return parse_mhz(text);
}

class RowReader {
 public:
  RowReader(const CsvTable& table, const CsvRow& row, Reading& reading)
      : table_(table), row_(row), reading_(reading) {}

  std::string field(std::string_view column) {
    // The table receives the reading's reports, so a lookup can add to them.
    return table_.field(row_, column, reading_.reports);
  }
  void report(std::string text) { reading_.reports.push_back({row_.line, std::move(text)}); }

  // The duplex mark the row gives, reporting what a mark cannot carry.
  std::string duplex_mark(std::int64_t frequency_hz) {
    std::string duplex = field("Duplex");
    std::string offset = field("Offset");
    if (duplex.empty()) return "";
    if (duplex == "+" || duplex == "-") {
      std::optional<std::int64_t> hz = chirp_frequency(offset);
      // A bad offset text is reported; a readable positive one is reported when it differs from
      // the band's usual offset, which on a band with none means any positive offset. A zero
      // offset is not reported.
      if (!hz && !offset.empty()) {
        report("Offset: " + frequency_refusal(offset, "not a number in MHz") + ", lost");
      } else if (hz && *hz > 0 && *hz != usual_repeater_offset(frequency_hz)) {
        // The band's usual offset comes back when the list is written to CHIRP again.
        report("Offset: " + mhz_text(*hz) +
               " MHz is lost (a data file keeps only the duplex "
               "direction)");
      }
      // The CHIRP direction is returned unchanged and becomes the comment's mark.
      return duplex;
    }
    if (duplex == "split") {
      report("Duplex: split with transmit frequency " + offset + " MHz is lost, kept as simplex");
    } else if (duplex == "off") {
      report("Duplex: off (no transmit) is lost, kept as simplex");
    } else {
      report("Duplex: '" + duplex + "' is not a CHIRP duplex, lost");
    }
    return "";
  }

  // Reports a tone, a DTCS code or a cross mode in use.
  void tones() {
    std::string tone = field("Tone");
    if (tone.empty()) return;
    // Each tone mode reports the fields it uses, such as rToneFreq for Tone and TSQL-R and
    // cToneFreq for TSQL.
    if (tone == "Tone" || tone == "TSQL-R") {
      report("Tone: " + tone + " with tone " + field("rToneFreq") + " Hz is lost");
    } else if (tone == "TSQL") {
      report("Tone: TSQL with tone " + field("cToneFreq") + " Hz is lost");
    } else if (tone == "DTCS" || tone == "DTCS-R") {
      report("Tone: " + tone + " with DTCS code " + field("DtcsCode") + " " +
             field("DtcsPolarity") + " is lost");
    } else if (tone == "Cross") {
      report("Tone: Cross " + field("CrossMode") + " (tone " + field("rToneFreq") + "/" +
             field("cToneFreq") + " Hz, DTCS " + field("DtcsCode") + "/" + field("RxDtcsCode") +
             ") is lost");
    } else {
      report("Tone: '" + tone + "' is not a CHIRP tone mode, lost");
    }
  }

  std::string mode() {
    // A file with no Mode column takes FM; a given Auto gives an empty mode text, which
    // write_chirp turns back into Auto.
    if (!table_.has_column("Mode")) return "FM";  // CHIRP's own default
    std::string chirp = field("Mode");
    if (chirp == kNoMode) return "";
    if (std::optional<std::string> mode = mode_from_chirp(chirp)) return *mode;
    // An unknown CHIRP mode stays as the channel's mode text, with a report.
    report("Mode: '" + chirp + "' is no mode of these radios, kept as it is");
    return chirp;
  }

 private:
  const CsvTable& table_;
  const CsvRow& row_;
  Reading& reading_;
};

// The Offset of a channel: none for simplex; for a shift, whose size the list does not hold, the
// band's usual offset (reported as assumed), else nothing, which CHIRP refuses rather than
// program a 0 Hz offset (reported as unknown).
std::string offset_text(const Channel& channel, const std::string& shift,
                        std::vector<Report>& reports) {
  // Simplex writes a zero offset in the six-decimal form that mhz_text gives.
  if (shift.empty()) return "0.000000";
  std::string where = "channel " + std::to_string(channel.number) + ": shift " + shift;
  if (std::optional<std::int64_t> usual = usual_repeater_offset(channel.frequency_hz)) {
    reports.push_back({channel.line, where + " with the band's usual offset " + mhz_text(*usual) +
                                         " MHz assumed"});
    // A usual offset of 600000 Hz is written as "0.600000".
    return mhz_text(*usual);
  }
  reports.push_back({channel.line, where + ": offset unknown (no usual offset on this band), "
                                           "Offset left empty: give it in CHIRP"});
  return "";
}

void write_row(std::string& content, const std::array<std::string, kHeader.size()>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) content += ',';
    content += csv_field(fields[i]);
  }
  content += kLineEnd;
}

}  // namespace

Reading read_chirp(std::string_view content) {
  Reading reading;
  CsvTable table(content);
  // A file lacking Location or Frequency fails as a whole, and no row is read.
  reading.failure = table.missing_column("CHIRP CSV", {"Location", "Frequency"});
  if (reading.failure) return reading;
  table.for_each_row(reading.reports, [&](const CsvRow& row) {
    RowReader reader(table, row, reading);
    Channel channel;
    channel.line = row.line;
    std::string location = reader.field("Location");
    std::optional<long> number = whole_number(location);
    // A row whose Location is not a whole number is dropped before anything else in it is checked.
    if (!number) {
      reader.report("Location: '" + location + "' is not a channel number: row left out");
      return;
    }
    std::string frequency = reader.field("Frequency");
    // The empty mark is checked before the frequency, so such a row is recorded empty instead of
    // reported as lacking a frequency; with a frequency it is an ordinary channel named by the
    // mark.
    if (frequency.empty() && reader.field("Name") == kEmptyChannelMark) {
      add_empty_channel(reading, *number, row.line);
      return;
    }
    std::optional<std::int64_t> hz = chirp_frequency(frequency);
    // Zero hertz counts as no frequency, which keeps every list frequency above 0.
    if (frequency.empty() || (hz && *hz == 0)) {
      reader.report("Frequency: none given: row left out");
      return;
    }
    if (!hz) {
      reader.report("Frequency: " + frequency_refusal(frequency, "not a frequency in MHz") +
                    ": row left out");
      return;
    }
    // add_channel does the range and duplicate checks on this number.
    channel.number = static_cast<int>(*number);
    channel.frequency_hz = *hz;
    // Mode, duplex and tones are read in this order, so their reports appear in this order for the
    // row.
    channel.mode = reader.mode();
    std::string mark = reader.duplex_mark(*hz);
    reader.tones();
    // Name and Comment join first, then the mark goes in front: Duplex "-", Name "RPT" and Comment
    // "club" give "- RPT club".
    std::string text = joined_comment(reader.field("Name"), reader.field("Comment"));
    channel.comment = joined_comment(mark, text);
    add_channel(reading, std::move(channel));
  });
  return reading;
}

Writing write_chirp(const ChannelList& list) {
  Writing writing;
  std::array<std::string, kHeader.size()> header;
  for (std::size_t i = 0; i < kHeader.size(); ++i) header[i] = kHeader[i];
  write_row(writing.content, header);
  // This iterator advances across the whole write, so each empty record is written once, just
  // before the first channel numbered above it.
  auto empty = list.empty_channels.begin();
  auto write_empty_before = [&](int number) {
    for (; empty != list.empty_channels.end() && *empty < number; ++empty) {
      std::array<std::string, kHeader.size()> row;
      // An empty record fills only Location and Name; every other column stays an empty string.
      row[0] = std::to_string(*empty);
      row[1] = kEmptyChannelMark;
      write_row(writing.content, row);
    }
  };
  for (const Channel& channel : list.channels) {
    write_empty_before(channel.number);
    // The empty records below this number are already written, so leaving the channel out keeps
    // them in order.
    if (!has_frequency(channel, writing.reports)) continue;
    std::string mode(kNoMode);
    if (channel.mode.empty()) {
      // A channel without a mode: CHIRP's Auto leaves the mode to the radio.
    } else if (std::optional<std::string> named = chirp_mode(channel.mode)) {
      mode = *named;
    } else if (channel.mode == "SSB" || channel.mode == "ssb") {
      mode = "USB";
      writing.reports.push_back({channel.line, "mode: SSB has no CHIRP name, written as USB"});
    } else {
      writing.reports.push_back(
          {channel.line, "mode: '" + channel.mode + "' has no CHIRP name, written as Auto"});
    }
    // The shift fills Duplex and decides the Offset; a simplex "S" stays in the Name.
    ShiftAndName comment = shift_and_name(channel.comment);
    // Columns the list does not hold get fixed values: no tone mode, tones 88.5, DTCS 023 with NN,
    // Tone->Tone, step 5.00 and power 50W.
    write_row(writing.content, {std::to_string(channel.number),
                                comment.name,
                                mhz_text(channel.frequency_hz),
                                comment.shift,
                                offset_text(channel, comment.shift, writing.reports),
                                "",
                                "88.5",
                                "88.5",
                                "023",
                                "NN",
                                "023",
                                "Tone->Tone",
                                mode,
                                "5.00",
                                "",
                                "50W",
                                "",
                                "",
                                "",
                                "",
                                ""});
  }
  // One past the highest channel flushes every empty record numbered after the last channel.
  write_empty_before(kHighestChannel + 1);
  return writing;
}

}  // namespace exchange
