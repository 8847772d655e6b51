// Menu 2 in whole sessions on the simulated bus: its screen, its entry rules and every item's
// frames, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_two_session.h"

namespace {

using testing_support::add_tuned_radio;
using testing_support::frames_after_start;
using testing_support::leave_menu_two_and_quit;
using testing_support::open_menu_two;
using testing_support::ProgramWorld;
using testing_support::prompts_with;
using testing_support::screens_with;

// Mode bytes as the frames carry them: FM is 05h and USB is 01h, for example the USB set-mode
// frame "01 01".
constexpr std::uint8_t kFm = 0x05, kUsb = 0x01;
// Bus addresses: each one is the third byte of every frame sent to that radio, so frames to the
// IC-275 start "FE FE 10 E0".
constexpr std::uint8_t kIc275 = 0x10, kIc706 = 0x48;
using Frames = std::vector<std::string>;

// The bandwidth byte of the mode reply is 00 here. The menu-2 header shows it as NARROW, while the
// main-menu status display shown on return reads the same 00 as WIDE.
TEST(MenuTwo, ScreenWithItsHeaderTakingBandwidthZeroAsNarrow) {
  ProgramWorld w;
  // The last argument is the bandwidth byte that the radio sends after its mode.
  add_tuned_radio(w, kIc275, 145'500'000, kFm, 0x00);  // mode reply 05 00
  open_menu_two(w, "3");
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);

  // prompts_with gives every screen that showed the text, so a size of one means menu 2 was drawn
  // only once.
  std::vector<std::vector<std::string>> menus = prompts_with(w, "MENU NUMBER 2");
  ASSERT_EQ(menus.size(), 1u);
  const std::vector<std::string> expected = {
      "PRESENT FREQUENCY = 145.5 Mhz, MODE = SSB, BANDWIDTH = NARROW",
      "",
      "MENU NUMBER 2",
      "",
      "1.  SET MODE",
      "2.  READ MODE/FREQUENCY",
      "3.  SET FREQUENCY IN VFO OR MEMORY",
      "4.  START/STOP SCAN",
      "5.  SELECT MEMORY",
      "6.  WRITE VFO TO MEMORY",
      "7.  WRITE MEMORY TO VF0",
      "8.  CLEAR CURRENT MEMORY",
      "9.  READ CURRENT OFFSET",
      "10. SET CURRENT OFFSET",
      "11. READ FREQUENCY RANGE (SCAN EDGES)",
      "12. TOGGLE MEMORY/VFO",
      "13. EMULATE CT-16, RADIO TRACKING",
      "14. HIGH SPEED SCAN",
      "",
      "PLEASE INPUT A NUMBER, OR HIT 'RETURN' TO GO TO THE MAIN MENU",
      "?",
  };
  // The check is at-least rather than equal because the screen may hold rows below the prompt, and
  // only the first rows are compared.
  ASSERT_GE(menus[0].size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    // Each failure is labelled with its one-based row, so a mismatch points straight at the screen
    // line.
    SCOPED_TRACE("row " + std::to_string(r + 1));
    EXPECT_EQ(menus[0][r], expected[r]);
  }
  // Back at the main menu through the status display, which takes only 02h as narrow; no poll.
  std::vector<std::vector<std::string>> main_menus = prompts_with(w, "WHAT NUMBER");
  // There are two main menus: the one menu 2 was opened from, and the one reached on leaving it.
  ASSERT_EQ(main_menus.size(), 2u);
  EXPECT_EQ(main_menus[1][0], "PRESENT FREQUENCY = 145.5 Mhz, MODE = SSB, BANDWIDTH = WIDE");
  EXPECT_TRUE(frames_after_start(w).empty());
}

