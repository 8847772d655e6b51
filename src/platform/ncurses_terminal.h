#pragma once
// The real terminal: the ScreenModel rendered with ncurses in a 25x80 window at the top left, and
// keys read from the user.
//
// Principle of operation: output is coalesced: the model is drawn when a write comes at least
// 20 ms after the last drawing, and always before the program waits for a key or a tick, so a
// fast loop never waits on the terminal.  Bytes are shown as their code page 437 glyphs.  Keys are
// read into a bounded queue so that one key can be taken from the middle (Escape) and the others
// stay.
// The terminal is restored on every way out: normal end, exception, SIGINT, SIGTERM, SIGHUP and
// SIGQUIT.

#include <chrono>
#include <stdexcept>

#include "console/key_queue.h"
#include "console/terminal.h"

namespace platform {

class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NcursesTerminal : public console::Terminal {
 public:
  // Starts curses.  Throws TerminalError when standard input and output are not a terminal of at
  // least 80 columns and 25 rows.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  // Ends curses and writes the last screen to standard output, so that it stays visible the way a
  // PC screen did when the program ended.
  void close_leaving_screen();

  console::ScreenModel& screen() override { return screen_; }
  void screen_changed() override;
  void present() override;
  int wait_key() override;
  std::optional<int> poll_key() override;
  bool key_waiting() override;
  void flush_keys() override;
  bool take_key(int key) override;

 private:
  // Reads what the keyboard has into the queue; waits for one key when block is set.
  void pump(bool block);
  void render();

  console::ScreenModel screen_;
  console::KeyQueue keys_;
  std::uint64_t drawn_version_ = ~0ULL;
  std::chrono::steady_clock::time_point last_render_{};
  bool open_ = false;
};

}  // namespace platform
