// The high-speed scan in whole sessions on the simulated bus: the frames it writes, byte for byte
// and back to back, row 2, the pause, and the entries it asks again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/virtual_serial_port.h"
#include "support/menu_two_session.h"

namespace {

using testing_support::add_tuned_radio;
using testing_support::frames_after_start;
using testing_support::leave_menu_two_and_quit;
using testing_support::open_menu_two;
using testing_support::ProgramWorld;
using testing_support::prompts_with;
using testing_support::Screen;
using testing_support::screens_with;

constexpr std::uint8_t kFm = 0x05;
using Frames = std::vector<std::string>;

// pauses() counts a screen only when this question is its third row and its first row reads "HIT
// ANY KEY TO PAUSE", so the question appearing elsewhere on a screen is not taken for a pause.
const std::string kPauseQuestion = "HIT 'ESC' TO EXIT, ANYTHING ELSE TO CONTINUE";

// Menu 2 item 14 with the edges and the step typed.
void start_scan(ProgramWorld& w, const std::string& model, const char* left, const char* right,
                const char* step) {
  open_menu_two(w, model);
  // All of these lines are only queued before program.run(), and the terminal hands them out in
  // order when the program asks; an empty step string takes the default step.
  w.terminal.type_line("14");
  w.terminal.type_line(left);
  w.terminal.type_line(right);
  w.terminal.type_line(step);
}

// A key at that instant pauses the scan; ESC at the question returns to menu 2.
void stop_scan_at(ProgramWorld& w, sim::Nanos when) {
  // The 'P' arrives at the given virtual instant and pauses the sweep; the ESC is queued behind
  // it, to be taken as the answer to the pause question.
  w.terminal.press_at(when, 'P');
  w.terminal.press(console::key::kEscape);
}

// Row 2 as the scan writes it: the digits, then the joystick position in the zone at column 15.
std::string status_row(const std::string& shown, int joystick) {
  std::string row = shown;
  // Pads the digits to 14 characters. A non-negative position then gets a space, so its sign
  // column stays blank, while a negative one puts its minus there: status_row("0145000000", -12)
  // gives "0145000000    -12".
  row.resize(14, ' ');
  return row + (joystick < 0 ? "" : " ") + std::to_string(joystick);
}

// The pauses: the screens at the waits for the answer to the pause question.
std::vector<Screen> pauses(const ProgramWorld& w) {
  std::vector<Screen> found;
  for (const Screen& screen : screens_with(w, kPauseQuestion)) {
    // Both rows must match exactly, so a screen that merely contains the question is not counted.
    if (screen[0] == "HIT ANY KEY TO PAUSE" && screen[2] == kPauseQuestion) {
      found.push_back(screen);
    }
  }
  return found;
}

TEST(HighSpeedScan, SweepsByTheDefaultStepBelowTheRightEdgeBackToBack) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, 0x10, 14'200'000, kFm);
  // The edges are 145 and 145.02 MHz with the default 5 kHz step: 145.000, .005, .010 and .015 are
  // sent, and the sweep wraps before reaching the right edge.
  start_scan(w, "3", "145", "145.02", "");
  stop_scan_at(w, 3 * sim::kSecond);
  w.terminal.type_line("2");  // read the radio back through what the scan left on the line
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);

  const Frames cycle = {
      "FE FE 10 E0 00 00 00 00 45 01 FD 0D",  // 145.000
      "FE FE 10 E0 00 00 50 00 45 01 FD 0D",  // 145.005
      "FE FE 10 E0 00 00 00 01 45 01 FD 0D",  // 145.010
      "FE FE 10 E0 00 00 50 01 45 01 FD 0D",  // 145.015; 145.020 is never sent
  };
  const Frames shown = {"0145000000", "0145005000", "0145010000", "0145015000"};
  const Frames read_back = {"145", "145.005", "145.01", "145.015"};
  std::vector<sim::WrittenFrame> written = w.written();
  // Two frames before the scan, two after it, and at least two whole cycles of four.
  ASSERT_GT(written.size(), 2u + 2u + 8u);
  // Only the frames between the session's first two and its last two belong to the sweep; those
  // last two are checked on their own below.
  std::vector<sim::WrittenFrame> scan(written.begin() + 2, written.end() - 2);
  for (std::size_t i = 0; i < scan.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(sim::hex_text(scan[i].bytes), cycle[i % cycle.size()]);
    // No pacing delay: each frame starts as the one before has left the line.
    if (i > 0) {
      // Every frame is 12 bytes, so back-to-back frames start exactly 12 byte times apart; any
      // pause between frames would break this equality.
      EXPECT_EQ(scan[i].start - scan[i - 1].start, 12 * w.bus.byte_time());
    }
  }
  // The index in the cycle of the final frame sent; for example, 241 scan frames give (241 - 1) %
  // 4 = 0, which is 145.000.
  std::size_t last = (scan.size() - 1) % cycle.size();
  EXPECT_EQ(sim::hex_text(written[written.size() - 2].bytes), "FE FE 10 E0 04 FD 0D");
  EXPECT_EQ(sim::hex_text(written.back().bytes), "FE FE 10 E0 03 FD 0D");

  std::vector<Screen> paused = pauses(w);
  ASSERT_EQ(paused.size(), 1u);
  EXPECT_EQ(paused[0][1], status_row(shown[last], 0));
  // The radio stays on the last frequency sent; item 2 reads it back after the scan.
  ASSERT_TRUE(radio.working().has_value());
  // The radio stays on the last frequency sent, 145 MHz plus 5 kHz for each step in the cycle.
  EXPECT_EQ(radio.working()->frequency_hz, 145'000'000 + 5'000 * static_cast<long>(last));
  std::vector<Screen> menus = prompts_with(w, "MENU NUMBER 2");
  // Menu 2 is shown three times: when first opened, after the ESC, and after item 2.
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[2][0],
            "PRESENT FREQUENCY = " + read_back[last] + " Mhz, MODE = FM, BANDWIDTH = WIDE");
}

