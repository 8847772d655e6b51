// Whole sessions that must neither corrupt a radio's memories nor lose a data file: the bytes on
// the wire, the radio's channels afterwards, the screens and the files on disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "channels/data_file_format.h"
#include "sim/civ_commands.h"
#include "sim/radio.h"
#include "support/program_world.h"

namespace {

using testing_support::ProgramWorld;

// Frames after the start-up poll (the first two).
std::vector<std::string> after_start(const std::vector<std::string>& frames) {
  return {frames.begin() + std::min<std::size_t>(2, frames.size()), frames.end()};
}

bool sent(const std::vector<std::string>& frames, const std::string& frame) {
  return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// The first screen kept at a key wait that holds the text; empty when none does.
std::vector<std::string> screen_with(const ProgramWorld& w, const std::string& text) {
  return w.screen_when(text);
}

// An IC-275 at 10h on 145.5 MHz FM.
sim::Radio& add_ic275(ProgramWorld& w) {
  sim::Radio& radio = w.bus.add_radio(0x10);
  radio.set_frequency_by_hand(145'500'000);
  radio.set_mode_by_hand(sim::kModeFm, sim::kFilterWide);
  return radio;
}

TEST(WireIntegrity, AChannelSentWithAModeReadsBackWithThatMode) {
  struct Row {
    const char* name;
    const char* model;
    std::uint8_t address;
    const char* line;
    const char* set_mode;   // the set-mode frame's data
    const char* read_back;  // the mode text the read gives
  } rows[] = {
      {"FM on the IC-275", "3", 0x10, "FM,146.52000 RPT", "05 01", "FM"},
      {"narrow FM on the IC-275", "3", 0x10, "FMn,146.52000 RPT", "05 02", "FMn"},
      {"FM on the IC-970", "12", 0x2E, "FM,146.52000 RPT", "05", "FM"},
      {"wide FM on the IC-R9000", "15", 0x2A, "WFM,098.50000 BROADCAST", "06", "WFM"},
      {"USB on the IC-275", "3", 0x10, "USB,144.30000 SSB", "01", "USB"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    sim::Radio& radio = w.bus.add_radio(row.address);
    radio.set_channel(1, sim::Setting{14'200'000, sim::kModeCw, sim::kFilterWide});
    w.directory.write("T.DAT", std::string(row.line) + "\r\n");
    w.start_with_model(row.model);
    w.terminal.type_line("T");
    w.terminal.type_line("7");  // send channel 1
    w.terminal.type_line("1,1");
    w.terminal.type_line("1");  // and read it back
    w.terminal.type_line("1,1");
    w.terminal.type_line("12");
    w.terminal.type_line("D");  // the channel read back is not saved
    EXPECT_EQ(w.program.run(), 0);
    char address[3];
    std::snprintf(address, sizeof address, "%02X", row.address);
    EXPECT_TRUE(
        sent(w.frames(), "FE FE " + std::string(address) + " E0 01 " + row.set_mode + " FD 0D"));
    EXPECT_EQ(w.program.table.at(1).mode_text, row.read_back);
  }
}

TEST(WireIntegrity, AModeReplyTheProgramDoesNotKnowIsNeverTheChannelBefore) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  radio.set_channel(1, sim::Setting{146'520'000, sim::kModeFm, sim::kFilterWide});
  radio.set_channel(2, sim::Setting{146'550'000, 0x07, sim::kFilterWide});  // no such mode
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("1");
  w.terminal.type_line("1,2");
  w.terminal.type_line("12");
  w.terminal.type_line("D");  // the channels read are not saved
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(w.program.table.at(1).mode_text, "FM");
  EXPECT_EQ(w.program.table.at(2).mode_text, "?");
  EXPECT_EQ(w.program.table.at(2).frequency_text, "146.5500");
}

TEST(WireIntegrity, ARecordWithoutADuplexMarkIsSentSimplex) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  // Channel 2 held a repeater with a minus shift; the record now sent there has no mark.
  radio.set_channel(2,
                    sim::Setting{146'000'000, sim::kModeFm, sim::kFilterWide, sim::Duplex::kMinus});
  w.directory.write("T.DAT", "FM,146.52000 + RPT\r\nFM,146.55000 SIMPLEX\r\n");
  w.start_with_model("3");
  w.terminal.type_line("T");
  w.terminal.type_line("7");
  w.terminal.type_line("1,2");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::string> expected = {
      "FE FE 10 E0 08 FD 0D",
      "FE FE 10 E0 08 01 FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 00 00 00 52 46 01 FD 0D",
      "FE FE 10 E0 0F 12 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 02 FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 00 00 00 55 46 01 FD 0D",
      "FE FE 10 E0 0F 10 FD 0D",  // no mark: simplex
      "FE FE 10 E0 09 FD 0D",
  };
  std::vector<std::string> frames = after_start(w.frames());
  ASSERT_GE(frames.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + expected.size()), expected);
  ASSERT_TRUE(radio.channel(1).has_value());
  EXPECT_EQ(radio.channel(1)->duplex, sim::Duplex::kPlus);
  ASSERT_TRUE(radio.channel(2).has_value());
  EXPECT_EQ(radio.channel(2)->frequency_hz, 146'550'000);
  EXPECT_EQ(radio.channel(2)->duplex, sim::Duplex::kSimplex);
}

