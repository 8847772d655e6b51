// What the menus keep of the user's work: the radio's frequency to 10 Hz through a read, a save and
// a send; the question before unsaved changes are lost; and Escape between the channels of a
// transfer, which keeps what was done and names it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/radio.h"
#include "support/program_world.h"

namespace {

using testing_support::ProgramWorld;

constexpr std::uint8_t kFm = 0x05, kUsb = 0x01;
const std::vector<std::string> kRestore = {"FE FE 10 E0 01 05 01 FD 0D",
                                           "FE FE 10 E0 00 00 00 50 45 01 FD 0D"};

// An IC-275 at 10h on 145.5 MHz FM.
sim::Radio& add_ic275(ProgramWorld& w) {
  sim::Radio& radio = w.bus.add_radio(0x10);
  radio.set_frequency_by_hand(145'500'000);
  radio.set_mode_by_hand(kFm, 1);
  return radio;
}

// Types Escape as soon as the program selects this memory channel (its BCD byte) on the radio.
void escape_at_select(ProgramWorld& w, char channel_bcd) {
  auto window = std::make_shared<std::string>();
  std::string select = {'\xFE', '\xFE', '\x10', '\xE0', '\x08', channel_bcd};
  w.bus.add_monitor([window, select, &w](const sim::HeardByte& heard) {
    *window += static_cast<char>(heard.value);
    if (window->size() > select.size()) window->erase(0, 1);
    if (*window == select) w.terminal.type_now(console::key::kEscape);
  });
}

bool sent(const std::vector<std::string>& frames, const std::string& frame) {
  return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// The first row, on any screen the program waited on, that begins with the text.
std::string row_starting(const ProgramWorld& w, const std::string& text) {
  for (const auto& rows : w.terminal.snapshots) {
    for (const std::string& row : rows) {
      if (row.rfind(text, 0) == 0) return row;
    }
  }
  return {};
}

bool starts_with(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

TEST(KeptWork, AReadKeepsTenHertzInTheTableTheSavedFileAndTheNextSend) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  radio.set_channel(1, sim::Setting{144'320'959, kUsb, 1});
  radio.set_channel(2, sim::Setting{145'999'996, kFm, 1});  // rounds up through every digit
  w.start_with_model("3");
  w.terminal.type_line("");  // IC-275.DAT, created blank
  w.terminal.type_line("1");
  w.terminal.type_line("1,2");
  w.terminal.type_line("2");  // the listing, on the screen
  w.terminal.type_line("N");
  w.terminal.press(console::key::kEscape);  // at the first page's end
  w.terminal.type_line("8");
  w.terminal.type_line("Y");
  w.terminal.type_line("7");
  w.terminal.type_line("1,2");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);

  // The screens show the radio's four decimals, as before.
  EXPECT_EQ(row_starting(w, "1       USB"), "1       USB    144.3209");
  EXPECT_EQ(row_starting(w, "2       FM"), "2       FM     145.9999");
  EXPECT_EQ(w.program.table.at(1).frequency_text, "144.3209");
  // The file and the radio get the fifth.
  EXPECT_TRUE(starts_with(w.directory.read("IC-275.DAT"), "USB,144.32096 \r\nFM,146.00000 \r\n"));
  std::vector<std::string> frames = w.frames();
  EXPECT_TRUE(sent(frames, "FE FE 10 E0 00 60 09 32 44 01 FD 0D"));
  EXPECT_TRUE(sent(frames, "FE FE 10 E0 00 00 00 00 46 01 FD 0D"));
  ASSERT_TRUE(radio.channel(1).has_value());
  EXPECT_EQ(radio.channel(1)->frequency_hz, 144'320'960);
}

TEST(KeptWork, AMovedChannelTakesItsTenHertzAlong) {
  ProgramWorld w;
  sim::Radio& radio = add_ic275(w);
  radio.set_channel(1, sim::Setting{144'320'959, kUsb, 1});
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("1");
  w.terminal.type_line("1,1");
  w.terminal.type_line("4");  // move channel 1 to 2: the fifth decimal goes with it
  w.terminal.type_line("1,1");
  w.terminal.type_line("2");
  w.terminal.type_line("8");
  w.terminal.type_line("Y");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_TRUE(starts_with(w.directory.read("IC-275.DAT"), "---,---------- \r\nUSB,144.32096 \r\n"));
}

TEST(KeptWork, QuitAsksAboutUnsavedChangesAndReturnGoesBack) {
  ProgramWorld w;
  add_ic275(w).set_channel(1, sim::Setting{146'520'000, kFm, 1});
  w.directory.write("IC-275.DAT", "FM,145.50000 CALL\r\n");
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("1");
  w.terminal.type_line("1,1");
  w.terminal.type_line("12");
  w.terminal.type_line("");  // back to the menu
  w.terminal.type_line("12");
  w.terminal.type_line("X");  // not an answer: asked again
  w.terminal.type_line("D");
  EXPECT_EQ(w.program.run(), 0);

  std::vector<std::string> asked = w.screen_when("'RETURN' TO GO BACK?");
  ASSERT_FALSE(asked.empty());
  auto question =
      std::find(asked.begin(), asked.end(), "THE TABLE HAS CHANGED SINCE IT WAS SAVED.");
  ASSERT_NE(question, asked.end());
  ASSERT_NE(question + 1, asked.end());
  EXPECT_EQ(*(question + 1), "SAVE IT (S), DISCARD THE CHANGES (D), OR 'RETURN' TO GO BACK?");
  // Discarded: the file is as it was loaded.
  EXPECT_EQ(w.directory.read("IC-275.DAT"), "FM,145.50000 CALL\r\n");
  // Going back is the status display and the menu again, without asking the radio.
  std::vector<std::string> frames = w.frames();
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "FE FE 10 E0 03 FD 0D"), 1 + 1 + 1);
}

