// Every wait has a way out and says why: a long pacing delay, a serial device that has gone, a
// settle wait too short for the reply, a port that cannot be opened, and data file names that
// lead to something other than a regular file or to a file far too large.  Each in virtual time
// against the simulated bus.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "sim/radio.h"
#include "support/program_world.h"

namespace {

using sim::kSecond;
using testing_support::ProgramWorld;

bool on_some_screen(const ProgramWorld& w, const std::string& text) {
  return !w.screen_when(text).empty();
}

TEST(WayOut, EscapeEndsALongPacingDelay) {
  // Item 11 with 32767 ticks makes each frame wait about half an hour; Escape gets out of the
  // poll after it at once, and the delay can be set back.
  ProgramWorld w;
  w.bus.add_radio(0x10);
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.type_line("11");
  w.terminal.type_line("32767");
  w.terminal.press_at(10 * kSecond, console::key::kEscape);
  w.terminal.type_line("11");
  w.terminal.type_line("1");
  w.terminal.type_line("12");
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_LT(w.clock.now(), 60 * kSecond);
  // The start-up poll and the poll after the delay went back to 1: nothing went out during the
  // long wait that Escape ended.
  EXPECT_EQ(w.frames().size(), 4u);
  EXPECT_EQ(w.program.link_settings.pacing_delay, 1);
}

TEST(WayOut, ASerialDeviceThatGoesAwayIsNamedOnTheScreen) {
  ProgramWorld w;
  w.bus.add_radio(0x10);
  w.start_with_model("3");
  w.terminal.type_line("");
  w.terminal.press_at(10 * kSecond, '0');  // the poll, after the adapter went
  w.terminal.press(console::key::kEnter);
  w.terminal.press_at(100 * kSecond, console::key::kEscape);
  w.terminal.type_line("12");
  w.clock.schedule_at(5 * kSecond, [&w] {
    dynamic_cast<sim::VirtualSerialPort&>(*w.program.port).set_unplugged(true);
  });
  // The screen while the poll waits for the Escape.
  std::vector<std::string> waiting;
  w.clock.schedule_at(50 * kSecond, [&w, &waiting] {
    for (int r = 1; r <= console::kScreenRows; ++r) waiting.push_back(w.row(r));
  });
  ASSERT_EQ(w.program.run(), 0);
  EXPECT_NE(std::find(waiting.begin(), waiting.end(),
                      "THE SERIAL DEVICE IS GONE: the simulated adapter was unplugged"),
            waiting.end());
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), "HIT 'ESC' TO GO BACK TO THE MENU"),
            waiting.end());
}