// Tracing the entries: 0, 15, -1, ABC and 14.6 (which rounds to 15) each redraw the menu. 4.5 and
// 3.5 both round to the even 4, so item 4 runs twice and the scan toggle sends 01 and then 00.
TEST(MenuTwo, EntriesAreRoundedHalvesToEvenAndOthersDrawTheMenuAgain) {
  ProgramWorld w;
  add_tuned_radio(w, kIc275, 145'500'000, kFm);
  open_menu_two(w, "3");
  for (const char* entry : {"0", "15", "-1", "ABC", "14.6", "4.5", "3.5"}) {
    w.terminal.type_line(entry);
  }
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  // Only 4.5 and 3.5 ran an item, both item 4.
  EXPECT_EQ(frames_after_start(w), (Frames{"FE FE 10 E0 0E 01 FD 0D", "FE FE 10 E0 0E 00 FD 0D"}));
  // Eight menus: the first one, one after each of the five refused entries, and one after each of
  // the two item-4 runs.
  EXPECT_EQ(prompts_with(w, "MENU NUMBER 2").size(), 8u);
}

// The third press sends 01 again, so the toggle state survived the trip through the main menu and
// was not reset on re-entry.
TEST(MenuTwo, TheScanToggleAlternatesForTheWholeRun) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, kIc275, 145'500'000, kFm);
  open_menu_two(w, "3");
  w.terminal.type_line("4");
  w.terminal.type_line("4");
  w.terminal.type_line("");  // to the main menu and back: the toggle is kept
  w.terminal.type_line("10");
  w.terminal.type_line("4");
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w), (Frames{"FE FE 10 E0 0E 01 FD 0D", "FE FE 10 E0 0E 00 FD 0D",
                                           "FE FE 10 E0 0E 01 FD 0D"}));
  // The simulated radio's own state confirms that the last frame took effect: three toggles leave
  // it scanning.
  EXPECT_TRUE(radio.state().scanning);
}

// Item 5 asks for channels until RETURN and sends each accepted one with command 08 as a single
// BCD byte. Items 6, 7, 8 and 12 then send the bare commands 09, 0A, 0B and 08.
TEST(MenuTwo, SelectMemoryAndTheMemoryCommands) {
  ProgramWorld w;
  add_tuned_radio(w, kIc275, 145'500'000, kFm);
  open_menu_two(w, "3");
  w.terminal.type_line("5");
  for (const char* entry : {"12", "49", "256", "-1", "100", "0", "2.5", ""}) {
    w.terminal.type_line(entry);
  }
  for (const char* item : {"6", "7", "8", "12"}) w.terminal.type_line(item);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w), (Frames{
                                       "FE FE 10 E0 08 12 FD 0D",  // 12 in BCD, as the transfers
                                       "FE FE 10 E0 08 49 FD 0D",  // send it
                                       "FE FE 10 E0 08 00 FD 0D",  // 256, -1 and 100 asked again
                                       "FE FE 10 E0 08 02 FD 0D",  // 2.5 rounds to 2
                                       "FE FE 10 E0 09 FD 0D",
                                       "FE FE 10 E0 0A FD 0D",
                                       "FE FE 10 E0 0B FD 0D",
                                       "FE FE 10 E0 08 FD 0D",
                                   }));
  std::vector<std::vector<std::string>> asked = prompts_with(w, "PLEASE INPUT A MEMORY CHANNEL");
  // Eight prompts, one per entry including the final RETURN; the refused ones are asked again on a
  // fresh screen.
  ASSERT_EQ(asked.size(), 8u);  // each entry on a cleared screen
  EXPECT_EQ(asked[1][0], "PLEASE INPUT A MEMORY CHANNEL TO SELECT.");
  EXPECT_EQ(asked[1][1], "HIT 'RETURN' TO GO BACK TO MENU 2.");
  EXPECT_EQ(asked[1][2], "?");
}

// The IC-706 also takes a one-byte BCD channel: 100 is refused and 99 goes out as 99h.
TEST(MenuTwo, SelectMemoryGivesTheIc706ItsBcdByte) {
  ProgramWorld w;
  add_tuned_radio(w, kIc706, 14'200'000, kUsb);
  open_menu_two(w, "17");
  w.terminal.type_line("5");
  for (const char* entry : {"12", "100", "99", ""}) w.terminal.type_line(entry);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w), (Frames{"FE FE 48 E0 08 12 FD 0D", "FE FE 48 E0 08 99 FD 0D"}));
}