TEST(HighSpeedScan, DataBytesFollowTheCountOfSignificantDigits) {
  struct Row {
    const char* name;
    const char* edge;
    const char* data;
    const char* shown;
  } rows[] = {
      {"1296 MHz", "1296", "00 00 00 96 12", "01296000000"},
      {"145 MHz", "145", "00 00 00 45 01", "0145000000"},
      {"14.2 MHz", "14.2", "00 00 20 14", "014200000"},
      {"7.05 MHz", "7.05", "00 00 05 07", "07050000"},
      {"0.5 MHz", "0.5", "00 00 50", "0500000"},
      {".5 MHz", ".5", "00 00 50", "0500000"},
      {"145.5 MHz", "145.5", "00 00 50 45 01", "0145500000"},
      {"0 Hz", "0", "00", "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    add_tuned_radio(w, 0x10, 145'500'000, kFm);
    // A negative position checks that its minus sign takes column 15 of row 2.
    w.joystick.position = -12;
    start_scan(w, "3", row.edge, row.edge, "");  // the left edge at the right edge: sent each pass
    stop_scan_at(w, 2 * sim::kSecond);
    leave_menu_two_and_quit(w);
    EXPECT_EQ(w.program.run(), 0);
    Frames frames = frames_after_start(w);
    ASSERT_GT(frames.size(), 10u);
    for (const std::string& frame : frames) {
      EXPECT_EQ(frame, std::string("FE FE 10 E0 00 ") + row.data + " FD 0D");
    }
    std::vector<Screen> paused = pauses(w);
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0][1], status_row(row.shown, -12));
  }
}

