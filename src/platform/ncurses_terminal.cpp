/*
 * Draws the screen model with ncurses and turns the terminal's keys into the console's key codes.
 * The constructor checks the terminal, installs fatal-signal handlers that restore it, then starts
 * curses, and each of its refusals undoes what it had done. Writes render at most once per 20 ms,
 * and present renders whatever changed since. Every key method first pumps pending input into the
 * queue, so keys typed before the call count.
 */
#include "platform/ncurses_terminal.h"

#include <curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/cp437.h"
#include "platform/signal_cleanup.h"

namespace platform {

namespace {

// A signal handler can reach nothing but static storage: the terminal modes to put back and the
// escape sequences that leave the full-screen mode are kept here while curses runs.
struct SignalRestore {
  struct termios modes;
  bool have_modes = false;
  char leave[128] = {};
  std::size_t leave_length = 0;
};
// Filled by install_signal_restore before curses starts, so a signal during startup still finds
// the saved terminal modes.
SignalRestore g_restore;  // NOLINT: read only by the signal handler

// The signals that end the program with the terminal restored: every fatal one that can be
// caught.  SIGQUIT is among them because Ctrl-\ still sends it while the keyboard is read key by
// key.  SIGXFSZ is not: it is ignored, so a write over a file-size limit fails as a write.
constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The other fatal signals, taken over only when they are not ignored, and given back as they
// were when curses ends.
constexpr int kOtherFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGTRAP,
                                      SIGSYS,  SIGPIPE, SIGALRM,   SIGUSR1, SIGUSR2, SIGVTALRM,
                                      SIGPROF, SIGXCPU, SIGSTKFLT, SIGPWR};
constexpr std::size_t kOtherCount = sizeof kOtherFatalSignals / sizeof kOtherFatalSignals[0];
struct OtherSignals {
  // Saved dispositions, given back only for the entries marked taken.
  struct sigaction previous[kOtherCount];
  bool taken[kOtherCount] = {};
};
OtherSignals g_other;  // NOLINT: the dispositions to give back

extern "C" void restore_and_die(int signal_number) {
  // TCSAFLUSH also discards typed input not yet read.
  if (g_restore.have_modes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_restore.modes);
  if (g_restore.leave_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, g_restore.leave, g_restore.leave_length);
    (void)ignored;
  }
  // After the terminal is put back, the cleanup registered through signal_cleanup runs.
  run_signal_cleanup();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  // With the default disposition back, re-raising ends the process by the same signal, so its
  // parent sees how it died.
  sigaction(signal_number, &plain, nullptr);
  raise(signal_number);
}

void install_signal_restore() {
  if (tcgetattr(STDIN_FILENO, &g_restore.modes) == 0) g_restore.have_modes = true;
  // Leave the alternate screen, show the cursor, reset attributes, new line.
  const char* leave = "\x1b[?1049l\x1b[?25h\x1b[0m\r\n";
  g_restore.leave_length = std::strlen(leave);
  std::memcpy(g_restore.leave, leave, g_restore.leave_length);
  struct sigaction action {};
  action.sa_handler = restore_and_die;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kRestoringSignals) sigaction(signal_number, &action, nullptr);
  for (std::size_t i = 0; i < kOtherCount; ++i) {
    // A signal whose disposition cannot be read, or that is ignored, is left alone.
    g_other.taken[i] = sigaction(kOtherFatalSignals[i], nullptr, &g_other.previous[i]) == 0 &&
                       g_other.previous[i].sa_handler != SIG_IGN;
    if (g_other.taken[i]) sigaction(kOtherFatalSignals[i], &action, nullptr);
  }
}

void remove_signal_restore() {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  // These go to the default rather than to what they were before curses.
  for (int signal_number : kRestoringSignals) sigaction(signal_number, &plain, nullptr);
  for (std::size_t i = 0; i < kOtherCount; ++i) {
    if (g_other.taken[i]) sigaction(kOtherFatalSignals[i], &g_other.previous[i], nullptr);
    g_other.taken[i] = false;
  }
}

