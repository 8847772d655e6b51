// Two-radio tracking in whole sessions on the simulated bus: radios tuned by hand between passes,
// the frames that follow them byte for byte, the lines printed, and the set-up dialogues.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/link_access.h"
#include "support/menu_two_session.h"

namespace {

using testing_support::add_tuned_radio;
using testing_support::after_nth_frame_from;
using testing_support::frames_after_start;
using testing_support::leave_menu_two_and_quit;
using testing_support::open_menu_two;
using testing_support::ProgramWorld;
using testing_support::prompts_with;
using testing_support::Screen;

constexpr std::uint8_t kFm = 0x05;
using Frames = std::vector<std::string>;

const std::string kRead1 = "FE FE 10 E0 03 FD 0D";
const std::string kRead2 = "FE FE 14 E0 03 FD 0D";

// An IC-275 at 10h on 145 MHz and an IC-475 at 14h on 435 MHz.
struct TwoRadios {
  explicit TwoRadios(ProgramWorld& w)
      : radio_1(add_tuned_radio(w, 0x10, 145'000'000, kFm)),
        radio_2(add_tuned_radio(w, 0x14, 435'000'000, kFm)) {}
  sim::Radio& radio_1;
  sim::Radio& radio_2;
};

// Menu 2 item 13 with the IC-275 as radio 1 and the IC-475 as radio 2, up to the loop.
void start_tracking(ProgramWorld& w, const char* speed, const char* direction) {
  open_menu_two(w, "3");
  w.terminal.type_line("13");
  w.terminal.type_line("3");
  w.terminal.type_line("6");
  w.terminal.type_line(speed);
  w.terminal.type_line(direction);
  w.terminal.type("K");  // the initial frequencies are set
}

// A key typed as the radio ends its nth frame ends the loop at the next pass; then back to the
// main menu and quit.
void end_loop_after_nth_frame_from(ProgramWorld& w, const sim::Radio& radio, int n) {
  after_nth_frame_from(w, radio, n, [&w] {
    w.terminal.press_at(w.clock.now(), 'Q');
    leave_menu_two_and_quit(w);
  });
}

// The screen as it stood just before the loop ended: kept at the last frame the radio ended.
std::shared_ptr<Screen> screen_at_nth_frame_from(ProgramWorld& w, const sim::Radio& radio, int n) {
  auto screen = std::make_shared<Screen>();
  after_nth_frame_from(w, radio, n, [&w, screen] {
    for (int r = 1; r <= console::kScreenRows; ++r) screen->push_back(w.row(r));
  });
  return screen;
}

// The radio's working frequency, or -1 while it shows an empty channel.
std::int64_t frequency_of(const sim::Radio& radio) {
  return radio.working() ? radio.working()->frequency_hz : -1;
}

std::vector<std::string> lines_starting(const Screen& screen, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& row : screen) {
    if (row.rfind(start, 0) == 0) found.push_back(row);
  }
  return found;
}