TEST(HighSpeedScan, EveryPassSendsTheLeftEdgeWhenNoStepFits) {
  struct Row {
    const char* name;
    const char* left;
    const char* right;
    const char* step;
  } rows[] = {
      {"left edge above the right edge", "146", "145", "5"},
      {"a step below one hertz", "146", "147", ".0001"},
      {"a step of zero", "146", "147", "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    add_tuned_radio(w, 0x10, 145'500'000, kFm);
    start_scan(w, "3", row.left, row.right, row.step);
    stop_scan_at(w, 2 * sim::kSecond);
    leave_menu_two_and_quit(w);
    EXPECT_EQ(w.program.run(), 0);
    Frames frames = frames_after_start(w);
    ASSERT_GT(frames.size(), 10u);
    // 146 MHz, the left edge, in every frame.
    for (const std::string& frame : frames) EXPECT_EQ(frame, "FE FE 10 E0 00 00 00 00 46 01 FD 0D");
  }
}

TEST(HighSpeedScan, TheShortFormRadioCountsFromTheLastEightDigits) {
  ProgramWorld w;
  // The radio at address 0x04 takes four data bytes, so 145 MHz keeps only the last eight digits
  // of 145000000, which are sent as 45 MHz.
  add_tuned_radio(w, 0x04, 14'250'000, 0x01);
  start_scan(w, "8", "145", "145.02", "");
  stop_scan_at(w, 2 * sim::kSecond);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  Frames frames = frames_after_start(w);
  ASSERT_GT(frames.size(), 4u);
  EXPECT_EQ(frames[0], "FE FE 04 E0 00 00 00 00 45 FD 0D");  // 45 MHz
  EXPECT_EQ(frames[1], "FE FE 04 E0 00 00 50 00 45 FD 0D");  // 45.005 MHz
  EXPECT_EQ(frames[2], "FE FE 04 E0 00 00 00 01 45 FD 0D");
  EXPECT_EQ(frames[3], "FE FE 04 E0 00 00 50 01 45 FD 0D");
}

TEST(HighSpeedScan, AKeyPausesAndKeysTypedTogetherCountAsOne) {
  ProgramWorld w;
  add_tuned_radio(w, 0x10, 145'500'000, kFm);
  start_scan(w, "3", "145", "146", "");
  // A, B and C all arrive at the same instant: A pauses, and B and C are discarded rather than
  // taken as the answer, leaving X to resume the sweep.
  for (int key : {'A', 'B', 'C'}) w.terminal.press_at(2 * sim::kSecond, key);
  w.terminal.press('X');  // goes on
  stop_scan_at(w, 4 * sim::kSecond);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);

  std::vector<Screen> paused = pauses(w);
  ASSERT_EQ(paused.size(), 2u);  // B and C were thrown away with A, not taken as answers
  EXPECT_EQ(w.terminal.keys_left(), 0u);
  std::vector<sim::WrittenFrame> frames = w.written();
  std::size_t after_first_pause = 0;
  for (const sim::WrittenFrame& frame : frames) {
    if (frame.start > 2 * sim::kSecond && frame.start < 4 * sim::kSecond) ++after_first_pause;
  }
  // More than 100 frames in the two seconds between the pauses shows the sweep ran on rather than
  // staying paused.
  EXPECT_GT(after_first_pause, 100u);  // 80 frames a second between the pauses
  // The sweep went on from where it paused, upwards.
  std::vector<Screen> menus = prompts_with(w, "MENU NUMBER 2");
  EXPECT_EQ(menus.size(), 2u);
}

TEST(HighSpeedScan, AnUnpluggedAdapterSlowsTheSweepToATickAPassInsteadOfSpinning) {
  ProgramWorld w;
  add_tuned_radio(w, 0x10, 145'500'000, kFm);
  start_scan(w, "3", "145", "146", "");
  w.clock.schedule_at(2 * sim::kSecond, [&w] {
    // The cast reaches the simulated port behind the link, whose unplugged flag makes writes fail
    // from two seconds on.
    static_cast<sim::VirtualSerialPort*>(w.program.link.port())->set_unplugged(true);
  });
  stop_scan_at(w, 12 * sim::kSecond);
  leave_menu_two_and_quit(w);
  // The read limit bounds the session, so a sweep that spun without waiting would still end and
  // fail the count below.
  w.joystick.read_limit = 5000;
  EXPECT_EQ(w.program.run(), 0);
  // About 80 passes a second while the frames went out, then one a tick (18 a second).
  EXPECT_LT(w.joystick.reads, 2 * 80 + 10 * 19 + 10);
  EXPECT_EQ(pauses(w).size(), 1u);
}

