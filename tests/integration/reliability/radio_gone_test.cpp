// A radio that stops answering, refuses everything or is unplugged in the middle of a session:
// Escape gets the user out of the wait, what was read so far stays in the table, nothing else
// changes (not the data file, not the radio's memories), and the program goes on and quits.

#include <gtest/gtest.h>

#include <memory>

#include "read_session.h"

namespace reliability {
namespace {

using sim::kSecond;

// Calls `then` once the line has carried the controller's select of this channel.
void on_select(ReadSession& s, int channel, std::function<void()> then) {
  auto window = std::make_shared<civ::Bytes>();
  const civ::Bytes select = {'\xFE', '\xFE', '\x10', '\xE0', '\x08', static_cast<char>(channel)};
  s.w.bus.add_monitor([window, select, then](const sim::HeardByte& heard) {
    *window += static_cast<char>(heard.value);
    if (window->size() > select.size()) window->erase(0, 1);
    if (*window == select) then();
  });
}

sim::VirtualSerialPort& program_port(ReadSession& s) {
  return dynamic_cast<sim::VirtualSerialPort&>(*s.w.program.port);
}

TEST(RadioGone, SilentAtTheStartUpPollThenBackForARead) {
  ReadSession s;
  s.radio.faults().silent = true;
  s.w.start_with_model("3");
  s.w.terminal.type_line("RIG");
  s.w.terminal.press_at(30 * kSecond, console::key::kEscape);
  s.w.clock.schedule_at(40 * kSecond, [&s] { s.radio.faults().silent = false; });
  s.w.terminal.press_at(50 * kSecond, '1');
  s.w.terminal.press(console::key::kEnter);
  s.w.terminal.type_line("1,3");
  s.w.terminal.type_line("12");
  s.w.terminal.type_line("D");  // the channels read are not saved
  ASSERT_EQ(s.run(), 0);

  std::vector<std::string> menu = s.w.screen_when("WHAT NUMBER");
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[0], "PRESENT FREQUENCY = 0 Mhz, MODE = , BANDWIDTH = WIDE");
  EXPECT_EQ(menu[1], "THERE ARE 99 RECORDS IN THE FILE RIG.DAT");
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kRadiosValue);
  for (int n = 4; n <= 99; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kAsLoaded);
  EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
}

TEST(RadioGone, EscapeInTheMiddleOfAReadKeepsWhatWasRead) {
  struct Row {
    const char* name;
    std::function<void(ReadSession&)> at_fifth_select;
  } rows[] = {
      {"the radio falls silent", [](ReadSession& s) { s.radio.faults().silent = true; }},
      {"the radio refuses everything (FA)",
       [](ReadSession& s) { s.radio.faults().refuse_everything = true; }},
      {"the adapter is unplugged", [](ReadSession& s) { program_port(s).set_unplugged(true); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReadSession s;
    on_select(s, 5, [&s, &row] { row.at_fifth_select(s); });
    s.w.start_with_model("3");
    s.w.terminal.type_line("RIG");
    s.w.terminal.type_line("1");
    s.w.terminal.type_line("1,10");
    s.w.terminal.press_at(300 * kSecond, console::key::kEscape);
    s.w.terminal.type_line("12");
    s.w.terminal.type_line("D");  // the channels read are not saved
    ASSERT_EQ(s.run(), 0);

    for (int n = 1; n <= 4; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kRadiosValue);
    for (int n = 5; n <= 99; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kAsLoaded);
    EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
    for (int n = 1; n <= kFilledChannels; ++n) EXPECT_EQ(s.radio.channel(n), radio_channel(n));
    // Straight back to the status display and the menu: no restore, no poll.
    std::vector<std::string> frames = s.w.frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().substr(0, 12), "FE FE 10 E0 ");
    EXPECT_NE(frames.back(), "FE FE 10 E0 01 05 01 FD 0D");
    EXPECT_LT(s.w.clock.now(), 301 * kSecond);
  }
}

TEST(RadioGone, RefusalsDuringASendChangeNoMemoryAndEscapeEndsThePoll) {
  ReadSession s;
  s.radio.faults().refuse_everything = true;
  s.w.start_with_model("3");
  s.w.terminal.type_line("RIG");
  s.w.terminal.press_at(20 * kSecond, console::key::kEscape);  // the start-up poll
  s.w.terminal.press_at(21 * kSecond, '7');
  s.w.terminal.press(console::key::kEnter);
  s.w.terminal.type_line("20,29");
  s.w.terminal.press_at(200 * kSecond, console::key::kEscape);  // the poll after the send
  s.w.terminal.type_line("12");
  ASSERT_EQ(s.run(), 0);

  // Every frame of the send went out (it reads nothing back), the radio took none of them.
  int writes = 0;
  for (const std::string& frame : s.w.frames()) writes += frame == "FE FE 10 E0 09 FD 0D" ? 1 : 0;
  EXPECT_EQ(writes, 10);
  for (int n = 1; n <= 99; ++n) {
    EXPECT_EQ(s.radio.channel(n),
              n <= kFilledChannels ? std::optional(radio_channel(n)) : std::nullopt);
  }
  for (int n = 1; n <= 99; ++n) EXPECT_EQ(s.held(n), ReadSession::Held::kAsLoaded);
  EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
}

TEST(RadioGone, UnpluggedAdapterThenQuit) {
  // The adapter goes at the menu; the next poll waits until Escape and quitting still works.
  ReadSession s;
  s.w.start_with_model("3");
  s.w.terminal.type_line("RIG");
  s.w.terminal.press_at(10 * kSecond, '0');  // the menu's poll
  s.w.terminal.press(console::key::kEnter);
  s.w.terminal.press_at(100 * kSecond, console::key::kEscape);
  s.w.terminal.type_line("12");
  s.w.clock.schedule_at(5 * kSecond, [&s] { program_port(s).set_unplugged(true); });
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(s.w.frames().size(), 2u);  // the start-up poll; nothing went out once unplugged
  EXPECT_EQ(s.w.directory.read("RIG.DAT"), data_file_content());
  EXPECT_GE(s.w.clock.now(), 100 * kSecond);
}

}  // namespace
}  // namespace reliability