TEST(WireIntegrity, RecordsWhoseFrequencyIsNoPlainNumberAreSkippedWhole) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  radio.set_channel(2, sim::Setting{145'000'000, sim::kModeCw, sim::kFilterWide});
  w.directory.write("T.DAT",
                    "FM,145 GOOD\r\n"
                    "FM,abc\r\n"
                    "FM,-146.52\r\n"
                    "FM,1e308\r\n"
                    "FM,nan\r\n"
                    "FM,0x1F\r\n"
                    "FM,0.0\r\n"
                    "FM,.5\r\n"
                    "FM,---------- S\r\n"
                    "---,abc\r\n");
  w.start_with_model("3");
  w.terminal.type_line("T");
  w.terminal.type_line("7");
  w.terminal.type_line("1,10");
  w.terminal.type_line("");  // the key that the list of skipped channels waits for
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::string> expected = {
      "FE FE 10 E0 08 FD 0D",
      "FE FE 10 E0 08 01 FD 0D",  // 145
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 00 00 00 00 45 01 FD 0D",
      "FE FE 10 E0 0F 10 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 08 FD 0D",  // .5; channels 2 to 7 are neither selected nor written
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 00 00 00 50 00 00 FD 0D",
      "FE FE 10 E0 0F 10 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 09 FD 0D",  // dashes: no frequency, as ever
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 0F 10 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 10 FD 0D",  // no mode: cleared, whatever its frequency
      "FE FE 10 E0 0B FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",  // restore
      "FE FE 10 E0 00 00 00 50 45 01 FD 0D",
      "FE FE 10 E0 04 FD 0D",
      "FE FE 10 E0 03 FD 0D",
  };
  EXPECT_EQ(after_start(w.frames()), expected);
  ASSERT_TRUE(radio.channel(2).has_value());
  EXPECT_EQ(radio.channel(2)->frequency_hz, 145'000'000);  // untouched
  EXPECT_EQ(radio.channel(2)->mode, sim::kModeCw);
  std::vector<std::string> list = screen_with(w, "NOT SENT");
  ASSERT_GE(list.size(), 7u);
  EXPECT_EQ(list[5], "NOT SENT, THE FREQUENCY IS NOT A PLAIN NUMBER: CHANNEL 2 3 4 5 6 7");
  EXPECT_EQ(list[6], "HIT A KEY");
}

}  // namespace