// For the radio at 2Ah the channel goes out as BCD with the hundreds first: 123 becomes 01 23 and
// 999 becomes 09 99, while 7 is a single 07 and 1000 is refused.
TEST(MenuTwo, SelectMemoryGivesTheIcR9000ThreeDigitsHundredsFirst) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, 0x2A, 145'000'000, kFm);
  open_menu_two(w, "15");
  w.terminal.type_line("5");
  for (const char* entry : {"123", "1000", "999", "7", ""}) w.terminal.type_line(entry);
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w),
            (Frames{"FE FE 2A E0 08 01 23 FD 0D", "FE FE 2A E0 08 09 99 FD 0D",
                    "FE FE 2A E0 08 07 FD 0D"}));
  // The simulated radio decoded the last frame as channel 7.
  EXPECT_EQ(radio.state().selected_channel, 7);
}

// Entering item 1 reads the mode (command 04). Each sub-menu choice then sends set-mode (command
// 01): 9 resends the mode just read, 3 sends USB, and 0 sends USB again before returning.
TEST(MenuTwo, ModeSubMenuSendsTheModeOnEveryEntry) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, kIc275, 145'500'000, kFm);
  open_menu_two(w, "3");
  w.terminal.type_line("1");
  w.terminal.type_line("9");  // no mode: FM again
  w.terminal.type_line("3");  // USB
  w.terminal.type_line("0");  // USB again, back to menu 2
  w.terminal.type_line("1");
  w.terminal.type_line("");  // the radio's mode again, the sub-menu once more, back to menu 2
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w), (Frames{
                                       "FE FE 10 E0 04 FD 0D",
                                       "FE FE 10 E0 01 05 01 FD 0D",
                                       "FE FE 10 E0 01 01 FD 0D",
                                       "FE FE 10 E0 01 01 FD 0D",
                                       "FE FE 10 E0 04 FD 0D",
                                       "FE FE 10 E0 01 01 FD 0D",
                                   }));
  // working() holds no value while the radio shows an empty channel, so its presence is checked
  // before the mode is read.
  ASSERT_TRUE(radio.working().has_value());
  EXPECT_EQ(radio.working()->mode, kUsb);

  std::vector<std::vector<std::string>> sub_menus = prompts_with(w, "INPUT A NUMBER, OR 'RETURN'");
  ASSERT_EQ(sub_menus.size(), 4u);
  const std::vector<std::string> expected = {"0. EXIT TO MAIN MENU",
                                             "1. AM",
                                             "2. LSB",
                                             "3. USB",
                                             "4. CW",
                                             "5. RTTY",
                                             "6. FM",
                                             "7. FMn",
                                             "8. SSB",
                                             "",
                                             "INPUT A NUMBER, OR 'RETURN' TO GO BACK TO MENU 2.",
                                             "?"};
  // Only the first sub-menu's rows are compared; the others are only counted.
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(sub_menus[0][r], expected[r]);
  // "0" went back to menu 2, not to the main menu, with the mode chosen in the header.
  std::vector<std::vector<std::string>> menus = prompts_with(w, "MENU NUMBER 2");
  // menus[1] is the screen drawn after "0", and its header already shows USB, the mode just
  // chosen.
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[1][0], "PRESENT FREQUENCY = 145.5 Mhz, MODE = USB, BANDWIDTH = WIDE");
}