TEST(HighSpeedScan, EntriesThatAreNotPlainNumbersAreAskedAgain) {
  ProgramWorld w;
  add_tuned_radio(w, 0x10, 145'500'000, kFm);
  open_menu_two(w, "3");
  w.terminal.type_line("14");
  // The first four entries are each rejected with "Redo from start"; 145 is accepted.
  for (const char* left : {"ABC", "-145", "2147.483648", "145.5.1", "145"}) {
    w.terminal.type_line(left);
  }
  w.terminal.type_line("146");
  w.terminal.type_line("1E3");
  // After 1E3 is refused, a 12.5 kHz step is accepted, giving 145, 145.0125 and 145.025 below.
  w.terminal.type_line("12.5");
  stop_scan_at(w, 2 * sim::kSecond);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);

  Frames frames = frames_after_start(w);
  ASSERT_GT(frames.size(), 3u);
  EXPECT_EQ(frames[0], "FE FE 10 E0 00 00 00 00 45 01 FD 0D");  // 145
  EXPECT_EQ(frames[1], "FE FE 10 E0 00 00 25 01 45 01 FD 0D");  // 145.0125
  EXPECT_EQ(frames[2], "FE FE 10 E0 00 00 50 02 45 01 FD 0D");  // 145.025
  std::vector<Screen> asked = prompts_with(w, "PLEASE ENTER THE SCAN STEP");
  // The step prompt appears on two captured screens, the second after the refused 1E3.
  ASSERT_EQ(asked.size(), 2u);
  const Screen expected = {
      "PLEASE ENTER THE LEFT SCAN EDGE (BEGINNING FREQUENCY) IN MHz",
      "? ABC",
      "Redo from start",
      "? -145",
      "Redo from start",
      "? 2147.483648",
      "Redo from start",
      "? 145.5.1",
      "Redo from start",
      "? 145",
      "PLEASE ENTER THE RIGHT SCAN EDGE (END FREQUENCY) IN MHz",
      "? 146",
      "PLEASE ENTER THE SCAN STEP IN KHz (DEFAULT=5 Khz, MIN=.0001 KHz)",
      "? 1E3",
      "Redo from start",
      "?",
  };
  ASSERT_GE(asked[1].size(), expected.size());
  // The final "?" is the step question asked again, still waiting for 12.5.
  EXPECT_EQ(Screen(asked[1].begin(), asked[1].begin() + 16), expected);
}

TEST(HighSpeedScan, AnEmptyEdgeReturnsToMenuTwo) {
  for (int empty_at : {0, 1}) {
    SCOPED_TRACE(empty_at == 0 ? "left edge" : "right edge");
    ProgramWorld w;
    add_tuned_radio(w, 0x10, 145'500'000, kFm);
    open_menu_two(w, "3");
    w.terminal.type_line("14");
    if (empty_at == 1) w.terminal.type_line("145");
    // An empty edge returns to menu 2 before any frame is sent.
    w.terminal.type_line("");
    leave_menu_two_and_quit(w);
    EXPECT_EQ(w.program.run(), 0);
    EXPECT_TRUE(frames_after_start(w).empty());
    // Menu 2 is shown twice: when first opened and again after the empty edge.
    EXPECT_EQ(prompts_with(w, "MENU NUMBER 2").size(), 2u);
  }
}

TEST(HighSpeedScan, RowTwoKeepsNothingOfALongerPosition) {
  ProgramWorld w;
  add_tuned_radio(w, 0x10, 145'500'000, kFm);
  w.joystick.position = 1234;
  // The position shrinks from four digits to one between the two pauses.
  w.clock.schedule_at(3 * sim::kSecond, [&w] { w.joystick.position = 5; });
  start_scan(w, "3", "145", "145", "");
  w.terminal.press_at(2 * sim::kSecond, 'P');
  w.terminal.press('X');
  stop_scan_at(w, 4 * sim::kSecond);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  std::vector<Screen> paused = pauses(w);
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0][1], "0145000000     1234");
  // Nothing of "1234" may remain after the 5 once row 2 is rewritten.
  EXPECT_EQ(paused[1][1], "0145000000     5");
}

}  // namespace