namespace {

// A data file of n channel lines that a save writes back byte for byte.
std::string channel_lines(int from, int to) {
  std::string content;
  for (int n = from; n <= to; ++n) {
    content +=
        "FM,1" + std::to_string(40 + n % 10) + ".50000 CHANNEL " + std::to_string(n) + "\r\n";
  }
  return content;
}

TEST(FileIntegrity, SavesKeepTheLinesOfAFileMadeForALargerRadio) {
  ProgramWorld w;
  add_ic275(w);
  const std::string content = channel_lines(1, 150);
  w.directory.write("BIG.DAT", content);
  w.start_with_model("3");  // 99 channels
  w.terminal.type_line("BIG");
  for (int save = 0; save < 2; ++save) {
    w.terminal.type_line("8");
    w.terminal.type_line("Y");
  }
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(w.directory.read("BIG.DAT"), content);
  EXPECT_EQ(w.directory.read("BIG.BAK"), content);
}

TEST(FileIntegrity, QuitDeletesOnlyAFileThatIsBlankToTheLastByte) {
  struct Row {
    const char* name;
    std::string content;
    bool deleted;
  } rows[] = {
      {"the blank file the program made", channels::blank_data_file(99), true},
      {"frequencies and comments on channels without a mode",
       "---,146.52000 REPEATER\r\n---,---------- NOTE\r\n", false},
      {"a channel after an end-of-file byte",
       channels::blank_data_file(2) + "\x1A" + "FM,146.52000 AFTER\r\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    add_ic275(w);
    w.directory.write("F.DAT", row.content);
    w.start_with_model("3");
    w.terminal.type_line("F");
    w.terminal.type_line("12");
    EXPECT_EQ(w.program.run(), 0);
    EXPECT_EQ(w.directory.exists("F.DAT"), !row.deleted);
    if (!row.deleted) {
      EXPECT_EQ(w.directory.read("F.DAT"), row.content);
    }
  }
}

TEST(FileIntegrity, ASecondInstanceIsToldTheFileIsInUseAndAskedForAnother) {
  ProgramWorld first;
  add_ic275(first);
  first.directory.write("SHARED.DAT", channel_lines(1, 5));
  first.start_with_model("3");
  first.terminal.type_line("SHARED");
  first.terminal.type_line("12");

  // While the first instance shows its main menu, a second one starts in the same directory.
  ProgramWorld second(first.directory.path());
  add_ic275(second);
  second.start_with_model("3");
  second.terminal.type_line("SHARED");
  second.terminal.type_line("");  // the key the message waits for
  second.terminal.type_line("OTHER");
  second.terminal.type_line("12");
  int second_status = -1;
  first.terminal.on_wait = [&](const std::vector<std::string>& rows) {
    bool at_menu = std::find(rows.begin(), rows.end(), "WHAT NUMBER  ?") != rows.end();
    if (at_menu && second_status == -1) second_status = second.program.run();
  };
  EXPECT_EQ(first.program.run(), 0);
  EXPECT_EQ(second_status, 0);
  EXPECT_EQ(first.program.data_file_name, "SHARED.DAT");
  EXPECT_EQ(second.program.data_file_name, "OTHER.DAT");
  std::vector<std::string> refused = second.screen_when("in use");
  ASSERT_FALSE(refused.empty());
  bool told = false;
  for (const std::string& row : refused) {
    told = told || row == "DATA FILE NOT LOADED: SHARED.DAT is in use by process " +
                              std::to_string(::getpid());
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(first.directory.read("SHARED.DAT"), channel_lines(1, 5));
}

TEST(FileIntegrity, ItemNineWithTheAdapterUnpluggedGoesBackToTheMenuWithTheTable) {
  ProgramWorld w;
  add_ic275(w);
  w.start_with_model("3");
  w.terminal.type_line("");   // IC-275.DAT, created blank
  w.terminal.type_line("3");  // data update: channel 1, not yet saved
  w.terminal.type_line("1");
  w.terminal.type_line("Y");
  w.terminal.type_line("FM");
  w.terminal.type_line("146.52");
  w.terminal.type_line("UNSAVED");
  w.terminal.type_line("N");
  w.terminal.type_line("9");  // a new data file, but the port cannot open again
  w.terminal.type_line("D");  // on without saving the channel first
  w.terminal.type_line("OTHER");
  w.terminal.type_line("");   // the key the message waits for
  w.terminal.type_line("8");  // the unsaved channel is still there to save
  w.terminal.type_line("Y");
  w.terminal.type_line("12");
  w.terminal.on_wait = [&](const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      // The port opened when it was chosen and at the first data-file step; the next open fails.
      if (row.find("DEFAULT FILE IS") != std::string::npos && w.ports.opened.size() >= 2) {
        w.ports.fail_with = "cannot open /dev/ttyS1: No such file or directory";
      }
    }
  };
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::string> told = w.screen_when("SERIAL PORT NOT OPENED");
  ASSERT_FALSE(told.empty());
  EXPECT_NE(std::find(told.begin(), told.end(),
                      "SERIAL PORT NOT OPENED: cannot open /dev/ttyS1: No such file or directory"),
            told.end());
  EXPECT_EQ(w.program.data_file_name, "IC-275.DAT");
  EXPECT_EQ(w.directory.read("IC-275.DAT").substr(0, 24), "FM,146.52000 UNSAVED\r\n--");
}

TEST(FileIntegrity, AListedFileLoadsExactlyTheFileItNames) {
  ProgramWorld w;
  add_ic275(w);
  w.directory.write("a.b.DAT", channel_lines(1, 3));
  w.start_with_model("3");
  w.terminal.type_line("1");  // the only file listed
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(w.program.data_file_name, "a.b.DAT");
  EXPECT_EQ(w.program.table.at(1).comment, "CHANNEL 1");
  EXPECT_FALSE(w.directory.exists("a.DAT"));
  EXPECT_EQ(w.directory.read("a.b.DAT"), channel_lines(1, 3));
}

}  // namespace
