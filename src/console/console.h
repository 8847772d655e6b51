#pragma once
// Console: the screen, keyboard and timing operations every screen of the program is made of.
//
// Principle of operation: texts go into the ScreenModel through the terminal; typed answers come
// from the line editor and are split by the typed-entry parser, which refuses a bad answer with
// "Redo from start" and asks again.  Waits for a tick or a key show the screen first.  The trace
// switch lives here because every screen's guarded clear depends on it.
//
// Errors in this room: no exceptions.  A bad typed answer is refused with "Redo from start" and
// asked again; the device interfaces (devices.h) report a failure by their return value.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/devices.h"
#include "console/entry.h"
#include "console/field_template.h"
#include "console/terminal.h"

namespace console {

// A row erased by writing this at column 1: 79 blanks.
inline constexpr std::string_view kBlankRow =
    "                                                                               ";

class Console {
 public:
  Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

  ScreenModel& screen() { return terminal_.screen(); }
  Terminal& terminal() { return terminal_; }
  Clock& clock() { return clock_; }

  // The debug trace switch: off at start.  While it is on, guarded clears are skipped.
  bool trace() const { return trace_; }
  void set_trace(bool on) { trace_ = on; }

  // Screen output.
  void clear_screen();
  // A clear that is skipped while the trace is on, so that trace lines stay visible.
  void clear_screen_guarded();
  void position(int row, int column);
  void write_line(std::string_view text = {});
  void write_run_on(std::string_view text);
  void zone_advance();
  // Writes the number rendering (" 4 "), ending the line unless run on.
  void write_number(long value, bool run_on = false);
  void centred_line(std::string_view text);
  void formatted_line(const FieldTemplate& pattern, const std::vector<FieldItem>& items,
                      bool run_on = false);
  // Erases a row by writing the blank row at its column 1.
  void erase_row(int row);

  // Prompted entry: the prompt, "? ", one typed line split into items; asked again until it fits.
  std::string input_text(std::string_view prompt);
  int input_number(std::string_view prompt);
  std::pair<int, int> input_two_numbers(std::string_view prompt);
  // Whole-line entry: the prompt alone, and the line exactly as typed.
  std::string input_line(std::string_view prompt);

  // Keys.
  int wait_key();
  // The waiting key, taken; -1 when none waits.
  int poll_key();
  bool key_waiting();
  void flush_keys();
  // Takes a waiting Escape, leaving other keys waiting: the way out of a wait for the radio.
  bool take_escape();

  // Tick wait: n changes of the clock tick; n <= 0 returns at once.
  void tick_wait(long ticks);

 private:
  Entry prompted_entry(std::string_view prompt, std::span<const ItemKind> items);

  Terminal& terminal_;
  Clock& clock_;
  bool trace_ = false;
};

}  // namespace console
