#pragma once
// The keystroke-scripted terminal: the program's screen and keyboard in virtual time.
//
// Principle of operation: a test queues what the user will do.  Keys queued with type() are typed
// when the program next blocks for a key with none waiting, the way a user answers a prompt; keys
// queued with press_at() are typed at a virtual instant, for loops that poll the keyboard.  When
// the program blocks for a key the script does not hold, the test fails at once with the screen
// shown.

#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "sim/virtual_clock.h"

namespace sim {

class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedTerminal : public console::Terminal {
 public:
  explicit ScriptedTerminal(VirtualClock& clock) : clock_(clock) {}

  // Keys the user types at the next prompt (one group, typed together).
  void type(std::string_view keys);
  // A line and Enter.
  void type_line(std::string_view line);
  // One key, such as an editing key, as a group of its own.
  void press(int key);
  // One key typed at a virtual instant, once everything queued before it has been typed.
  void press_at(Nanos when, int key);
  // One key typed at once, ahead of everything still queued: for an event on the clock that
  // stands for a user pressing a key at that instant, whatever the program is doing.
  void type_now(int key) { typed_.push_back(key); }
  // Keys not yet taken by the program, typed or still queued.
  std::size_t keys_left() const;

  // console::Terminal
  console::ScreenModel& screen() override { return screen_; }
  void screen_changed() override {}
  void present() override {}
  int wait_key() override;
  std::optional<int> poll_key() override;
  bool key_waiting() override;
  void flush_keys() override;
  bool take_key(int key) override;

 private:
  struct Group {
    std::optional<Nanos> at;
    std::vector<int> keys;
  };
  void release_due();

  VirtualClock& clock_;
  console::ScreenModel screen_;
  std::deque<Group> script_;
  std::deque<int> typed_;
};

}  // namespace sim
