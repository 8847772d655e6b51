/*
 * Checks that channel lists read from data files survive conversion to CHIRP CSV and to rigmem CSV
 * and back, byte for byte. One table of data files from round_trip_rows feeds both round-trip
 * tests. Each reads a file with read_dat, writes the other format, reads that back and writes a
 * data file again, then compares the result with the input. The remaining tests pin exact CSV
 * output, the offsets CHIRP is given for a shift, how recorded empty channels carry across, and
 * how narrow FM is named in each format.
 */
#include <gtest/gtest.h>

#include <string>

#include "exchange/chirp_format.h"
#include "exchange/dat_format.h"
#include "exchange/rigmem_format.h"

namespace exchange {
namespace {

// Data file lines, CR LF ended, as the save writes them.
std::string data_file(std::initializer_list<std::string> lines) {
  std::string content;
  // Each line gets its own CR LF, so {"A", "B"} gives "A\r\nB\r\n" and an empty list gives an
  // empty string.
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

std::string empty_line() {
  // Dashes stand in the mode and frequency places, and the trailing blank with no comment after it
  // is kept.
  return "---,---------- ";
}

struct RoundTripRow {
  const char* name;
  std::string content;
};

std::vector<RoundTripRow> round_trip_rows() {
  std::string three_digits;
  // n runs from 1 to 249, so 249 empty lines come first and the FM line is the 250th, which needs
  // a three-digit channel number.
  for (int n = 1; n < 250; ++n) three_digits += empty_line() + "\r\n";
  three_digits += "FM,433.50000 CHANNEL 250\r\n";
  return {
      {"one channel", data_file({"FM,146.52000 2M CALL"})},
      {"empty channels between and before",
       data_file({empty_line(), "USB,014.20000 20M NET", empty_line(), empty_line(),
                  "LSB,003.75000 80M"})},
      {"commas and quotes in comments",
       data_file({"FM,145.50000 CLUB, \"THE\" NET", "AM,118.10000 \"", "CW,007.03000 ,,"})},
      {"duplex marks", data_file({"FM,146.94000 - W1AW", "FM,442.10000 + 70CM RPT",
                                  "FM,146.52000 S SIMPLEX", "FM,147.00000 +", "FM,147.03000 -"})},
      {"code page 437 characters",
       data_file({"FM,145.60000 CAF\x82 \xB3\xC4\xDB \xE1\xE3", "AM,000.53000 \x9C\x9D\xF8"})},
      {"every mode these radios have",
       data_file({"FM,145.00000 A", "FMn,145.01000 B", "WFM,098.10000 C", "AM,000.54000 D",
                  "USB,014.20000 E", "LSB,007.10000 F", "CW,003.56000 G", "RTTY,014.08000 H"})},
      {"three-digit channels", three_digits},
      {"no comment", data_file({"FM,146.52000 "})},
      {"no mode", data_file({"---,146.52000 MODE LEFT TO THE RADIO"})},
  };
}

TEST(RoundTrip, DatToChirpToDatKeepsEveryChannel) {
  for (const RoundTripRow& row : round_trip_rows()) {
    SCOPED_TRACE(row.name);
    Reading dat = read_dat(row.content);
    // An ASSERT inside the loop returns from the whole test, so a failing read skips every later
    // row.
    ASSERT_FALSE(dat.failure);
    EXPECT_TRUE(dat.reports.empty());
    Writing chirp = write_chirp(dat.list);
    // A shift gets its band's usual offset, said as assumed; nothing else is reported.
    for (const Report& report : chirp.reports)
      EXPECT_NE(report.text.find("usual offset"), std::string::npos) << report.text;
    Reading back = read_chirp(chirp.content);
    // The streamed message is only built when the check fails, that is when reports has an element
    // for front() to return.
    EXPECT_TRUE(back.reports.empty()) << back.reports.front().text;
    Writing again = write_dat(back.list);
    EXPECT_TRUE(again.reports.empty());
    // The comparison is byte for byte, so CR LF endings, the trailing blank of comment-less lines
    // and code page 437 bytes must all come back unchanged.
    EXPECT_EQ(again.content, row.content);
  }
}

TEST(RoundTrip, DatToRigmemToDatKeepsEveryChannel) {
  for (const RoundTripRow& row : round_trip_rows()) {
    SCOPED_TRACE(row.name);
    Reading dat = read_dat(row.content);
    Writing rigmem = write_rigmem(dat.list);
    // Unlike the CHIRP path, the rigmem writer may report nothing at all, even for a duplex shift.
    EXPECT_TRUE(rigmem.reports.empty()) << rigmem.reports.front().text;
    Reading back = read_rigmem(rigmem.content);
    EXPECT_TRUE(back.reports.empty()) << back.reports.front().text;
    Writing again = write_dat(back.list);
    EXPECT_TRUE(again.reports.empty());
    EXPECT_EQ(again.content, row.content);
  }
}

TEST(RoundTrip, CsvFilesLeaveEmptyChannelsOutAndSpeakUtf8) {
  // Channel 1 is empty; channel 2 has a "-" shift and a code page 437 byte 0x82 in its comment.
  Reading dat = read_dat(data_file({empty_line(), "FM,145.60000 - CAF\x82"}));
  Writing chirp = write_chirp(dat.list);
  // Drops the header row by taking everything after the first CR LF.
  std::string body = chirp.content.substr(chirp.content.find("\r\n") + 2);
  // The empty channel gets no row, the comment's leading "-" leaves the name and appears as the
  // duplex field with 0.600000, and byte 0x82 comes out as the UTF-8 pair C3 A9.
  EXPECT_EQ(body,
            "2,CAF\xC3\xA9,145.600000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,"
            "\r\n");
  Writing rigmem = write_rigmem(dat.list);
  // Rigmem lines end in LF alone, the frequency is whole hertz, and the shift sits in rptr_shift
  // with no offset value.
  EXPECT_EQ(rigmem.content,
            "num,channel_desc,freq,mode,width,rptr_shift,\n"
            "2,CAF\xC3\xA9,145600000,FM,0,-,\n");
}

// A shift without a known offset: CHIRP is given the band's usual offset, said as assumed, or,
// where no offset is usual, none at all (never 0 Hz), said as unknown.
TEST(RoundTrip, ChirpGetsTheUsualOffsetOfTheBandOrNone) {
  // offset is the expected fifth CSV field; report is text the single report must contain, or
  // nullptr when no report may appear at all.
  struct Case {
    const char* name;
    const char* line;
    const char* offset;
    const char* report;
  };
  const Case kCases[] = {
      {"2 m", "FM,146.94000 - RPT", "0.600000", "shift - with the band's usual offset 0.600000"},
      {"70 cm", "FM,442.10000 + RPT", "5.000000", "shift + with the band's usual offset 5.000000"},
      {"1.25 m", "FM,224.50000 -", "1.600000", "usual offset 1.600000"},
      {"6 m", "FM,053.05000 -", "1.000000", "usual offset 1.000000"},
      {"10 m FM", "FM,029.62000 -", "0.100000", "usual offset 0.100000"},
      {"23 cm", "FM,1282.50000 -", "12.000000", "usual offset 12.000000"},
      {"20 m", "FM,014.30000 -", "", "offset unknown"},
      {"simplex", "FM,146.52000 S", "0.000000", nullptr},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.name);
    Writing chirp = write_chirp(read_dat(data_file({row.line})).list);
    std::string body = chirp.content.substr(chirp.content.find("\r\n") + 2);
    std::vector<std::string> fields;
    // Splits on every comma; after the last comma find returns npos, so substr takes the rest and
    // the loop stops, e.g. "a,b" gives "a" and "b".
    for (std::size_t start = 0, comma = 0; comma != std::string::npos; start = comma + 1) {
      comma = body.find(',', start);
      fields.push_back(body.substr(start, comma - start));
    }
    // Makes sure index 4 exists before it is read.
    ASSERT_GT(fields.size(), 4u);
    EXPECT_EQ(fields[4], row.offset);
    if (row.report == nullptr) {
      EXPECT_TRUE(chirp.reports.empty());
    } else {
      ASSERT_EQ(chirp.reports.size(), 1u);
      EXPECT_NE(chirp.reports[0].text.find(row.report), std::string::npos) << chirp.reports[0].text;
    }
  }
}

// A backup's empty channels survive both formats it may take, and a conversion between them.
TEST(RoundTrip, RecordedEmptyChannelsSurviveDatAndChirp) {
  ChannelList list;
  list.channels.push_back({3, "FM", 146'520'000, "", 3});
  // Channels 1, 2 and 5 are recorded as empty, and channel 4 is neither recorded nor used.
  list.empty_channels = {1, 2, 5};
  Writing dat = write_dat(list);
  // Recorded empty channels carry the "(empty channel)" comment, while unrecorded channel 4 is a
  // plain empty line; the file runs up to the highest number, 5.
  EXPECT_EQ(dat.content,
            "---,---------- (empty channel)\r\n---,---------- (empty channel)\r\n"
            "FM,146.52000 \r\n---,---------- \r\n---,---------- (empty channel)\r\n");
  Reading from_dat = read_dat(dat.content);
  // Only the marked lines are read back as recorded empties, not the plain line for channel 4.
  EXPECT_EQ(from_dat.list.empty_channels, (std::vector<int>{1, 2, 5}));
  ASSERT_EQ(from_dat.list.channels.size(), 1u);
  Writing chirp = write_chirp(from_dat.list);
  // CHIRP keeps recorded empty channel 5 as a row with that name and no frequency.
  EXPECT_NE(chirp.content.find("\r\n5,(empty channel),,"), std::string::npos) << chirp.content;
  Reading from_chirp = read_chirp(chirp.content);
  EXPECT_TRUE(from_chirp.reports.empty()) << from_chirp.reports.front().text;
  EXPECT_EQ(from_chirp.list.empty_channels, (std::vector<int>{1, 2, 5}));
  ASSERT_EQ(from_chirp.list.channels.size(), 1u);
  EXPECT_EQ(from_chirp.list.channels[0].number, 3);

  // Out of order, again, taken by a channel, or outside 0-999: kept in order, the rest reported.
  Reading odd = read_chirp(
      "Location,Name,Frequency\n7,(empty channel),\n4,(empty channel),\n7,(empty channel),\n"
      "5,A,146.52\n5,(empty channel),\n2000000000,(empty channel),\n4,B,146.52\n");
  // Trace: 7 and 4 are kept and sorted; the second 7 is a repeat; the empty 5 comes after channel
  // A already holds 5; 2000000000 is out of range; and B at 4 meets a recorded empty. That makes
  // four reports.
  EXPECT_EQ(odd.list.empty_channels, (std::vector<int>{4, 7}));
  ASSERT_EQ(odd.list.channels.size(), 1u);
  EXPECT_EQ(odd.list.channels[0].number, 5);
  EXPECT_EQ(odd.reports.size(), 4u);
}

TEST(RoundTrip, NarrowFmIsNfmInChirpAndANarrowWidthInRigmem) {
  Reading dat = read_dat(data_file({"FMn,145.50000 NARROW"}));
  // The "FMn" mode becomes NFM in CHIRP, and FM with a 7000 width in rigmem.
  EXPECT_NE(write_chirp(dat.list).content.find(",NFM,"), std::string::npos);
  EXPECT_NE(write_rigmem(dat.list).content.find(",FM,7000,"), std::string::npos);
  // The reader also accepts Hamlib's FMN mode, with width 0, as FMn.
  Reading hamlib_narrow = read_rigmem("num,freq,mode,width,\n1,145500000,FMN,0,\n");
  ASSERT_EQ(hamlib_narrow.list.channels.size(), 1u);
  EXPECT_EQ(hamlib_narrow.list.channels[0].mode, "FMn");
}

}  // namespace
}  // namespace exchange