TEST(KeptWork, ANewFileAfterChangesCanSaveThemFirst) {
  ProgramWorld w;
  add_ic275(w);
  w.directory.write("A.DAT", "FM,145.50000 CALL\r\n");
  w.directory.write("B.DAT", "USB,144.30000 SSB\r\n");
  w.start_with_model("3");
  w.terminal.type_line("A");
  w.terminal.type_line("5");  // memory clear of channel 1
  w.terminal.type_line("1,1");
  w.terminal.type_line("9");
  w.terminal.type_line("S");
  w.terminal.type_line("Y");  // the save's own question
  w.terminal.type_line("B");
  w.terminal.type_line("12");  // nothing unsaved: no question
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_TRUE(starts_with(w.directory.read("A.DAT"), "---,---------- CALL\r\n"));
  EXPECT_EQ(w.program.data_file_name, "B.DAT");
  EXPECT_EQ(w.program.table.at(1).frequency_text, "144.30000");
}

TEST(KeptWork, NothingIsAskedWithoutChanges) {
  ProgramWorld w;
  add_ic275(w);
  w.directory.write("A.DAT", "USB,144.30000 SSB\r\nFM,145.50000 CALL\r\n");
  w.start_with_model("3");
  w.terminal.type_line("A");
  w.terminal.type_line("6");  // a sort that leaves the order as it is
  w.terminal.type_line("1,2");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_TRUE(w.screen_when("THE TABLE HAS CHANGED").empty());
}

TEST(KeptWork, EscapeBetweenChannelsEndsATransferAndTheMenuNamesWhatWasDone) {
  struct Row {
    const char* name;
    const char* item;
    char escape_at;  // Escape is typed as the channel of this BCD byte is selected
    const char* note;
    const char* unsent;  // the select of the channel after the stop
  };
  const Row rows[] = {
      // The radio answers at once: channel 3's queries are done before Escape is looked at.
      {"read", "1", '\x03', "READ STOPPED BY ESCAPE: CHANNELS 1 TO 3 WERE READ",
       "FE FE 10 E0 08 04 FD 0D"},
      {"send", "7", '\x12', "SEND STOPPED BY ESCAPE: CHANNELS 10 TO 12 WERE SENT",
       "FE FE 10 E0 08 13 FD 0D"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    sim::Radio& radio = add_ic275(w);
    for (int n = 1; n <= 5; ++n)
      radio.set_channel(n, sim::Setting{146'000'000 + n * 10'000, kFm, 1});
    w.directory.write("IC-275.DAT",
                      "FM,145.52000 A\r\nFM,145.54000 B\r\nFM,145.56000 C\r\n"
                      "FM,145.58000 D\r\nFM,145.60000 E\r\n");
    escape_at_select(w, row.escape_at);
    w.start_with_model("3");
    w.terminal.type_line("");
    w.terminal.type_line(row.item);
    w.terminal.type_line(std::string(row.item) == "1" ? "1,5" : "10,14");
    w.terminal.type_line("12");
    w.terminal.type_line("D");
    EXPECT_EQ(w.program.run(), 0);

    std::vector<std::string> frames = w.frames();
    EXPECT_FALSE(sent(frames, row.unsent));
    // Back at the menu at once: the restore of 145.5 MHz FM that follows a whole transfer (and the
    // poll after it) is not sent.
    auto restore = std::search(frames.begin() + 2, frames.end(), kRestore.begin(), kRestore.end());
    EXPECT_EQ(restore, frames.end());
    std::vector<std::string> menu;
    for (const auto& rows_seen : w.terminal.snapshots) {
      if (rows_seen.size() > 2 && rows_seen[2] == row.note) {
        menu = rows_seen;
        break;
      }
    }
    ASSERT_FALSE(menu.empty()) << "no menu names the channels done";
    EXPECT_EQ(menu[3], "<<<   ICOM MEMORY CHANNEL UTILITY   >>>");
    EXPECT_EQ(menu[18], "WHAT NUMBER  ?");
  }
}

}  // namespace
