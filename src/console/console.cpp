/*
 * Screen, keyboard and timing operations behind one object. Every output method changes the
 * terminal's ScreenModel and then calls screen_changed, so the terminal knows the screen differs.
 * Prompted input writes the prompt, reads one line through a new LineEditor and splits it with
 * parse_entry, asking again until the entry is accepted. Key methods pass straight to the
 * terminal; tick_wait presents the screen before it waits on the clock.
 */
#include "console/console.h"

#include "console/line_editor.h"
#include "text/numbers.h"

namespace console {

void Console::clear_screen() {
  screen().clear();
  terminal_.screen_changed();
}

// Skipped while trace_ is on, so trace lines already written stay on the screen.
void Console::clear_screen_guarded() {
  if (!trace_) clear_screen();
}

void Console::position(int row, int column) {
  screen().position(row, column);
  terminal_.screen_changed();
}

void Console::write_line(std::string_view text) {
  screen().write(text);
  screen().newline();
  terminal_.screen_changed();
}

void Console::write_run_on(std::string_view text) {
  screen().write(text);
  terminal_.screen_changed();
}

void Console::zone_advance() {
  screen().zone_advance();
  terminal_.screen_changed();
}

void Console::write_number(long value, bool run_on) {
  if (run_on) {
    write_run_on(text::number_rendering(value));
  } else {
    write_line(text::number_rendering(value));
  }
}

// Adds one blank at each end per pass until the line is at least 78 long: a 74-character text gets
// two blanks each side (78), and a 75-character one also gets two (79). A text of 78 or more is
// written unchanged.
void Console::centred_line(std::string_view text) {
  std::string line(text);
  while (line.size() < 78) {
    line += ' ';
    line.insert(line.begin(), ' ');
  }
  write_line(line);
}

void Console::formatted_line(const FieldTemplate& pattern, const std::vector<FieldItem>& items,
                             bool run_on) {
  if (run_on) {
    write_run_on(pattern.render(items));
  } else {
    write_line(pattern.render(items));
  }
}

// kBlankRow covers the row from column 1; the cursor is left after the blanks, not at column 1.
void Console::erase_row(int row) {
  position(row, 1);
  write_run_on(kBlankRow);
}

// Each refused try prints "Overflow" when the number did not fit, then "Redo from start", and
// writes the prompt and "? " again. A new LineEditor starts each line at the current cursor.
Entry Console::prompted_entry(std::string_view prompt, std::span<const ItemKind> items) {
  for (;;) {
    write_run_on(prompt);
    write_run_on("? ");
    LineEditor editor(terminal_);
    std::string line = editor.read_line();
    Entry entry = parse_entry(line, items);
    if (entry.verdict == EntryVerdict::kAccepted) return entry;
    if (entry.verdict == EntryVerdict::kOverflow) write_line("Overflow");
    write_line("Redo from start");
  }
}

std::string Console::input_text(std::string_view prompt) {
  static constexpr ItemKind kItems[] = {ItemKind::kText};
  // texts[0] exists because an accepted entry holds one text per item asked for.
  return prompted_entry(prompt, kItems).texts[0];
}

int Console::input_number(std::string_view prompt) {
  static constexpr ItemKind kItems[] = {ItemKind::kWholeNumber};
  return prompted_entry(prompt, kItems).numbers[0];
}

std::pair<int, int> Console::input_two_numbers(std::string_view prompt) {
  static constexpr ItemKind kItems[] = {ItemKind::kWholeNumber, ItemKind::kWholeNumber};
  Entry entry = prompted_entry(prompt, kItems);
  return {entry.numbers[0], entry.numbers[1]};
}

// No "? ", no splitting and no retry: the line is returned as typed.
std::string Console::input_line(std::string_view prompt) {
  write_run_on(prompt);
  LineEditor editor(terminal_);
  return editor.read_line();
}

int Console::wait_key() {
  return terminal_.wait_key();
}

int Console::poll_key() {
  return terminal_.poll_key().value_or(-1);
}

bool Console::key_waiting() {
  return terminal_.key_waiting();
}

void Console::flush_keys() {
  terminal_.flush_keys();
}

bool Console::take_escape() {
  return terminal_.take_key(key::kEscape);
}

// Presenting first makes the screen visible during the wait; for ticks <= 0 nothing is presented.
void Console::tick_wait(long ticks) {
  if (ticks <= 0) return;
  terminal_.present();
  clock_.wait_ticks(ticks);
}

}  // namespace console