TEST(WayOut, ASettleWaitShorterThanTheReplyStillEndsTheStartUpPoll) {
  struct Row {
    const char* name;
    const char* model;
    std::uint8_t address;
    const char* port;  // the port menu's choice
    const char* pacing;
  } rows[] = {
      {"IC-275 at 9600 baud, pacing below 0", "3", 0x10, "4", "-5"},
      {"IC-R71A at 1200 baud, pacing 1", "1", 0x1A, "3", "1"},
      {"IC-735 at 1200 baud, pacing 1", "8", 0x04, "3", "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    w.clock.set_horizon(30 * kSecond);  // a poll that never ends fails the test there
    w.bus.add_radio(row.address);
    w.terminal.type_line(row.model);
    w.terminal.type_line(row.port);
    w.terminal.type_line(row.pacing);
    w.terminal.type_line("RIG");
    w.terminal.type_line("12");
    int status = -1;
    EXPECT_NO_THROW(status = w.program.run());
    EXPECT_EQ(status, 0);
    // Each query went out once: the pass read the whole reply.
    EXPECT_EQ(w.frames().size(), 2u);
    EXPECT_LT(w.clock.now(), 5 * kSecond);
  }
}

TEST(WayOut, APortThatCannotBeOpenedIsNamedAndAskedAgain) {
  ProgramWorld w;
  w.bus.add_radio(0x10);
  w.ports.fail_with = "cannot open /dev/ttyS1: No such file or directory";
  w.terminal.type_line("3");
  w.terminal.type_line("");               // COM2: cannot be opened
  w.terminal.press_at(2 * kSecond, '2');  // COM1 at 9600 opens
  w.terminal.press(console::key::kEnter);
  w.terminal.type_line("");
  w.terminal.type_line("");
  w.terminal.type_line("12");
  w.clock.schedule_at(1 * kSecond, [&w] { w.ports.fail_with.clear(); });
  ASSERT_EQ(w.program.run(), 0);
  std::vector<std::string> again = w.screen_when("SERIAL PORT NOT OPENED");
  ASSERT_FALSE(again.empty());
  auto message = std::find(again.begin(), again.end(),
                           "SERIAL PORT NOT OPENED: cannot open /dev/ttyS1: No such file or "
                           "directory");
  ASSERT_NE(message, again.end());
  // The port menu follows it at once, before the pacing question.
  EXPECT_TRUE(std::any_of(message, again.end(), [](const std::string& row) {
    return row.find("SELECT A NUMBER FOR YOUR CI-V INTERFACE") != std::string::npos;
  }));
  EXPECT_EQ(w.ports.opened.front(), "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP");
  EXPECT_EQ(w.ports.opened.back(), "COM1:9600,N,8,1,BIN,RS,CD,CS,DS,OP");
  EXPECT_EQ(w.frames().size(), 2u);
}

TEST(WayOut, AnErrorExitRemovesTheBlankFileItCreated) {
  // The port opens at its choice but not again at the data-file step: the program ends with
  // status 1, and the blank RIG.DAT it had just made goes with it; a file that was there stays.
  for (bool was_there : {false, true}) {
    SCOPED_TRACE(was_there ? "a file that was there" : "a file the program created");
    ProgramWorld w;
    if (was_there) w.directory.write("RIG.DAT", "---,----------\r\n");
    w.terminal.type_line("3");
    w.terminal.type_line("");
    w.terminal.press_at(2 * kSecond, console::key::kEnter);  // the pacing question
    w.terminal.type_line("RIG");
    w.clock.schedule_at(1 * kSecond, [&w] { w.ports.fail_with = "cannot open /dev/ttyS1: gone"; });
    EXPECT_EQ(w.program.run(), 1);
    EXPECT_EQ(w.program.exit_message, "cannot open /dev/ttyS1: gone");
    EXPECT_EQ(w.directory.exists("RIG.DAT"), was_there);
  }
}

TEST(WayOut, DataFileNamesThatAreNoRegularFileAreRefusedAndAskedAgain) {
  struct Row {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* message;
  } rows[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "DATA FILE NOT USED: PIPE.DAT is not a regular file"},
      {"a link to /dev/zero",
       [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
       "DATA FILE NOT USED: PIPE.DAT is not a regular file"},
      {"a directory", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
       "DATA FILE NOT USED: PIPE.DAT is not a regular file"},
      {"a file over 16 MB",
       [](const std::string& path) {
         std::ofstream{path};
         std::filesystem::resize_file(path, 17 * 1024 * 1024);  // sparse: costs no disk
       },
       "DATA FILE NOT USED: PIPE.DAT is too large for a data file (over 16 MB)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    w.bus.add_radio(0x10);
    row.make(w.directory.path_of("PIPE.DAT"));
    w.start_with_model("3");
    w.terminal.type_line("PIPE");
    w.terminal.type(" ");         // the refusal's pause
    w.terminal.type_line("RIG");  // asked again
    w.terminal.type_line("12");
    ASSERT_EQ(w.program.run(), 0);
    std::vector<std::string> refused = w.screen_when(row.message);
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(w.program.data_file_name, "RIG.DAT");
    EXPECT_TRUE(w.directory.exists("PIPE.DAT"));
  }
}

TEST(WayOut, SavingOverAFifoFailsAtOnce) {
  ProgramWorld w;
  w.bus.add_radio(0x10);
  ASSERT_EQ(::mkfifo(w.directory.path_of("PIPE.DAT").c_str(), 0600), 0);
  w.start_with_model("3");
  w.terminal.type_line("RIG");
  w.terminal.type_line("8");
  w.terminal.type_line("N");
  w.terminal.type_line("PIPE.DAT");
  w.terminal.type(" ");
  w.terminal.type_line("12");
  ASSERT_EQ(w.program.run(), 0);
  EXPECT_TRUE(on_some_screen(w, "DATA NOT SAVED: cannot read PIPE.DAT: not a regular file"));
  struct stat info {};
  ASSERT_EQ(::lstat(w.directory.path_of("PIPE.DAT").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
