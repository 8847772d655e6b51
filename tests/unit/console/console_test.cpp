/*
 * Exercises Console against VirtualConsole, whose scripted terminal holds typed lines and keys in
 * advance and whose screen and simulated clock can be read back. Each test queues input, calls
 * Console methods, then compares screen rows, cursor position or clock time. vc.row drops trailing
 * spaces while screen().row_text keeps the whole padded row, which is why the padding checks use
 * the latter.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "sim/scripted_terminal.h"
#include "support/virtual_console.h"

namespace console {
namespace {

using testing_support::VirtualConsole;

TEST(PromptedEntry, RefusedAnswersAreAskedAgain) {
  VirtualConsole vc;
  vc.terminal.type_line("abc");
  vc.terminal.type_line("40000");
  vc.terminal.type_line("2.5");
  // abc is no number and 40000 overflows, each followed by Redo from start; 2.5 is accepted as 2,
  // and the cursor ends on row 7 after six rows.
  EXPECT_EQ(vc.console.input_number("HOW MANY "), 2);
  EXPECT_EQ(vc.row(1), "HOW MANY ? abc");
  EXPECT_EQ(vc.row(2), "Redo from start");
  EXPECT_EQ(vc.row(3), "HOW MANY ? 40000");
  EXPECT_EQ(vc.row(4), "Overflow");
  EXPECT_EQ(vc.row(5), "Redo from start");
  EXPECT_EQ(vc.row(6), "HOW MANY ? 2.5");
  EXPECT_EQ(vc.screen().row(), 7);
  EXPECT_EQ(vc.screen().column(), 1);
}

TEST(PromptedEntry, EmptyPromptShowsQuestionMarkAlone) {
  VirtualConsole vc;
  vc.terminal.type_line("5");
  vc.terminal.type_line(",");
  vc.terminal.type_line("\"A,B\"");
  // A lone 5 is refused for a pair; a bare comma gives two empty fields, read as 0 and 0.
  EXPECT_EQ(vc.console.input_two_numbers(""), std::make_pair(0, 0));
  EXPECT_EQ(vc.row(1), "? 5");
  EXPECT_EQ(vc.row(2), "Redo from start");
  EXPECT_EQ(vc.row(3), "? ,");
  EXPECT_EQ(vc.console.input_text("NAME"), "A,B");
  EXPECT_EQ(vc.row(4), "NAME? \"A,B\"");
}

TEST(WholeLineEntry, KeepsTheLineExactlyAsTyped) {
  VirtualConsole vc;
  vc.terminal.type_line("  +  600, \"quoted\" ");
  EXPECT_EQ(vc.console.input_line(""), "  +  600, \"quoted\" ");
  EXPECT_EQ(vc.screen().row(), 2);
}

TEST(LineEditor, EditingKeysChangeTheLineAndTheScreen) {
  VirtualConsole vc;
  vc.terminal.type("ABCD");
  vc.terminal.press(key::kBackspace);   // ABC
  vc.terminal.press(key::kHome);
  vc.terminal.type("X");                // XABC
  vc.terminal.press(key::kRight);
  vc.terminal.press(key::kDelete);      // XAC
  vc.terminal.press(key::kEnd);
  vc.terminal.type("Z");                // XACZ
  vc.terminal.press(key::kEnter);
  EXPECT_EQ(vc.console.input_line("> "), "XACZ");
  EXPECT_EQ(vc.row(1), "> XACZ");
  vc.terminal.type("JUNK");
  // Ctrl-U discards JUNK, so only OK is returned and shown.
  vc.terminal.press(key::kCtrlU);
  vc.terminal.type_line("OK");
  EXPECT_EQ(vc.console.input_line(""), "OK");
  EXPECT_EQ(vc.row(2), "OK");
}

TEST(LineEditor, LongLineWrapsAndScrollsAtTheBottom) {
  VirtualConsole vc;
  // Starting on the last row, the prompt and the text make 102 characters, 80 on the first row and
  // 22 on the next, and the screen scrolls so they end on rows 23 and 24 with the cursor on 25.
  vc.console.position(25, 1);
  std::string typed(100, 'Q');
  vc.terminal.type_line(typed);
  EXPECT_EQ(vc.console.input_line("? "), typed);
  EXPECT_EQ(vc.row(23), "? " + std::string(78, 'Q'));
  EXPECT_EQ(vc.row(24), std::string(22, 'Q'));
  EXPECT_EQ(vc.screen().row(), 25);
}

TEST(CentredLine, PadsBothEndsToSeventyNineOrSeventyEight) {
  VirtualConsole vc;
  // The left padding is (79 - length) / 2: 48 / 2 = 24, 40 / 2 = 20, 75 / 2 = 37, and 1 / 2 = 0
  // for the 78 characters.
  vc.console.centred_line("WHAT KIND OF RADIO DO YOU HAVE?");
  vc.console.centred_line("SELECT A NUMBER FOR YOUR CI-V INTERFACE");
  vc.console.centred_line("EVEN");
  vc.console.centred_line(std::string(78, 'L'));
  EXPECT_EQ(vc.screen().row_text(1),
            std::string(24, ' ') + "WHAT KIND OF RADIO DO YOU HAVE?" + std::string(25, ' '));
  EXPECT_EQ(vc.screen().row_text(2),
            std::string(20, ' ') + "SELECT A NUMBER FOR YOUR CI-V INTERFACE" + std::string(21, ' '));
  EXPECT_EQ(vc.screen().row_text(3), std::string(37, ' ') + "EVEN" + std::string(39, ' '));
  EXPECT_EQ(vc.row(4), std::string(78, 'L'));
}

TEST(WriteNumber, RunOnAndZoneAdvance) {
  VirtualConsole vc;
  vc.console.write_run_on("DELAY IS NOW ");
  vc.console.write_number(4);
  vc.console.write_run_on("OLD DATA     CH");
  // write_number(4) adds " 4 ", a blank on either side, after the run-on text; the row with CH 7
  // reaches column 17, and zone_advance moves on to column 29, leaving 11 spaces before FM.
  vc.console.write_number(7, true);
  vc.console.zone_advance();
  vc.console.write_line("FM,146.52000, ");
  EXPECT_EQ(vc.screen().row_text(1).substr(0, 16), "DELAY IS NOW  4 ");
  EXPECT_EQ(vc.row(2), "OLD DATA     CH 7" + std::string(11, ' ') + "FM,146.52000,");
}

TEST(Keys, PollWaitingFlushAndTakeEscape) {
  VirtualConsole vc;
  EXPECT_EQ(vc.console.poll_key(), -1);
  vc.terminal.press_at(0, 'A');
  vc.terminal.press_at(0, key::kEscape);
  vc.terminal.press_at(0, 'B');
  EXPECT_TRUE(vc.console.key_waiting());
  EXPECT_TRUE(vc.console.key_waiting());  // the key stays
  // take_escape finds the Escape though A is ahead of it and removes only that key, so A is still
  // polled first and flush_keys then drops B.
  EXPECT_TRUE(vc.console.take_escape());
  EXPECT_FALSE(vc.console.take_escape());
  EXPECT_EQ(vc.console.poll_key(), 'A');
  vc.console.flush_keys();
  EXPECT_FALSE(vc.console.key_waiting());
}

TEST(Keys, WaitingForAKeyTheScriptDoesNotHoldFailsAtOnce) {
  VirtualConsole vc;
  vc.console.write_line("HIT A KEY");
  try {
    vc.console.wait_key();
    FAIL() << "no failure";
  } catch (const sim::ScriptExhausted& error) {
    // The failure's text includes the HIT A KEY line written before the wait.
    EXPECT_NE(std::string(error.what()).find("HIT A KEY"), std::string::npos);
  }
}

TEST(Keys, TimedKeysArriveAtTheirInstant) {
  VirtualConsole vc;
  vc.terminal.press_at(3 * sim::kSecond, 'K');
  EXPECT_FALSE(vc.console.key_waiting());
  // wait_key advances the simulated clock to the key's 3 s instant rather than sleeping.
  EXPECT_EQ(vc.console.wait_key(), 'K');
  EXPECT_EQ(vc.clock.now(), 3 * sim::kSecond);
}

// A wait ends on a tick boundary, so one starting mid-tick lasts less than N whole ticks: from
// half a tick, 4 ticks end at 4 * kTickNanos, three and a half ticks later.
TEST(TickWait, LastsBetweenNMinusOneAndNTicks) {
  struct Row {
    const char* name;
    sim::Nanos start;
    long ticks;
    sim::Nanos end;
  } rows[] = {
      {"zero returns at once", 5 * sim::kMillisecond, 0, 5 * sim::kMillisecond},
      {"negative returns at once", 5 * sim::kMillisecond, -3, 5 * sim::kMillisecond},
      {"one tick from a boundary", 0, 1, sim::kTickNanos},
      {"one tick from late in a tick", sim::kTickNanos - 1, 1, sim::kTickNanos},
      {"36 ticks, about two seconds", 0, 36, 36 * sim::kTickNanos},
      {"four ticks from mid-tick", sim::kTickNanos / 2, 4, 4 * sim::kTickNanos},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    VirtualConsole vc;
    vc.clock.advance_to(row.start);
    long before = vc.clock.ticks();
    vc.console.tick_wait(row.ticks);
    EXPECT_EQ(vc.clock.now(), row.end);
    if (row.ticks > 0) {
      EXPECT_EQ(vc.clock.ticks() - before, row.ticks);
    }
  }
}

}  // namespace
}  // namespace console
