#pragma once
// Sessions of menu 2 in virtual time: the whole program on the simulated bus, taken from start-up
// to menu 2, with helpers to read the frames it sent there and the screens it showed.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/radio.h"
#include "support/program_world.h"

namespace testing_support {

// A radio on the bus, tuned by hand to a frequency and a mode (filter 1 unless told).
inline sim::Radio& add_tuned_radio(ProgramWorld& w, std::uint8_t address, std::int64_t hertz,
                                   std::uint8_t mode, std::uint8_t filter = 1) {
  sim::Radio& radio = w.bus.add_radio(address);
  radio.set_frequency_by_hand(hertz);
  radio.set_mode_by_hand(mode, filter);
  return radio;
}

// Answers start-up with a model number and the default data file, then opens menu 2.
inline void open_menu_two(ProgramWorld& w, const std::string& model) {
  w.start_with_model(model);
  w.terminal.type_line("");
  w.terminal.type_line("10");
}

// An empty entry back to the main menu, and quit.
inline void leave_menu_two_and_quit(ProgramWorld& w) {
  w.terminal.type_line("");
  w.terminal.type_line("12");
}

// The frames written after the start-up poll (its mode and frequency queries).
inline std::vector<std::string> frames_after_start(const ProgramWorld& w) {
  std::vector<std::string> frames = w.frames();
  if (frames.size() <= 2) return {};
  return {frames.begin() + 2, frames.end()};
}

using Screen = std::vector<std::string>;

inline bool shows(const Screen& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Every screen, as it stood at a key wait (every keystroke of a typed line is one), that shows
// the text somewhere.
inline std::vector<Screen> screens_with(const ProgramWorld& w, const std::string& text) {
  std::vector<Screen> found;
  for (const Screen& rows : w.terminal.snapshots) {
    if (shows(rows, text)) found.push_back(rows);
  }
  return found;
}

// The screens that show the text as an entry began: the last row written ends in the "?" of a
// prompt with nothing typed yet.
inline std::vector<Screen> prompts_with(const ProgramWorld& w, const std::string& text) {
  std::vector<Screen> found;
  for (const Screen& rows : w.terminal.snapshots) {
    auto last = std::find_if(rows.rbegin(), rows.rend(),
                             [](const std::string& row) { return !row.empty(); });
    if (last == rows.rend() || last->back() != '?') continue;
    if (shows(rows, text)) found.push_back(rows);
  }
  return found;
}

// Runs `action` once the radio has ended its nth frame on the line (n from 1).
inline void after_nth_frame_from(ProgramWorld& w, const sim::Radio& radio, int n,
                                 std::function<void()> action) {
  auto count = std::make_shared<int>(0);
  sim::StationId station = radio.station();
  w.bus.add_monitor([count, n, station, action](const sim::HeardByte& heard) {
    if (!heard.sent_by(station) || heard.value != 0xFD) return;
    if (++*count == n) action();
  });
}

}  // namespace testing_support
