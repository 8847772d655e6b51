// Whole sessions of the program in virtual time against the simulated bus: every frame on the
// wire, the screens and the files on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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
  w.terminal.type_line("");   // the default data file IC-275.DAT, not there yet
  w.terminal.type_line("1");  // read memories
  w.terminal.type_line("1,5");
  w.terminal.type_line("8");  // save
  w.terminal.type_line("Y");
  w.terminal.type_line("12");  // quit
  EXPECT_EQ(w.program.run(), 0);

  std::vector<std::string> expected = {
      "FE FE 10 E0 04 FD 0D", "FE FE 10 E0 03 FD 0D",  // the start-up poll
  };
  for (int n = 1; n <= 5; ++n) {
    expected.push_back("FE FE 10 E0 08 0" + std::to_string(n) + " FD 0D");
    expected.push_back("FE FE 10 E0 04 FD 0D");
    expected.push_back("FE FE 10 E0 03 FD 0D");
  }
  expected.push_back("FE FE 10 E0 01 05 01 FD 0D");           // restore: FM as read back
  expected.push_back("FE FE 10 E0 00 00 00 50 45 01 FD 0D");  // and 145.5000
  for (int poll = 0; poll < 2; ++poll) {                      // after items 1 and 8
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

  // The table keeps each frequency to 10 Hz for the file, beside the four decimals shown.
  std::string saved =
      "FM,146.52000 \r\nUSB,014.20000 \r\n---,--------- \r\nCW,007.05000 \r\n"
      "LSB,003.80000 \r\n" +
      blank_lines(6, 99, "---,---------- ");
  EXPECT_EQ(w.directory.read("IC-275.DAT"), saved);  // kept at quit: it holds data
  EXPECT_EQ(w.directory.read("IC-275.BAK"), blank_lines(1, 99));
}

}  // namespace

namespace {

// Frames after the start-up poll (the first two).
std::vector<std::string> after_start(const std::vector<std::string>& frames) {
  return {frames.begin() + std::min<std::size_t>(2, frames.size()), frames.end()};
}

TEST(Session, SendFourRecordsIntoChannelsTenToThirteen) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  w.directory.write("RPT.DAT",
                    "FM,146.52000 + RPT\r\n---,----------\r\nFM,---------- S\r\n"
                    "USB,014.20000 - SHIFT\r\n");
  w.start_with_model("3");
  w.terminal.type_line("RPT");
  w.terminal.type_line("7");
  w.terminal.type_line("10,13");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);

  std::vector<std::string> expected = {
      "FE FE 10 E0 08 FD 0D",  // memory mode
      "FE FE 10 E0 08 10 FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",  // record 1
      "FE FE 10 E0 00 00 00 52 46 01 FD 0D",
      "FE FE 10 E0 0F 12 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 11 FD 0D",
      "FE FE 10 E0 0B FD 0D",  // record 2: empty
      "FE FE 10 E0 08 12 FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",  // record 3: dashed
      "FE FE 10 E0 0F 10 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 08 13 FD 0D",
      "FE FE 10 E0 01 01 FD 0D",  // record 4
      "FE FE 10 E0 00 00 00 20 14 00 FD 0D",
      "FE FE 10 E0 0F 11 FD 0D",
      "FE FE 10 E0 09 FD 0D",
      "FE FE 10 E0 01 05 01 FD 0D",
      "FE FE 10 E0 00 00 00 50 45 01 FD 0D",  // restore
      "FE FE 10 E0 04 FD 0D",
      "FE FE 10 E0 03 FD 0D",  // poll
  };
  EXPECT_EQ(after_start(w.frames()), expected);
  // The radio took them: channel 10 holds the repeater with its shift; channel 11 stays empty.
  ASSERT_TRUE(radio.channel(10).has_value());
  EXPECT_EQ(radio.channel(10)->frequency_hz, 146'520'000);
  EXPECT_EQ(radio.channel(10)->duplex, sim::Duplex::kPlus);
  EXPECT_FALSE(radio.channel(11).has_value());
  EXPECT_TRUE(w.directory.exists("RPT.DAT"));  // a file with data is kept at quit
}

TEST(Session, MenuNumbersWithAndWithoutThePollAndThePacingDelayItem) {
  ProgramWorld w;
  add_ic275(w);
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("0");   // poll
  w.terminal.type_line("13");  // no poll
  w.terminal.type_line("99");  // no poll
  w.terminal.type_line("-5");  // no poll
  w.terminal.type_line("11");
  w.terminal.type_line("");  // delay 0, then the poll
  w.terminal.type_line("11");
  w.terminal.type_line("7");  // delay 7, then the poll
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);

  std::vector<sim::WrittenFrame> frames = w.written();
  ASSERT_EQ(frames.size(), 8u);  // start-up, item 0 and the two items 11: one poll each
  auto ticks = [](sim::Nanos t) { return static_cast<double>(t) / sim::kTickNanos; };
  // Pacing 4 with settle wait 4: the frequency query starts 8 ticks after the mode query.
  EXPECT_DOUBLE_EQ(ticks(frames[3].start - frames[2].start), 8.0);
  // Pacing 0: the mode query goes out at once; the frequency query follows the 4-tick settle wait.
  EXPECT_GT(ticks(frames[5].start - frames[4].start), 3.0);
  EXPECT_LE(ticks(frames[5].start - frames[4].start), 4.0);
  // Pacing 7, while the settle wait keeps its start-up value of 4.
  EXPECT_EQ(frames[6].start % sim::kTickNanos, 0);
  EXPECT_DOUBLE_EQ(ticks(frames[7].start - frames[6].start), 11.0);
  EXPECT_EQ(w.program.link_settings.pacing_delay, 7);
  EXPECT_EQ(w.program.link_settings.receive_settle_wait, 4);

  std::vector<std::string> asked = w.screen_when("ENTER A NUMBER FOR THE PROGRAM");
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "DELAY WAS  4"), asked.end());
  std::vector<std::string> after_zero = w.screen_when("(IS NOW  0 )");
  EXPECT_FALSE(after_zero.empty());
}

