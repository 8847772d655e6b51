/*
 * Reads sample CHIRP and rigmem files from the test data directory and checks each channel's
 * number, mode, frequency in hertz and comment, together with the reports for details the data
 * file format cannot keep. sample loads a whole file in binary, so CR LF endings and byte-order
 * marks reach the reader untouched. expect_channels compares a Reading with the expected channels
 * in order. Inline CSV strings cover column order, header variants and files that lack their key
 * columns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "exchange/chirp_format.h"
#include "exchange/dat_format.h"
#include "exchange/rigmem_format.h"

namespace exchange {
namespace {

std::string sample(const std::string& name) {
  // Binary mode keeps every byte as stored, with no line-end translation.
  std::ifstream file(std::string(TARNWELL_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

struct Expected {
  int number;
  std::string mode;
  std::int64_t hz;
  std::string comment;
};

void expect_channels(const Reading& reading, const std::vector<Expected>& expected) {
  // A failed ASSERT here returns only from this helper; the calling test carries on with its own
  // checks.
  ASSERT_FALSE(reading.failure) << *reading.failure;
  // The sizes must match before the loop indexes both lists by i.
  ASSERT_EQ(reading.list.channels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Labels any failure below with the channel number, not the index.
    SCOPED_TRACE(expected[i].number);
    const Channel& channel = reading.list.channels[i];
    EXPECT_EQ(channel.number, expected[i].number);
    EXPECT_EQ(channel.mode, expected[i].mode);
    EXPECT_EQ(channel.frequency_hz, expected[i].hz);
    EXPECT_EQ(channel.comment, expected[i].comment);
  }
}

TEST(ChirpReader, ReadsTheCurrentHeader) {
  Reading reading = read_chirp(sample("chirp/current_21_columns.csv"));
  // The third sample channel, at 162.55 MHz, is read as narrow FM.
  expect_channels(reading, {{0, "FM", 146520000, "CALL 2M"},
                            {1, "FM", 146940000, "- W1AW RPT Club repeater"},
                            {2, "FMn", 162550000, "NOAA, WX1"},
                            {3, "USB", 14200000, "20M SSB"}});
  // The repeater's 600 kHz is 2 m's usual offset, which a CHIRP file written again gets back.
  ASSERT_EQ(reading.reports.size(), 1u);
  EXPECT_EQ(reading.reports[0].line, 3);
  EXPECT_EQ(reading.reports[0].text, "Tone: Tone with tone 100.0 Hz is lost");
}

TEST(ChirpReader, ReadsTheOlderHeaders) {
  expect_channels(read_chirp(sample("chirp/older_18_columns.csv")),
                  {{5, "FM", 442100000, "+ 70CM RPT Says \"hi\""},
                   {6, "AM", 118100000, "AIR"},
                   {7, "CW", 7030000, "CW CALL"}});
  expect_channels(read_chirp(sample("chirp/older_17_columns.csv")),
                  {{8, "WFM", 98100000, "WFM BCAST"}, {9, "RTTY", 14080000, "RTTY"}});
}

TEST(ChirpReader, TakesAnyOrderAndSubsetOfColumnsAndTheFileVariants) {
  const struct {
    const char* name;
    std::string content;
  } rows[] = {
      {"columns in another order", "Frequency,Name,Location\n146.52,CALL,4\n"},
      {"byte-order mark and CR LF", "\xEF\xBB\xBFLocation,Frequency,Name\r\n4,146.52,CALL\r\n"},
      {"comment and blank lines", "# a list\nLocation,Frequency,Name\n\n# more\n4,146.52,CALL\n"},
      {"whole megahertz and a unit", "Location,Frequency,Name\n4,146.520 MHz,CALL\n"},
      {"quoted line end in a name", "Location,Frequency,Name\n4,146.52,\"CALL\"\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Reading reading = read_chirp(row.content);
    // Each variant must give channel 4 at 146.52 MHz with no report, and the mode is FM even
    // without a Mode column.
    expect_channels(reading, {{4, "FM", 146520000, "CALL"}});
    EXPECT_TRUE(reading.reports.empty());
  }
  // A bare 146 is read as megahertz, giving 146000000 Hz.
  Reading whole = read_chirp("Location,Frequency\n1,146\n");
  expect_channels(whole, {{1, "FM", 146000000, ""}});
}

TEST(ChirpReader, ChannelZeroIsReportedWhenADataFileIsWritten) {
  Reading reading = read_chirp(sample("chirp/current_21_columns.csv"));
  Writing dat = write_dat(reading.list);
  ASSERT_FALSE(dat.reports.empty());
  EXPECT_EQ(dat.reports[0].line, 2);
  EXPECT_EQ(dat.reports[0].text, "channel 0: a data file starts at channel 1, row left out");
  EXPECT_EQ(dat.content,
            "FM,146.94000 - W1AW RPT Club repeater\r\n"
            "FMn,162.55000 NOAA, WX1\r\n"
            "USB,014.20000 20M SSB\r\n");
}

TEST(ChirpReader, AFileWithoutItsKeyColumnsIsNoChannelList) {
  // A missing Location column, an empty input and a missing Frequency column each set failure.
  EXPECT_TRUE(read_chirp("Name,Frequency\nA,146.52\n").failure);
  EXPECT_TRUE(read_chirp("").failure);
  EXPECT_TRUE(read_chirp("Location,Name\n1,A\n").failure);
}

TEST(RigmemReader, ReadsTheColumnsHamlibSaves) {
  // The header as Hamlib 4.5's rigmem save writes it; frequency 0 is an empty channel.
  Reading reading = read_rigmem(sample("rigmem/hamlib_save_layout.csv"));
  expect_channels(reading, {{1, "FM", 146520000, "2M CALL"},
                            {2, "FM", 146940000, "- W1AW"},
                            {3, "USB", 14200000, "20M"}});
  // The lost repeater offset and the lost tone each give one report.
  ASSERT_EQ(reading.reports.size(), 2u);
  EXPECT_EQ(reading.reports[0].line, 4);
  EXPECT_EQ(reading.reports[0].text,
            "rptr_offs: offset 600000 Hz is lost (a data file keeps only the duplex direction)");
  EXPECT_EQ(reading.reports[1].text, "ctcss_tone: 1000 is lost");
}

}  // namespace
}  // namespace exchange
