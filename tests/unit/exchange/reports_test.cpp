#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exchange/chirp_format.h"
#include "exchange/dat_format.h"
#include "exchange/report_bound.h"
#include "exchange/rigmem_format.h"

namespace exchange {
namespace {

// This is the full header read_chirp reads, so each row test fills every column in this order.
constexpr std::string_view kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\n";

// One CHIRP row after the header, so every report is on line 2.
std::string chirp_row(const std::string& fields) {
  return std::string(kChirpHeader) + fields + "\n";
}

struct ReportRow {
  const char* name;
  std::string content;
  std::vector<std::string> reports;  // on line 2, in order
  std::size_t channels;              // channels kept
};

// Each report's line is checked with its text attached, so a report on the wrong line is named in
// the failure message.
void expect_reports(const Reading& reading, const ReportRow& row) {
  ASSERT_FALSE(reading.failure);
  std::vector<std::string> texts;
  for (const Report& report : reading.reports) {
    EXPECT_EQ(report.line, 2) << report.text;
    texts.push_back(report.text);
  }
  EXPECT_EQ(texts, row.reports);
  EXPECT_EQ(reading.list.channels.size(), row.channels);
}

// Defaults are no loss. At 146.94 MHz with duplex '-', an offset of 0.6 MHz is the band's usual
// one and gives no report, while 1.0 MHz is reported lost. A row whose location or frequency
// cannot be read, whose frequency is finer than 1 Hz, or whose channel is outside 0-999 is left
// out. A bad offset, a foreign mode or name bytes that are not UTF-8 keep the row and report the
// loss.
TEST(Reports, ChirpRowsReportWhatTheListCannotHoldAndNothingElse) {
  const ReportRow rows[] = {
      {"defaults are no loss",
       chirp_row("1,A,146.52,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,5W,"),
       {},
       1},
      {"offset with a duplex",
       chirp_row("1,A,146.94,-,1.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,"),
       {"Offset: 1.000000 MHz is lost (a data file keeps only the duplex direction)"},
       1},
      // Written to CHIRP again, the channel gets its band's usual offset back.
      {"the band's usual offset is no loss",
       chirp_row("1,A,146.94,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,"),
       {},
       1},
      {"tone squelch",
       chirp_row("1,A,146.94,,0,TSQL,88.5,123.0,023,NN,023,,FM,5.00,,50W,"),
       {"Tone: TSQL with tone 123.0 Hz is lost"},
       1},
      {"DTCS",
       chirp_row("1,A,146.94,,0,DTCS,88.5,88.5,754,RN,023,,FM,5.00,,50W,"),
       {"Tone: DTCS with DTCS code 754 RN is lost"},
       1},
      {"cross mode",
       chirp_row("1,A,146.94,,0,Cross,100.0,88.5,023,NN,411,Tone->DTCS,FM,5.00,,50W,"),
       {"Tone: Cross Tone->DTCS (tone 100.0/88.5 Hz, DTCS 023/411) is lost"},
       1},
      {"split",
       chirp_row("1,A,146.94,split,147.540000,,88.5,88.5,023,NN,023,,FM,5.00,,50W,"),
       {"Duplex: split with transmit frequency 147.540000 MHz is lost, kept as simplex"},
       1},
      {"duplex off",
       chirp_row("1,A,146.94,off,0,,88.5,88.5,023,NN,023,,FM,5.00,,50W,"),
       {"Duplex: off (no transmit) is lost, kept as simplex"},
       1},
      {"a mode these radios lack",
       chirp_row("1,A,146.94,,0,,88.5,88.5,023,NN,023,,DV,5.00,,,"),
       {"Mode: 'DV' is no mode of these radios, kept as it is"},
       1},
      {"bad location",
       chirp_row("x1,A,146.94,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Location: 'x1' is not a channel number: row left out"},
       0},
      {"bad frequency",
       chirp_row("1,A,146.9.4,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Frequency: '146.9.4' is not a frequency in MHz: row left out"},
       0},
      {"a frequency finer than 1 Hz",
       chirp_row("1,A,146.520000001,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Frequency: '146.520000001' is more precise than 1 Hz: row left out"},
       0},
      {"zeros past 1 Hz say nothing more",
       chirp_row("1,A,146.5200000000,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {},
       1},
      {"no frequency",
       chirp_row("1,A,,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Frequency: none given: row left out"},
       0},
      {"bad offset",
       chirp_row("1,A,146.94,+,six,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Offset: 'six' is not a number in MHz, lost"},
       1},
      {"channel out of range",
       chirp_row("1000,A,146.94,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"channel 1000 is outside 0-999: row left out"},
       0},
      {"negative channel",
       chirp_row("-1,A,146.94,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"channel -1 is outside 0-999: row left out"},
       0},
      {"not UTF-8",
       chirp_row("1,CAF\xE9,146.94,,0,,88.5,88.5,023,NN,023,,FM,5.00,,,"),
       {"Name: 1 byte(s) that are not UTF-8 text, read as ?"},
       1},
  };
  // Each row is read as a whole file of its own.
  for (const ReportRow& row : rows) {
    SCOPED_TRACE(row.name);
    expect_reports(read_chirp(row.content), row);
  }
}

// read_rigmem's frequencies are whole hertz, so "146940000.5" is refused as finer than 1 Hz. A
// width is taken if it reads as a number from 0 to 1000000, "15000.0" included; otherwise it is
// ignored with a report. Zero tone and code values and a shift of None give no report, while a set
// tone and a set code each give one, in column order. A row with frequency 0 and empty description
// and mode yields neither a channel nor a report.
TEST(Reports, RigmemRowsReportWhatTheListCannotHold) {
  const std::string header =
      "num,channel_desc,freq,mode,width,split,tx_freq,rptr_shift,rptr_offs,ctcss_tone,dcs_code,\n";
  const ReportRow rows[] = {
      {"nothing in use", header + "1,A,146520000,FM,15000,off,0,None,0,0,0,\n", {}, 1},
      {"offset with a shift",
       header + "1,A,146940000,FM,0,off,0,-,600000,0,0,\n",
       {"rptr_offs: offset 600000 Hz is lost (a data file keeps only the duplex direction)"},
       1},
      {"tone and DCS",
       header + "1,A,146940000,FM,0,off,0,None,0,885,23,\n",
       {"ctcss_tone: 885 is lost", "dcs_code: 23 is lost"},
       1},
      {"split",
       header + "1,A,146940000,FM,0,on,147540000,None,0,0,0,\n",
       {"split: split with tx_freq 147540000 Hz is lost, kept as simplex"},
       1},
      {"bad number",
       header + "1,A,146.94MHz,FM,0,off,0,None,0,0,0,\n",
       {"freq: '146.94MHz' is not a frequency in Hz: row left out"},
       0},
      {"a frequency finer than 1 Hz",
       header + "1,A,146940000.5,FM,0,off,0,None,0,0,0,\n",
       {"freq: '146940000.5' is more precise than 1 Hz: row left out"},
       0},
      {"a width as Hamlib may write it",
       header + "1,A,146520000,FM,15000.0,off,0,None,0,0,0,\n",
       {},
       1},
      {"a negative width",
       header + "1,A,146520000,FM,-5,off,0,None,0,0,0,\n",
       {"width: '-5' is not a passband width in Hz (0 to 1000000), ignored"},
       1},
      {"a width that is no number",
       header + "1,A,146520000,FM,wide,off,0,None,0,0,0,\n",
       {"width: 'wide' is not a passband width in Hz (0 to 1000000), ignored"},
       1},
      {"a width beyond reason",
       header + "1,A,146520000,FM,999999999,off,0,None,0,0,0,\n",
       {"width: '999999999' is not a passband width in Hz (0 to 1000000), ignored"},
       1},
      {"an empty channel is no row", header + "1,,0,,0,off,0,None,0,0,0,\n", {}, 0},
  };
  for (const ReportRow& row : rows) {
    SCOPED_TRACE(row.name);
    expect_reports(read_rigmem(row.content), row);
  }
}

TEST(Reports, DuplicateChannelsKeepTheFirstRow) {
  Reading reading = read_chirp(std::string("Location,Frequency,Name\n") +
                               "4,146.52,FIRST\n"
                               "4,146.54,SECOND\n");
  ASSERT_EQ(reading.list.channels.size(), 1u);
  EXPECT_EQ(reading.list.channels[0].comment, "FIRST");
  ASSERT_EQ(reading.reports.size(), 1u);
  EXPECT_EQ(reading.reports[0].line, 3);
  EXPECT_EQ(reading.reports[0].text, "channel 4 again (first on line 2): row left out");
}

TEST(Reports, WritersReportWhatTheTargetCannotHold) {
  ChannelList list;
  list.channels = {{1, "FM", 146520005, "FINE", 2},
                   {2, "SSB", 14200000, "SIDEBAND", 3},
                   {3, "FM", 145000000, "EURO \xE2\x82\xAC", 4},
                   {4, "XYZ", 145000000, "ODD MODE", 5}};
  Writing dat = write_dat(list);
  ASSERT_EQ(dat.reports.size(), 2u);
  EXPECT_EQ(dat.reports[0].line, 2);
  EXPECT_EQ(dat.reports[0].text,
            "frequency 146.520005 MHz rounded to 146.52001 (a data file holds 10 Hz steps)");
  EXPECT_EQ(dat.reports[1].line, 4);
  EXPECT_EQ(dat.reports[1].text,
            "comment: character U+20AC (\xE2\x82\xAC) has no code page 437 byte, written as ?");
  // 146520005 Hz goes to 10 Hz steps; the 5 Hz remainder goes up, so it is written with five
  // decimals as 146.52001.
  EXPECT_NE(dat.content.find("FM,146.52001 FINE\r\n"), std::string::npos);

  Writing chirp = write_chirp(list);
  ASSERT_EQ(chirp.reports.size(), 2u);
  EXPECT_EQ(chirp.reports[0].text, "mode: SSB has no CHIRP name, written as USB");
  // Only modes with no name in the target are reported: FM passes, SSB becomes USB and the unknown
  // 'XYZ' becomes Auto. The comment holding U+20AC gives no report here.
  EXPECT_EQ(chirp.reports[1].text, "mode: 'XYZ' has no CHIRP name, written as Auto");
  EXPECT_NE(chirp.content.find("146.520005"), std::string::npos);  // CSV keeps 1 Hz

  Writing rigmem = write_rigmem(list);
  ASSERT_EQ(rigmem.reports.size(), 2u);
  // write_rigmem likewise gives two mode reports, the first for SSB.
  EXPECT_EQ(rigmem.reports[0].text, "mode: SSB has no Hamlib name, written as USB");
}

TEST(Reports, AFrequencyUnderTheDataFilesStepIsWrittenWithoutOne) {
  ChannelList list;
  list.channels = {{1, "FM", 4, "TINY", 2}};
  Writing dat = write_dat(list);
  // 4 Hz is 0 in 10 Hz steps, so instead of writing a zero the row gets the dashed field of a
  // channel with no frequency, plus a report.
  EXPECT_EQ(dat.content, "FM,---------- TINY\r\n");
  ASSERT_EQ(dat.reports.size(), 1u);
  EXPECT_EQ(dat.reports[0].text,
            "frequency 0.000004 MHz is 0 in a data file's 10 Hz steps: written without a "
            "frequency");
  // A zero frequency in a data file is no frequency, not a bad number.
  Reading back = read_dat("FM,000.00000 ZERO\r\n");
  EXPECT_TRUE(back.reports.empty());
  ASSERT_EQ(back.list.channels.size(), 1u);
  EXPECT_EQ(back.list.channels[0].frequency_hz, 0);
}

TEST(Reports, GlyphsOfLineEndsNeverBreakADataFile) {
  // The screen shows bytes 0A, 0D and 1A as these glyphs, but as bytes they would end the line or
  // the file.
  ChannelList list;
  list.channels = {{1, "FM", 146520000, "A \xE2\x97\x99 B \xE2\x99\xAA C \xE2\x86\x92 D", 2},
                   {2, "AM", 118100000, "NEXT", 3}};
  Writing dat = write_dat(list);
  // Each of the three glyphs becomes '?' with its own report, and the next channel still starts on
  // a line of its own.
  EXPECT_EQ(dat.content, "FM,146.52000 A ? B ? C ? D\r\nAM,118.10000 NEXT\r\n");
  EXPECT_EQ(dat.reports.size(), 3u);
}

TEST(Reports, DataFileRowsThatAreNoChannelAreReported) {
  // The row with 'abc' is left out with a report, while the dashed row is a channel without a
  // frequency. It is read with no report and keeps its comment.
  Reading reading = read_dat("FM,146.52000 A\r\nFM,abc B\r\n---,---------- NOTE\r\n");
  ASSERT_EQ(reading.reports.size(), 1u);
  EXPECT_EQ(reading.reports[0].line, 2);
  EXPECT_EQ(reading.reports[0].text, "frequency 'abc' is not a number in MHz: row left out");
  // The comment of an empty channel is kept as long as the target can hold it.
  ASSERT_EQ(reading.list.channels.size(), 2u);
  Writing chirp = write_chirp(reading.list);
  ASSERT_EQ(chirp.reports.size(), 1u);
  EXPECT_EQ(chirp.reports[0].line, 3);
  EXPECT_EQ(chirp.reports[0].text,
            "channel 3 has no frequency: left out with its mode and comment");
  // Written back to a data file, the left-out second row becomes an empty row, so NOTE stays on
  // the third row.
  EXPECT_EQ(write_dat(reading.list).content,
            "FM,146.52000 A\r\n---,---------- \r\n---,---------- NOTE\r\n");
}

// A header that names a column twice fails the whole read with its line number, which counts
// comment lines, and no channel is kept. Repeated columns with no name do not count as duplicates.
TEST(Reports, AHeaderThatNamesAColumnTwiceIsRefusedWithItsLine) {
  struct Row {
    const char* name;
    std::function<Reading(std::string_view)> read;
    std::string content;
    std::string failure;
  } rows[] = {
      {"CHIRP", read_chirp, "Location,Frequency,Name,Frequency\n1,146.52,A,147.0\n",
       "line 1 names the column Frequency twice"},
      {"rigmem after a comment", read_rigmem, "# saved by hand\nnum,freq,num\n1,146520000,2\n",
       "line 2 names the column num twice"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reading reading = row.read(row.content);
    EXPECT_EQ(reading.failure, row.failure);
    EXPECT_TRUE(reading.list.channels.empty());
  }
  // Columns without a name (a trailing comma on every line) are no such trouble.
  EXPECT_FALSE(read_chirp("Location,Frequency,,\n1,146.52,,\n").failure);
}

// Each reader keeps its three good channels but only kMostReports reports. One closing report
// follows, counting the reports left out. With kBadRows at three times kMostReports, that count is
// twice kMostReports.
TEST(Reports, AFileOfBadRowsKeepsItsChannelsAndABoundedNumberOfReports) {
  // Every reader: a few good channels, then more bad rows than reports are kept.
  const int kBadRows = static_cast<int>(kMostReports) * 3;
  struct Row {
    const char* name;
    std::function<Reading(std::string_view)> read;
    std::string header;
    std::string good;  // channel N's row, N replacing #
    std::string bad;
    int first_line;  // of the first good row
  } rows[] = {
      {"data file", read_dat, "", "FM,146.52000 #\r\n", "FM,1.2.3 X\r\n", 1},
      {"CHIRP", read_chirp, "Location,Frequency\n", "#,146.52\n", "x,146.52\n", 2},
      {"rigmem", read_rigmem, "num,freq\n", "#,146520000\n", "x,1\n", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string content = row.header;
    for (int n = 1; n <= 3; ++n) {
      std::string good = row.good;
      good.replace(good.find('#'), 1, std::to_string(n));
      content += good;
    }
    for (int n = 0; n < kBadRows; ++n) content += row.bad;
    Reading reading = row.read(content);
    ASSERT_FALSE(reading.failure);
    EXPECT_EQ(reading.list.channels.size(), 3u);
    ASSERT_EQ(reading.reports.size(), kMostReports + 1);
    EXPECT_EQ(reading.reports.back().text,
              "and " + std::to_string(kBadRows - kMostReports) +
                  " report(s) more, left out: mend the rows above first");
    EXPECT_EQ(reading.reports.back().line, row.first_line + 3 + kBadRows - 1);
  }
}

}  // namespace
}  // namespace exchange
