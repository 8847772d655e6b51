// Whole sessions of the program in virtual time against the simulated bus: every frame on the
// wire, the screens and the files on disk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/radio.h"
#include "support/program_world.h"

namespace {

using testing_support::ProgramWorld;

constexpr std::uint8_t kFm = 0x05, kUsb = 0x01, kCw = 0x03, kLsb = 0x00;

// An IC-275 at 10h on 145.5 MHz FM, with channels 1, 2, 4 and 5 filled and channel 3 empty.
sim::Radio& add_ic275(ProgramWorld& w) {
  sim::Radio& radio = w.bus.add_radio(0x10);
  radio.set_frequency_by_hand(145'500'000);
  radio.set_mode_by_hand(kFm, 1);
  radio.set_channel(1, sim::Setting{146'520'000, kFm, 1});
  radio.set_channel(2, sim::Setting{14'200'000, kUsb, 1});
  radio.set_channel(3, std::nullopt);
  radio.set_channel(4, sim::Setting{7'050'000, kCw, 1});
  radio.set_channel(5, sim::Setting{3'800'000, kLsb, 1});
  return radio;
}

std::string blank_lines(int from, int to, const char* line = "---,----------") {
  std::string text;
  for (int n = from; n <= to; ++n) text += std::string(line) + "\r\n";
  return text;
}

TEST(Session, ReadFiveChannelsSaveAndQuit) {
  ProgramWorld w;
  add_ic275(w);
  w.start_with_model("3");
  w.terminal.type_line("");     // the default data file IC-275.DAT, not there yet
  w.terminal.type_line("1");    // read memories
  w.terminal.type_line("1,5");
  w.terminal.type_line("8");    // save
  w.terminal.type_line("Y");
  w.terminal.type_line("12");   // quit
  EXPECT_EQ(w.program.run(), 0);

  std::vector<std::string> expected = {
      "FE FE 10 E0 04 FD 0D", "FE FE 10 E0 03 FD 0D",  // the start-up poll
  };
  for (int n = 1; n <= 5; ++n) {
    expected.push_back("FE FE 10 E0 08 0" + std::to_string(n) + " FD 0D");
    expected.push_back("FE FE 10 E0 04 FD 0D");
    expected.push_back("FE FE 10 E0 03 FD 0D");
  }
  expected.push_back("FE FE 10 E0 01 06 FD 0D");              // restore: FM is sent as 06
  expected.push_back("FE FE 10 E0 00 00 00 50 45 01 FD 0D");  // and 145.5000
  for (int poll = 0; poll < 2; ++poll) {                       // after items 1 and 8
    expected.push_back("FE FE 10 E0 04 FD 0D");
    expected.push_back("FE FE 10 E0 03 FD 0D");
  }
  EXPECT_EQ(w.frames(), expected);

  std::vector<std::string> first_menu = w.screen_when("WHAT NUMBER");
  ASSERT_GE(first_menu.size(), 19u);
  EXPECT_EQ(first_menu[0], "PRESENT FREQUENCY = 145.5 Mhz, MODE = FM, BANDWIDTH = WIDE");
  EXPECT_EQ(first_menu[1], "THERE ARE 0 RECORDS IN THE FILE IC-275.DAT");
  EXPECT_EQ(first_menu[3], "<<<   ICOM MEMORY CHANNEL UTILITY   >>>");
  EXPECT_EQ(first_menu[5], "1.  *READ DATA FROM RADIO MEMORIES");
  EXPECT_EQ(first_menu[15], "11.  CHANGE DELAY TO THE COMMUNICATIONS LINE (IS NOW  4 )");
  EXPECT_EQ(first_menu[16], "12.  QUIT, END THE PROGRAM");
  EXPECT_EQ(first_menu[18], "WHAT NUMBER  ?");

  EXPECT_EQ(w.program.table.at(1).mode_text, "FM");
  EXPECT_EQ(w.program.table.at(1).frequency_text, "146.5200");
  EXPECT_EQ(w.program.table.at(2).mode_text, "USB");
  EXPECT_EQ(w.program.table.at(3).mode_text, "---");
  EXPECT_EQ(w.program.table.at(3).frequency_text, "---------");

  std::string saved = "FM,146.5200 \r\nUSB,014.2000 \r\n---,--------- \r\nCW,007.0500 \r\n"
                      "LSB,003.8000 \r\n" +
                      blank_lines(6, 99, "---,---------- ");
  EXPECT_EQ(w.directory.read("IC-275.DAT"), saved);  // kept at quit: it holds data
  EXPECT_EQ(w.directory.read("IC-275.BAK"), blank_lines(1, 99));
}

}  // namespace