// Item 3 sends the typed 145.5 as five BCD bytes, lowest pair first (00 00 50 45 01), and the
// header keeps that typed text. Item 2 reads the mode (04) and the frequency (03), so the last
// header shows the 146.52 MHz tuned by hand.
TEST(MenuTwo, SetFrequencyKeepsTheTypedTextAndReadShowsTheRadios) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, kIc275, 14'200'000, kUsb);
  // The hand tuning at 5 s comes before item 2 runs, so only item 2's read can see it; item 3's
  // header still shows the typed value.
  w.clock.schedule_at(5 * sim::kSecond, [&radio] { radio.set_frequency_by_hand(146'520'000); });
  open_menu_two(w, "3");
  w.terminal.type_line("3");
  w.terminal.type_line("145.5");
  w.terminal.type_line("");
  w.terminal.type_line("9");  // the placeholder waits for a key: typed at 10 s
  // Holding this key until 10 s makes sure the 5 s retune has happened before item 2 is chosen.
  w.terminal.press_at(10 * sim::kSecond, 'X');
  w.terminal.type_line("2");
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  EXPECT_EQ(frames_after_start(w), (Frames{"FE FE 10 E0 00 00 00 50 45 01 FD 0D",
                                           "FE FE 10 E0 04 FD 0D", "FE FE 10 E0 03 FD 0D"}));

  std::vector<std::vector<std::string>> asked = prompts_with(w, "INPUT A FREQUENCY IN Mhz");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0][0], "INPUT A FREQUENCY IN Mhz.  HIT 'RETURN' WHEN DONE");
  std::vector<std::vector<std::string>> menus = prompts_with(w, "MENU NUMBER 2");
  ASSERT_EQ(menus.size(), 4u);  // at the start, after item 3, after item 9, after item 2
  EXPECT_EQ(menus[1][0], "PRESENT FREQUENCY = 145.5 Mhz, MODE = USB, BANDWIDTH = WIDE");
  EXPECT_EQ(menus[3][0], "PRESENT FREQUENCY = 146.52 Mhz, MODE = USB, BANDWIDTH = WIDE");
}

// Items 9, 10 and 11 print their notice below the menu without clearing the screen, take exactly
// one key each, and send no frame.
TEST(MenuTwo, PlaceholdersSayUnimplementedAndTakeOneKey) {
  ProgramWorld w;
  add_tuned_radio(w, kIc275, 145'500'000, kFm);
  open_menu_two(w, "3");
  for (const char* item : {"9", "10", "11"}) {
    w.terminal.type_line(item);
    w.terminal.type("Q");
  }
  leave_menu_two_and_quit(w);
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::vector<std::string>> waits = screens_with(w, "UN-IMPLEMENTED");
  ASSERT_EQ(waits.size(), 3u);
  for (const auto& screen : waits) {
    ASSERT_GE(screen.size(), 22u);
    EXPECT_EQ(screen[2], "MENU NUMBER 2");  // not cleared
    EXPECT_EQ(screen[21], "UN-IMPLEMENTED, HIT A KEY");
  }
  // Row 20 echoes each choice next to the prompt, which ties each wait to its item.
  EXPECT_EQ(waits[0][20], "? 9");
  EXPECT_EQ(waits[1][20], "? 10");
  EXPECT_EQ(waits[2][20], "? 11");
  EXPECT_TRUE(frames_after_start(w).empty());
  // No keys are left over, so each Q was taken by a wait and none reached menu 2.
  EXPECT_EQ(w.terminal.keys_left(), 0u);
}

// The radio goes silent at 3 s, so item 2's read gets no answer. Escape at 20 s leaves menu 2 for
// the status display, and the "12" typed next is taken as a main-menu choice.
TEST(MenuTwo, EscapeWhileAQueryWaitsGoesToTheStatusDisplay) {
  ProgramWorld w;
  sim::Radio& radio = add_tuned_radio(w, kIc275, 145'500'000, kFm);
  w.clock.schedule_at(3 * sim::kSecond, [&radio] { radio.faults().silent = true; });
  open_menu_two(w, "3");
  w.terminal.type_line("9");
  w.terminal.press_at(4 * sim::kSecond, 'X');
  w.terminal.type_line("2");  // the radio no longer answers
  w.terminal.press_at(20 * sim::kSecond, console::key::kEscape);
  w.terminal.type_line("12");  // straight at the main menu
  EXPECT_EQ(w.program.run(), 0);
  std::vector<std::vector<std::string>> main_menus = prompts_with(w, "WHAT NUMBER");
  ASSERT_EQ(main_menus.size(), 2u);
  // The second row of the last main menu shows the record count for the IC-275 data file, which is
  // zero here.
  EXPECT_EQ(main_menus[1][1], "THERE ARE 0 RECORDS IN THE FILE IC-275.DAT");
}

}  // namespace