// One radio is tuned by hand between passes 1 and 2; pass 2 sets the other by the same change
// (forward) or the opposite one (reverse), and prints one line.
TEST(Tracking, OneRadioMovesAndTheOtherFollows) {
  const std::string kSet2Up = "FE FE 14 E0 00 00 00 01 35 04 FD 0D";
  const std::string kSet2Down = "FE FE 14 E0 00 00 00 99 34 04 FD 0D";
  const std::string kSet1Down = "FE FE 10 E0 00 00 50 99 44 01 FD 0D";
  const std::string kSet1Up = "FE FE 10 E0 00 00 50 00 45 01 FD 0D";
  struct Row {
    const char* name;
    const char* speed;
    const char* direction;
    int tuned;                 // the radio tuned by hand: 1 or 2
    std::int64_t shift_hz;     // by how much
    int frames_from_radio_2;   // the loop ends at this frame from radio 2
    Frames frames;             // every frame after the start-up poll
    int follower;              // the radio that was set
    std::int64_t follower_hz;  // its frequency afterwards
    const char* line;
  } rows[] = {
      {"radio 1 up, radio 2 follows forward", "3", "1", 1, 10'000, 5,
       Frames{
           kRead1, kRead2,                  // starting values
           kRead1, kRead2,                  // pass 1
           kRead1, kSet2Up, kRead2,         // pass 2
           kRead1, kRead2, kRead1, kRead2,  // passes 3 and 4
       },
       2, 435'010'000, "RADIO 1 = 145.0100, RADIO 2 = 435.0100"},
      {"radio 1 up, radio 2 follows in reverse", "3", "2", 1, 10'000, 5,
       Frames{
           kRead1, kRead2,                  // starting values
           kRead1, kRead2,                  // pass 1
           kRead1, kSet2Down, kRead2,       // pass 2
           kRead1, kRead2, kRead1, kRead2,  // passes 3 and 4
       },
       2, 434'990'000, "RADIO 1 = 145.0100, RADIO 2 = 434.9900"},
      {"radio 2 down, radio 1 follows forward", "2", "1", 2, -5'000, 4,
       Frames{
           kRead1, kRead2,                     // starting values
           kRead1, kRead2,                     // pass 1
           kRead1, kRead2, kSet1Down, kRead1,  // pass 2
           kRead1, kRead2,                     // pass 3
       },
       1, 144'995'000, "RADIO 1 = 144.9950, RADIO 2 = 434.9950"},
      {"radio 2 down, radio 1 follows in reverse", "2", "2", 2, -5'000, 4,
       Frames{
           kRead1, kRead2,                   // starting values
           kRead1, kRead2,                   // pass 1
           kRead1, kRead2, kSet1Up, kRead1,  // pass 2
           kRead1, kRead2,                   // pass 3
       },
       1, 145'005'000, "RADIO 1 = 145.0050, RADIO 2 = 434.9950"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    TwoRadios radios(w);
    sim::Radio& tuned = row.tuned == 1 ? radios.radio_1 : radios.radio_2;
    const sim::Radio& follower = row.follower == 1 ? radios.radio_1 : radios.radio_2;
    start_tracking(w, row.speed, row.direction);
    // Radio 2's second answer ends pass 1: the radio is tuned before pass 2 reads it.
    after_nth_frame_from(w, radios.radio_2, 2, [&] { tuned.tune_by_hand(row.shift_hz); });
    auto screen = screen_at_nth_frame_from(w, radios.radio_2, row.frames_from_radio_2);
    end_loop_after_nth_frame_from(w, radios.radio_2, row.frames_from_radio_2);
    EXPECT_EQ(w.program.run(), 0);

    EXPECT_EQ(frames_after_start(w), row.frames);
    EXPECT_EQ(frequency_of(follower), row.follower_hz);
    EXPECT_EQ(lines_starting(*screen, "RADIO 1 = "), Frames{row.line});
    // The line follows the set-up's last line; nothing else was printed.
    auto last = std::find_if(screen->rbegin(), screen->rend(), [](auto& r) { return !r.empty(); });
    ASSERT_NE(last, screen->rend());
    EXPECT_EQ(*last, row.line);
    EXPECT_EQ(*(last + 1), "HIT ANY KEY TO EXIT THE SCAN LOOP");
    // Radio 2's model stays; the address is the one used last.
    EXPECT_EQ(w.program.radio.model_name, "IC-475");
    EXPECT_EQ(w.program.radio.address, 0x14);
  }
}

// The link speaks to each tracked radio by that radio's own model: the IC-735 followed by an
// IC-275's change is set with its four-byte frequency frame, though the IC-275 was chosen first.
TEST(Tracking, EachRadioIsSpokenToByItsOwnModel) {
  ProgramWorld w;
  sim::Radio& ic275 = add_tuned_radio(w, 0x10, 145'000'000, kFm);
  sim::Radio& ic735 = add_tuned_radio(w, 0x04, 14'250'000, 0x01);
  open_menu_two(w, "3");
  w.terminal.type_line("13");
  w.terminal.type_line("3");
  w.terminal.type_line("8");
  w.terminal.type_line("3");
  w.terminal.type_line("1");
  w.terminal.type("K");
  after_nth_frame_from(w, ic735, 2, [&] { ic275.tune_by_hand(10'000); });
  end_loop_after_nth_frame_from(w, ic735, 5);
  EXPECT_EQ(w.program.run(), 0);

  EXPECT_EQ(frequency_of(ic735), 14'260'000);
  Frames frames = frames_after_start(w);
  EXPECT_NE(std::find(frames.begin(), frames.end(), "FE FE 04 E0 00 00 00 26 14 FD 0D"),
            frames.end());
}

TEST(Tracking, TheRadioAddressedLastStaysInForce) {
  ProgramWorld w;
  TwoRadios radios(w);
  start_tracking(w, "3", "1");
  after_nth_frame_from(w, radios.radio_2, 2, [&] { radios.radio_2.tune_by_hand(-5'000); });
  // Radio 1's sixth answer is its read-back in pass 2 (after the start-up poll's two, the starting
  // value and pass 1): the key typed then ends the loop after the pass that set radio 1.
  end_loop_after_nth_frame_from(w, radios.radio_1, 6);
  EXPECT_EQ(w.program.run(), 0);

  ASSERT_EQ(frames_after_start(w).size(), 8u);
  EXPECT_EQ(w.program.radio.model_name, "IC-475");
  EXPECT_EQ(w.program.radio.channel_count, 99);
  EXPECT_EQ(w.program.radio.default_data_file_name, "IC-475.DAT");
  EXPECT_EQ(w.program.radio.address, 0x10);
  EXPECT_EQ(inside(w.program.link).current.frequency_text, "144.9950");
  std::vector<Screen> menus = prompts_with(w, "MENU NUMBER 2");
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[1][0], "PRESENT FREQUENCY = 144.995 Mhz, MODE = FM, BANDWIDTH = WIDE");
}

TEST(Tracking, BothRetunedBetweenPassesOnlyRadioOneIsFollowed) {
  ProgramWorld w;
  TwoRadios radios(w);
  start_tracking(w, "3", "1");
  after_nth_frame_from(w, radios.radio_2, 2, [&] {
    radios.radio_1.tune_by_hand(10'000);
    radios.radio_2.tune_by_hand(-5'000);
  });
  auto screen = screen_at_nth_frame_from(w, radios.radio_2, 4);
  end_loop_after_nth_frame_from(w, radios.radio_2, 4);
  EXPECT_EQ(w.program.run(), 0);
  // Radio 2 is set from its last known 435 MHz: its own change is overwritten.
  EXPECT_EQ(frames_after_start(w),
            (Frames{
                kRead1, kRead2, kRead1, kRead2,  // start, pass 1
                kRead1, "FE FE 14 E0 00 00 00 01 35 04 FD 0D", kRead2, kRead1, kRead2,  // pass 3
            }));
  EXPECT_EQ(frequency_of(radios.radio_2), 435'010'000);
  EXPECT_EQ(lines_starting(*screen, "RADIO 1 = "),
            Frames{"RADIO 1 = 145.0100, RADIO 2 = 435.0100"});
}

TEST(Tracking, NothingPrintedWhileNothingMovesAndPassesFollowThePollingDelay) {
  struct Row {
    const char* name;
    const char* speed;
    long delay_ticks;
  } rows[] = {{"slow", "1", 90}, {"medium", "2", 18}, {"fast", "3", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramWorld w;
    TwoRadios radios(w);
    start_tracking(w, row.speed, "2");
    auto screen = screen_at_nth_frame_from(w, radios.radio_2, 6);
    end_loop_after_nth_frame_from(w, radios.radio_2, 6);
    EXPECT_EQ(w.program.run(), 0);
    std::vector<sim::WrittenFrame> frames = w.written();
    ASSERT_EQ(frames.size(), 2u + 12u);
    for (std::size_t i = 2; i < frames.size(); i += 2) {
      EXPECT_EQ(sim::hex_text(frames[i].bytes), kRead1);
      EXPECT_EQ(sim::hex_text(frames[i + 1].bytes), kRead2);
    }
    for (std::size_t i = 4; i + 2 < frames.size(); i += 2) {
      double ticks = static_cast<double>(frames[i + 2].start - frames[i].start) / sim::kTickNanos;
      // A quiet pass: the polling delay and two queries of a pacing delay and a settle wait each.
      EXPECT_DOUBLE_EQ(ticks, static_cast<double>(row.delay_ticks + 2 * (4 + 4)));
    }
    EXPECT_TRUE(lines_starting(*screen, "RADIO 1 = ").empty());
  }
}

TEST(Tracking, ReturnAtTheFirstRadioChoiceChangesNothing) {
  ProgramWorld w;
  TwoRadios radios(w);
  open_menu_two(w, "3");
  w.terminal.type_line("13");
  w.terminal.type_line("");
  w.terminal.type_line("4");
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  std::vector<Screen> asked = prompts_with(w, "SELECT A RADIO.  HIT 'RETURN' TO EXIT");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], "SELECT A RADIO.  HIT 'RETURN' TO EXIT");
  EXPECT_NE(asked[0][1].find("WHAT KIND OF RADIO DO YOU HAVE?"), std::string::npos);
  EXPECT_EQ(w.program.radio.model_name, "IC-275");
  EXPECT_EQ(frames_after_start(w), Frames{"FE FE 10 E0 0E 01 FD 0D"});
}

TEST(Tracking, ReturnAtTheSecondRadioChoiceKeepsTheFirst) {
  ProgramWorld w;
  TwoRadios radios(w);
  open_menu_two(w, "3");
  w.terminal.type_line("13");
  w.terminal.type_line("6");
  w.terminal.type_line("");
  w.terminal.type_line("4");
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  std::vector<Screen> asked = prompts_with(w, "SELECT ANOTHER RADIO.  HIT 'RETURN' TO EXIT");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], "SELECT ANOTHER RADIO.  HIT 'RETURN' TO EXIT");
  EXPECT_EQ(w.program.radio.model_name, "IC-475");
  EXPECT_EQ(w.program.radio.default_data_file_name, "IC-475.DAT");
  EXPECT_EQ(frames_after_start(w), Frames{"FE FE 14 E0 0E 01 FD 0D"});
}

TEST(Tracking, SpeedAndDirectionAreAskedUntilInRange) {
  ProgramWorld w;
  TwoRadios radios(w);
  open_menu_two(w, "3");
  w.terminal.type_line("13");
  w.terminal.type_line("3");
  w.terminal.type_line("6");
  for (const char* speed : {"0", "4", "-1", "", "FAST", "3"}) w.terminal.type_line(speed);
  for (const char* direction : {"0", "3", "1"}) w.terminal.type_line(direction);
  w.terminal.type("K");
  end_loop_after_nth_frame_from(w, radios.radio_2, 2);
  EXPECT_EQ(w.program.run(), 0);

  std::vector<Screen> speeds;
  for (const Screen& screen : prompts_with(w, "SELECT A SPEED FOR POLLING THE RADIOS")) {
    if (!testing_support::shows(screen, "SELECT ONE NUMBER")) speeds.push_back(screen);
  }
  // 0, 4, -1 and the empty answer show the menu again on a cleared screen; FAST is refused by the
  // entry itself, below the menu.
  ASSERT_EQ(speeds.size(), 6u);
  const Screen speed_menu = {"SELECT A SPEED FOR POLLING THE RADIOS",
                             "",
                             "1.  SLOW, ABOUT ONCE EVERY 5 SECONDS",
                             "2.  MEDIUM, ABOUT ONCE A SECOND",
                             "3.  FAST, ABOUT ONCE EVERY 1/18 OF A SECOND",
                             "",
                             "?"};
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_GE(speeds[i].size(), speed_menu.size());
    EXPECT_EQ(Screen(speeds[i].begin(), speeds[i].begin() + 7), speed_menu);
  }
  EXPECT_EQ(speeds[5][7], "Redo from start");

  std::vector<Screen> directions = prompts_with(w, "SELECT ONE NUMBER");
  ASSERT_EQ(directions.size(), 3u);
  const Screen& last = directions[2];
  EXPECT_EQ(std::count(last.begin(), last.end(), "1.  FORWARD RADIO TRACKING"), 3);
  EXPECT_EQ(std::count(last.begin(), last.end(), "2.  REVERSE RADIO TRACKING"), 3);
  EXPECT_EQ(last[6], "? 3");
  EXPECT_EQ(last[7], "");
  EXPECT_EQ(last[8], "1.  FORWARD RADIO TRACKING");

  std::vector<Screen> waiting = prompts_with(w, "SET THE INITIAL RADIO FREQUENCIES AND HIT A KEY");
  EXPECT_TRUE(waiting.empty());  // a single-key wait, not an entry
}

TEST(Tracking, ARadioWithoutAFrequencyIsNoChange) {
  ProgramWorld w;
  TwoRadios radios(w);
  // Radio 2 stands on an empty memory channel; its VFO holds 435 MHz.
  radios.radio_2.set_channel(3, std::nullopt);
  radios.radio_2.select_channel_by_hand(3);
  radios.radio_1.set_channel(5, std::nullopt);
  start_tracking(w, "3", "1");
  // Radio 2's answers: 1 starting value, 2 pass 1, (pass 2 follows radio 1 and does not read
  // radio 2), 3 pass 3, 4 pass 4, 5 read back in pass 5, 6 and 7 passes 6 and 7.
  after_nth_frame_from(w, radios.radio_2, 2, [&] { radios.radio_1.tune_by_hand(10'000); });
  after_nth_frame_from(w, radios.radio_2, 3,
                       [&] { radios.radio_2.select_vfo_by_hand(sim::Vfo::kA); });
  after_nth_frame_from(w, radios.radio_2, 4, [&] { radios.radio_1.tune_by_hand(10'000); });
  after_nth_frame_from(w, radios.radio_2, 5, [&] { radios.radio_1.select_channel_by_hand(5); });
  auto screen = screen_at_nth_frame_from(w, radios.radio_2, 7);
  end_loop_after_nth_frame_from(w, radios.radio_2, 7);
  EXPECT_EQ(w.program.run(), 0);

  EXPECT_EQ(frames_after_start(w),
            (Frames{
                kRead1, kRead2, kRead1, kRead2,  // start: radio 2 without a frequency; pass 1
                kRead1,                          // pass 2: radio 1 moved, radio 2's value unknown
                kRead1, kRead2,                  // pass 3: radio 2 back on its VFO
                kRead1, kRead2,                  // pass 4: its 435 MHz is where it starts
                kRead1, "FE FE 14 E0 00 00 00 01 35 04 FD 0D", kRead2,  // pass 5: followed
                kRead1, kRead2,  // pass 6: radio 1 on an empty channel
                kRead1, kRead2,  // pass 7
            }));
  EXPECT_EQ(lines_starting(*screen, "RADIO 1 = "),
            Frames{"RADIO 1 = 145.0200, RADIO 2 = 435.0100"});
}

TEST(Tracking, AFollowerValueAtOrBelowZeroIsNotSent) {
  ProgramWorld w;
  TwoRadios radios(w);
  radios.radio_2.set_frequency_by_hand(5'000);  // 0.005 MHz
  start_tracking(w, "3", "2");
  // Up 10 kHz would take radio 2 below zero: nothing is sent, and radio 1's move is taken.  Down
  // 15 kHz from there takes radio 2 up by 15 kHz.
  after_nth_frame_from(w, radios.radio_2, 2, [&] { radios.radio_1.tune_by_hand(10'000); });
  after_nth_frame_from(w, radios.radio_2, 3, [&] { radios.radio_1.tune_by_hand(-15'000); });
  auto screen = screen_at_nth_frame_from(w, radios.radio_2, 5);
  end_loop_after_nth_frame_from(w, radios.radio_2, 5);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w),
            (Frames{
                kRead1, kRead2, kRead1, kRead2,  // start, pass 1
                kRead1,                          // pass 2: not sent
                kRead1, kRead2,                  // pass 3
                kRead1, "FE FE 14 E0 00 00 00 02 00 00 FD 0D", kRead2, kRead1, kRead2,  // pass 5
            }));
  // The IC-475 tunes 430 to 450 MHz only: it ignores the 20 kHz sent, and reads back as before.
  EXPECT_EQ(frequency_of(radios.radio_2), 5'000);
  EXPECT_EQ(lines_starting(*screen, "RADIO 1 = "),
            Frames{"RADIO 1 = 144.9950, RADIO 2 = 000.0050"});
}

TEST(Tracking, EscapeWhileARadioDoesNotAnswerEndsTheLoop) {
  ProgramWorld w;
  TwoRadios radios(w);
  start_tracking(w, "3", "1");
  after_nth_frame_from(w, radios.radio_2, 2, [&] {
    radios.radio_2.faults().silent = true;
    w.terminal.press_at(w.clock.now() + 10 * sim::kSecond, console::key::kEscape);
    leave_menu_two_and_quit(w);
  });
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::string> frames = frames_after_start(w);
  ASSERT_GT(frames.size(), 6u);
  EXPECT_EQ(frames[4], kRead1);
  for (std::size_t i = 5; i < frames.size(); ++i) EXPECT_EQ(frames[i], kRead2);
  // Back in menu 2, not at the status display.
  EXPECT_EQ(prompts_with(w, "MENU NUMBER 2").size(), 2u);
  EXPECT_EQ(prompts_with(w, "WHAT NUMBER").size(), 2u);
  EXPECT_EQ(w.program.radio.address, 0x14);
}

}  // namespace
