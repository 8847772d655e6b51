/*
 * Feeds a test's queued keystrokes to the program. script_ holds groups of keys, each either
 * untimed or due at a virtual instant, and typed_ holds keys already released for the program to
 * take. release_due moves due timed groups from the front of the script into typed_. wait_key also
 * types untimed groups and advances the clock to timed ones, while the polling calls release only
 * what is due.
 */
#include "sim/scripted_terminal.h"

#include <algorithm>

namespace sim {

void ScriptedTerminal::type(std::string_view keys) {
  Group group;
  // Going through unsigned char turns a byte above 0x7F into a key code from 128 to 255 rather
  // than a negative one.
  for (char c : keys) group.keys.push_back(static_cast<unsigned char>(c));
  script_.push_back(std::move(group));
}

void ScriptedTerminal::type_line(std::string_view line) {
  type(line);
  // type() has just pushed its group, so back() is that group and Enter joins it.
  script_.back().keys.push_back(console::key::kEnter);
}

void ScriptedTerminal::press(int key) { script_.push_back({std::nullopt, {key}}); }

void ScriptedTerminal::press_at(Nanos when, int key) { script_.push_back({when, {key}}); }

std::size_t ScriptedTerminal::keys_left() const {
  std::size_t n = typed_.size();
  for (const Group& group : script_) n += group.keys.size();
  return n;
}

void ScriptedTerminal::release_due() {
  // Stops at the first group that is untimed or not yet due, so a timed key never overtakes
  // anything queued before it.
  while (!script_.empty() && script_.front().at && *script_.front().at <= clock_.now()) {
    typed_.insert(typed_.end(), script_.front().keys.begin(), script_.front().keys.end());
    script_.pop_front();
  }
}

int ScriptedTerminal::wait_key() {
  for (;;) {
    release_due();
    if (!typed_.empty()) {
      int key = typed_.front();
      typed_.pop_front();
      return key;
    }
    if (script_.empty()) {
      throw ScriptExhausted("the program waits for a key that the script does not hold; screen:\n" +
                            screen_.dump());
    }
    // An untimed group at the front is typed only here, when the program blocks; poll_key and
    // key_waiting never release it.
    if (!script_.front().at) {
      typed_.insert(typed_.end(), script_.front().keys.begin(), script_.front().keys.end());
      script_.pop_front();
    } else {
      // Moves virtual time to the group's instant, so the next pass of the loop releases the
      // group.
      clock_.advance_to(*script_.front().at);
    }
  }
}

std::optional<int> ScriptedTerminal::poll_key() {
  release_due();
  if (typed_.empty()) return std::nullopt;
  int key = typed_.front();
  typed_.pop_front();
  return key;
}

bool ScriptedTerminal::key_waiting() {
  release_due();
  return !typed_.empty();
}

void ScriptedTerminal::flush_keys() {
  release_due();
  typed_.clear();
}

bool ScriptedTerminal::take_key(int key) {
  release_due();
  // Removes only the first matching key, wherever it stands in typed_.
  auto found = std::find(typed_.begin(), typed_.end(), key);
  if (found == typed_.end()) return false;
  typed_.erase(found);
  return true;
}

}  // namespace sim
