/*
 * Tests for the startup dialogues: the banner, radio model menu, serial port menu and pacing delay
 * dialogue, plus the data file name resolution. Each test queues its answers on a VirtualConsole's
 * terminal before the call, and the dialogue reads them in order as if they were keyed. Afterwards
 * the test checks the screen rows and the RadioProfile or LinkSettings the dialogue filled.
 * resolve_data_file_name needs no console and is checked directly against a file choice list.
 */
#include "app/startup_dialogues.h"

#include <gtest/gtest.h>

#include "support/virtual_console.h"
#include "text/text.h"

namespace app {
namespace {

using testing_support::VirtualConsole;

// row_text keeps the padding, so the centring is checked exactly: 29 blanks, 21 characters of text
// and 30 blanks make an 80-column row, with the odd blank on the right.
TEST(Banner, FirstLineIsCentredRevision) {
  VirtualConsole vc;
  show_banner(vc.console);
  EXPECT_EQ(vc.screen().row_text(1),
            std::string(29, ' ') + "Tarnwell Revision 2.5" + std::string(30, ' '));
  EXPECT_EQ(text::trim(vc.row(3)), "VARIOUS UTILITIES FOR ICOM RADIO COMPUTER CONTROL.");
  // The banner leaves the cursor on row 6.
  EXPECT_EQ(vc.screen().row(), 6);
}

// Answers are read as numbers: "3.5" selects model 4 and "2ND" selects model 2, so the answer is
// rounded and text after the leading number is dropped.
TEST(RadioModelMenu, ChoicesFillTheProfile) {
  struct Row {
    const char* answer;
    int model;
    const char* name;
    int address;
    int channels;
    const char* file;
  } rows[] = {
      {"1", 1, "IC-R71A", 0x1A, 32, "IC-R71A.DAT"},
      {"3", 3, "IC-275", 0x10, 99, "IC-275.DAT"},
      {"8", 8, "IC-735", 0x04, 12, "IC-735.DAT"},
      {"12", 12, "IC-970", 0x2E, 99, "IC-970.DAT"},
      {"15", 15, "IC-R9000", 0x2A, 999, "IC-R9000.DAT"},
      {"17", 17, "IC-706", 0x48, 99, "IC-706.DAT"},
      {"3.5", 4, "IC-375", 0x12, 99, "IC-375.DAT"},
      {"2ND", 2, "IC-271", 0x20, 99, "IC-271.DAT"},
  };
  // A fresh console and profile for each row keep one row's answers and fields from reaching the
  // next.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    VirtualConsole vc;
    civ::RadioProfile radio;
    vc.terminal.type_line(row.answer);
    // ASSERT stops the row here if the menu reports no choice, so the field checks never run on an
    // untouched profile.
    ASSERT_TRUE(radio_model_menu(vc.console, radio));
    EXPECT_EQ(radio.model_number, row.model);
    EXPECT_EQ(radio.model_name, row.name);
    EXPECT_EQ(radio.address, row.address);
    EXPECT_EQ(radio.channel_count, row.channels);
    EXPECT_EQ(radio.default_data_file_name, row.file);
  }
}

TEST(RadioModelMenu, ScreenRowsAreAsQuoted) {
  VirtualConsole vc;
  civ::RadioProfile radio;
  vc.terminal.type_line("");
  // An empty answer makes the menu return false.
  EXPECT_FALSE(radio_model_menu(vc.console, radio));
  // 24 blanks, 31 characters of title and 25 blanks make the 80-column row.
  EXPECT_EQ(vc.screen().row_text(1),
            std::string(24, ' ') + "WHAT KIND OF RADIO DO YOU HAVE?" + std::string(25, ' '));
  // Rows 3 to 10 hold the two-column model list, 12 and 13 the late radios, 15 the prompt and 16
  // the echo of the answer.
  EXPECT_EQ(vc.row(3), "1.  IC-R71A             9.  IC-751");
  EXPECT_EQ(vc.row(4), "2.  IC-271 A/H         10.  IC-761");
  EXPECT_EQ(vc.row(10), "8.  IC-735             16.  SPECIAL");
  EXPECT_EQ(vc.row(12), "LATE RADIOS...");
  EXPECT_EQ(vc.row(13), "17. IC-706");
  EXPECT_EQ(vc.row(15), "SELECT A NUMBER");
  EXPECT_EQ(vc.row(16), "?");
  EXPECT_EQ(radio.address, 0);  // declined: nothing changed
}

// The menu is printed from the radio model table; every line stays as it was written out.
TEST(RadioModelMenu, EveryModelLineAsBefore) {
  VirtualConsole vc;
  civ::RadioProfile radio;
  vc.terminal.type_line("");
  EXPECT_FALSE(radio_model_menu(vc.console, radio));
  const char* const lines[] = {
      "1.  IC-R71A             9.  IC-751",   "2.  IC-271 A/H         10.  IC-761",
      "3.  IC-275 A/H         11.  IC-765",   "4.  IC-375 A           12.  IC-970",
      "5.  IC-471 A/H         13.  1271 A/H", "6.  IC-475 A/H         14.  IC-R7000",
      "7.  IC-575 A/H         15.  IC-R9000", "8.  IC-735             16.  SPECIAL",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(vc.row(3 + i), lines[i]);
  // Rows 11 and 14 are the blank lines around the late radios block.
  EXPECT_EQ(vc.row(11), "");
  EXPECT_EQ(vc.row(14), "");
}

TEST(RadioModelMenu, OutOfRangeShowsTheMenuAgainBelow) {
  VirtualConsole vc;
  civ::RadioProfile radio;
  vc.terminal.type_line("18");
  vc.terminal.type_line("16.5");  // the special entry (halves to even)
  vc.terminal.type_line("300");   // does not fit one byte: menu again
  vc.terminal.type_line("16");
  vc.terminal.type_line("32");
  vc.terminal.type_line("150");
  ASSERT_TRUE(radio_model_menu(vc.console, radio));
  EXPECT_EQ(radio.model_number, 16);
  EXPECT_EQ(radio.address, 32);
  EXPECT_EQ(radio.channel_count, 150);
  EXPECT_EQ(radio.default_data_file_name, "SPECIAL.DAT");
  // The channel count question must have appeared somewhere on the final screen.
  EXPECT_NE(vc.screen().dump().find("ENTER THE NUMBER OF MEMORY CHANNELS IN YOUR RADIO"),
            std::string::npos);
}

TEST(RadioModelMenu, SpecialAddressesThatAreFrameBytesAreAskedAgain) {
  // E0 is the controller, FD ends a frame and FE opens one: no radio can answer at them.
  for (const char* address : {"224", "253", "254"}) {
    SCOPED_TRACE(address);
    VirtualConsole vc;
    civ::RadioProfile radio;
    // Each refused address leads back to the model menu, so 16 is typed a second time before 255,
    // the top byte value, is accepted.
    vc.terminal.type_line("16");
    vc.terminal.type_line(address);
    vc.terminal.type_line("16");
    vc.terminal.type_line("255");
    vc.terminal.type_line("10");
    ASSERT_TRUE(radio_model_menu(vc.console, radio));
    EXPECT_EQ(radio.address, 255);
    EXPECT_EQ(radio.channel_count, 10);
  }
}

TEST(SerialPortMenu, ChoicesGivePortSpeedAndOpenText) {
  struct Row {
    // Up to two answers; a nullptr slot is skipped, so most rows type one line.
    const char* answers[2];
    int port, speed;
    const char* open_text;
  } rows[] = {
      {{"", nullptr}, 2, 9600, "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP"},
      {{"1", nullptr}, 1, 1200, "COM1:1200,N,8,1,BIN,RS,CD,CS,DS,OP"},
      {{"2", nullptr}, 1, 9600, "COM1:9600,N,8,1,BIN,RS,CD,CS,DS,OP"},
      {{"3", nullptr}, 2, 1200, "COM2:1200,N,8,1,BIN,RS,CD,CS,DS,OP"},
      {{"5", "4"}, 2, 9600, "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.open_text);
    VirtualConsole vc;
    civ::LinkSettings link;
    for (const char* answer : row.answers) {
      if (answer) vc.terminal.type_line(answer);
    }
    serial_port_menu(vc.console, link);
    EXPECT_EQ(link.port_number, row.port);
    EXPECT_EQ(link.speed, row.speed);
    // Only the port and speed differ between rows; the rest of the open text is the same in every
    // row.
    EXPECT_EQ(civ::port_open_text(link), row.open_text);
  }
}

TEST(SerialPortMenu, OutOfRangeClearsTheScreenAndAsksAgain) {
  VirtualConsole vc;
  civ::LinkSettings link;
  // The line written first shows that the out-of-range answer clears what was already on the
  // screen.
  vc.console.write_line("BANNER");
  vc.terminal.type_line("9");
  vc.terminal.type_line("1");
  serial_port_menu(vc.console, link);
  EXPECT_EQ(vc.row(1), "");  // cleared, then the menu from its empty line
  EXPECT_EQ(text::trim(vc.row(2)), "SELECT A NUMBER FOR YOUR CI-V INTERFACE");
  EXPECT_EQ(vc.row(7), "4.  COM2 9600 BAUD (DEFAULT, HIT 'ENTER')");
  // The refused 9 went with the cleared screen, so only the second answer, 1, is echoed.
  EXPECT_EQ(vc.row(8), "? 1");
}

TEST(PacingDelayDialogue, AnswersSetTheDelayAndTheSettleWait) {
  struct Row {
    const char* answer;
    int delay;
  } rows[] = {{"0", 4},   {"abc", 4}, {"", 4},   {"2.5", 2},   {"3.5", 4},
              {"50", 50}, {"11", 11}, {"-3", 0}, {"99999", 4}, {"7 TICKS", 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    VirtualConsole vc;
    civ::LinkSettings link;
    vc.terminal.type_line(row.answer);
    pacing_delay_dialogue(vc.console, link);
    EXPECT_EQ(link.pacing_delay, row.delay);
    // In every row the settle wait is set to the same value as the pacing delay.
    EXPECT_EQ(link.receive_settle_wait, row.delay);
  }
}

TEST(PacingDelayDialogue, ScreenLines) {
  VirtualConsole vc;
  civ::LinkSettings link;
  vc.terminal.type_line("");
  pacing_delay_dialogue(vc.console, link);
  // The number is printed with a leading blank, hence two spaces before 4.
  EXPECT_EQ(vc.row(4), "THE DELAY TO THE COMMUNICATIONS LINE IS NOW  4");
  // The first 76 columns cover the prompt up to "? ", where the empty answer leaves nothing.
  EXPECT_EQ(vc.screen().row_text(5).substr(0, 76),
            "ENTER A NUMBER FROM 1 TO 10 (1 IS FAST, 10 IS SLOW), OR 'RETURN' TO BYPASS? ");
}

TEST(DataFileName, AnswersResolveToNames) {
  // Listed names are chosen by their 1-based position in this list.
  channels::FileChoiceList three{{"A.DAT", "B.DAT", "C.DAT", "lower.dat", "a.b.DAT"}};
  struct Row {
    const char* answer;
    const char* current;
    const char* name;
    bool too_long;
  } rows[] = {
      {"", "IC-R71A.DAT", "IC-R71A.DAT", false},
      {"myrig.txt", "IC-275.DAT", "MYRIG.DAT", false},
      {"MYRIG", "IC-275.DAT", "MYRIG.DAT", false},
      {"7", "IC-275.DAT", "7.DAT", false},
      {"2", "IC-275.DAT", "B.DAT", false},
      {"2ND", "IC-275.DAT", "B.DAT", false},
      {"2.5", "IC-275.DAT", "B.DAT", false},
      {"  spaced  ", "IC-275.DAT", "SPACED.DAT", false},
      {"ABCDEFGHI", "IC-275.DAT", "ABCDEFGHI.DAT", true},
      {"", "ABCDEFGHI.DAT", "ABCDEFGHI.DAT", true},
      {"0.4", "IC-275.DAT", "0.DAT", false},
      {"4", "IC-275.DAT", "lower.dat", false},
      {"5", "IC-275.DAT", "a.b.DAT", false},  // a listed file loads exactly the file it names
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    DataFileName resolved = resolve_data_file_name(row.answer, row.current, three);
    EXPECT_EQ(resolved.name, row.name);
    EXPECT_EQ(resolved.too_long, row.too_long);
  }
}

}  // namespace
}  // namespace app