TEST(Session, QuitDeletesABlankFileAndKeepsAFileWithData) {
  {
    ProgramWorld w;
    add_ic275(w);
    w.start_with_model("3");
    w.terminal.type_line("NEWFILE");
    w.terminal.type_line("12");
    EXPECT_EQ(w.program.run(), 0);
    EXPECT_FALSE(w.directory.exists("NEWFILE.DAT"));
  }
  {
    ProgramWorld w;
    add_ic275(w);
    w.directory.write("KEEP.DAT", "USB,014.20000 NET\r\n");
    w.start_with_model("3");
    w.terminal.type_line("KEEP");
    w.terminal.type_line("12");
    EXPECT_EQ(w.program.run(), 0);
    EXPECT_EQ(w.directory.read("KEEP.DAT"), "USB,014.20000 NET\r\n");
  }
}

TEST(Session, ItemNineLoadsAnotherFileAndReopensThePort) {
  ProgramWorld w;
  add_ic275(w);
  w.directory.write("OTHER.DAT", "FM,145.50000 A\r\nUSB,014.20000 B\r\nCW,007.05000 C\r\n");
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("9");
  w.terminal.type_line("OTHER");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  // Opened when the port was chosen, and again at each data-file step.
  EXPECT_EQ(w.ports.opened, (std::vector<std::string>{"COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP",
                                                      "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP",
                                                      "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP"}));
  EXPECT_EQ(w.frames().size(), 4u);  // a poll after each data-file step
  std::vector<std::string> menu = w.screen_when("WHAT NUMBER");
  EXPECT_EQ(w.row(2), "THERE ARE 3 RECORDS IN THE FILE OTHER.DAT");
  EXPECT_EQ(w.program.table.at(3).comment, "C");
  std::vector<std::string> chooser = w.screen_when("INPUT A NUMBER, A NEW NAME");
  ASSERT_FALSE(chooser.empty());
}

// Makes the radio fall silent once it has heard the controller select this channel.
void silence_after_select(ProgramWorld& w, sim::Radio& radio, int channel) {
  auto window = std::make_shared<std::string>();
  std::string select = {'\xFE', '\xFE', '\x10', '\xE0', '\x08', static_cast<char>(channel)};
  w.bus.add_monitor([window, select, &radio](const sim::HeardByte& heard) {
    *window += static_cast<char>(heard.value);
    if (window->size() > select.size()) window->erase(0, 1);
    if (*window == select) radio.faults().silent = true;
  });
}

TEST(Session, EscapeStopsAReadAndKeepsTheChannelsReadSoFar) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  silence_after_select(w, radio, 3);
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("1");
  w.terminal.type_line("1,5");
  w.terminal.press_at(120 * sim::kSecond, console::key::kEscape);
  w.terminal.type_line("12");
  w.terminal.type_line("D");  // the channels read are not saved
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_FALSE(w.screen_when("READ STOPPED BY ESCAPE: CHANNELS 1 TO 2 WERE READ").empty());

  EXPECT_EQ(w.program.table.at(1).mode_text, "FM");
  EXPECT_EQ(w.program.table.at(2).mode_text, "USB");
  EXPECT_EQ(w.program.table.at(3).mode_text, "---");
  EXPECT_EQ(w.program.table.at(3).frequency_text, "----------");  // as loaded, not read
  std::vector<std::string> frames = w.frames();
  auto select3 = std::find(frames.begin(), frames.end(), "FE FE 10 E0 08 03 FD 0D");
  ASSERT_NE(select3, frames.end());
  // After the third select only the mode query was sent, again and again: no restore, no poll.
  ASSERT_GT(frames.end() - select3, 2);
  for (auto it = select3 + 1; it != frames.end(); ++it) EXPECT_EQ(*it, "FE FE 10 E0 04 FD 0D");
  EXPECT_LT(w.clock.now(), 121 * sim::kSecond);
}

TEST(Session, EscapeAtTheStartUpPollGoesOnToTheStatusDisplay) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  radio.faults().silent = true;
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.press_at(10 * sim::kSecond, console::key::kEscape);
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::string> menu = w.screen_when("WHAT NUMBER");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[0], "PRESENT FREQUENCY = 0 Mhz, MODE = , BANDWIDTH = WIDE");
}

TEST(Session, ASerialDeviceThatCannotBeOpenedAgainEndsWithStatusOne) {
  // It opened when its port was chosen, and no longer at the data-file step.
  ProgramWorld w;
  w.terminal.type_line("3");
  w.terminal.type_line("");
  w.terminal.press_at(2 * sim::kSecond, console::key::kEnter);  // the pacing question
  w.terminal.type_line("");
  w.clock.schedule_at(1 * sim::kSecond, [&w] {
    w.ports.fail_with = "cannot open /dev/ttyS1: No such file or directory";
  });
  EXPECT_EQ(w.program.run(), 1);
  EXPECT_EQ(w.program.exit_message, "cannot open /dev/ttyS1: No such file or directory");
  EXPECT_TRUE(w.frames().empty());
}

TEST(Session, EmptyAnswerAtTheRadioModelMenuEndsTheProgram) {
  ProgramWorld w;
  w.terminal.type_line("");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_TRUE(w.ports.opened.empty());
}

}  // namespace