// Returns -1 for anything with no console key; pump drops those.
int translate_key(int status, wint_t code) {
  // KEY_CODE_YES means code is a curses function-key code rather than a character.
  if (status == KEY_CODE_YES) {
    switch (code) {
      case KEY_BACKSPACE:
        return console::key::kBackspace;
      case KEY_LEFT:
        return console::key::kLeft;
      case KEY_RIGHT:
        return console::key::kRight;
      case KEY_HOME:
        return console::key::kHome;
      case KEY_END:
        return console::key::kEnd;
      case KEY_DC:
        return console::key::kDelete;
      case KEY_ENTER:
        return console::key::kEnter;
      default:
        return -1;
    }
  }
  if (code == '\n') return console::key::kEnter;
  if (code == 0x7F) return console::key::kBackspace;
  // Control characters, such as Escape (0x1B), pass as their own code.
  if (code < 0x20) return static_cast<int>(code);
  // Any other character becomes its code page 437 byte; one that has none there is dropped.
  if (auto byte = console::cp437_byte(static_cast<char32_t>(code))) return *byte;
  return -1;
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError("standard input and output must be a terminal");
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw TerminalError(
        "TERM is not set; the menus need a terminal type that can place the "
        "cursor, such as TERM=xterm");
  }
  // Wide-character input and output follow the user's locale only after this call.
  std::setlocale(LC_ALL, "");
  // Installed before newterm so that a signal while curses starts still restores the terminal.
  install_signal_restore();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    remove_signal_restore();
    throw TerminalError("this terminal type is not known to ncurses (TERM=" + std::string(type) +
                        ")");
  }
  open_ = true;
  // A terminal that cannot place the cursor (TERM=dumb, some editor shells) would show the
  // screens garbled.
  const char* place_cursor = tigetstr("cup");
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  if (place_cursor == nullptr || place_cursor == reinterpret_cast<const char*>(-1)) {
    endwin();
    open_ = false;
    remove_signal_restore();
    throw TerminalError("the terminal type TERM=" + std::string(type) +
                        " cannot place the cursor; the menus need one that can, such as "
                        "TERM=xterm");
  }
  // LINES and COLS are known only once newterm has run.
  if (LINES < console::kScreenRows || COLS < console::kScreenColumns) {
    std::string size = std::to_string(COLS) + "x" + std::to_string(LINES);
    endwin();
    open_ = false;
    remove_signal_restore();
    throw TerminalError("the terminal is " + size + "; Tarnwell needs at least 80x25");
  }
  // Keys arrive one at a time, unechoed, with Return not turned into a newline, and keypad makes
  // curses decode function keys.
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // A lone Escape is reported after 25 ms instead of waiting longer for the rest of a sequence.
  set_escdelay(25);
  render();
}

NcursesTerminal::~NcursesTerminal() {
  if (open_) {
    endwin();
    open_ = false;
  }
  remove_signal_restore();
}

void NcursesTerminal::close_leaving_screen() {
  if (!open_) return;
  endwin();
  open_ = false;
  remove_signal_restore();
  int last = console::kScreenRows;
  while (last > 1 && screen_.row_trimmed(last).empty() && last > screen_.row()) --last;
  for (int row = 1; row <= last; ++row) {
    std::string line;
    for (unsigned char byte : screen_.row_trimmed(row)) {
      char32_t glyph = console::cp437_glyph(byte);
      char buffer[8];
      std::mbstate_t state{};
      std::size_t n = std::wcrtomb(buffer, static_cast<wchar_t>(glyph), &state);
      // A glyph the locale cannot encode prints as '?'.
      line.append(n == static_cast<std::size_t>(-1) ? "?" : std::string(buffer, n));
    }
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

void NcursesTerminal::screen_changed() {
  auto now = std::chrono::steady_clock::now();
  // A write within 20 ms of the last drawing only marks the model changed; present or the next key
  // wait draws it.
  if (now - last_render_ >= std::chrono::milliseconds(20)) render();
}

void NcursesTerminal::present() {
  // drawn_version_ records the version that render drew, so an unchanged model is not redrawn.
  if (screen_.version() != drawn_version_) render();
}

void NcursesTerminal::render() {
  if (!open_) return;
  last_render_ = std::chrono::steady_clock::now();
  // Each render copies every cell of the model into curses.
  drawn_version_ = screen_.version();
  for (int row = 1; row <= console::kScreenRows; ++row) {
    for (int column = 1; column <= console::kScreenColumns; ++column) {
      wchar_t glyph[2] = {static_cast<wchar_t>(console::cp437_glyph(screen_.cell(row, column))), 0};
      cchar_t cell;
      setcchar(&cell, glyph, A_NORMAL, 0, nullptr);
      mvadd_wch(row - 1, column - 1, &cell);
    }
  }
  // The cursor column can be one past the last one (81); it is shown on column 80. Model rows and
  // columns count from 1, curses from 0.
  int column =
      screen_.column() > console::kScreenColumns ? console::kScreenColumns : screen_.column();
  move(screen_.row() - 1, column - 1);
  refresh();
}

void NcursesTerminal::pump(bool block) {
  for (;;) {
    // Only the first read of a blocking pump waits; once a key is queued, later reads return at
    // once and the loop drains what is left.
    timeout(block && keys_.empty() ? -1 : 0);
    errno = 0;
    wint_t code = 0;
    int status = get_wch(&code);
    if (status == ERR) {
      // ERR without a wait means no more input is pending.
      if (!block || !keys_.empty()) return;
      if (errno == EINTR) continue;  // a signal that was handled; keep waiting
      // A blocking read that fails for any other reason is taken as the terminal gone.
      throw TerminalError("the terminal has gone away");
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      // After a resize the whole screen is repainted.
      clearok(stdscr, TRUE);
      render();
      continue;
    }
    int key = translate_key(status, code);
    if (key >= 0) keys_.push(key);
  }
}

int NcursesTerminal::wait_key() {
  // The user sees the latest model before the program waits.
  present();
  pump(true);
  // pump(true) returns only with a key queued, so the queue is never empty here.
  return keys_.take_first();
}

std::optional<int> NcursesTerminal::poll_key() {
  pump(false);
  if (keys_.empty()) return std::nullopt;
  return keys_.take_first();
}

bool NcursesTerminal::key_waiting() {
  pump(false);
  return !keys_.empty();
}

void NcursesTerminal::flush_keys() {
  pump(false);
  // Pumping first means keys already typed but not yet read are discarded too.
  keys_.clear();
}

bool NcursesTerminal::take_key(int key) {
  pump(false);
  // Removes the given key from wherever it sits in the queue, leaving the others in order.
  return keys_.take(key);
}

}  // namespace platform
