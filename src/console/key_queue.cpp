/*
 * Keeps typed keys in a deque of at most kKeyQueueLimit; push counts the keys it drops, take_first
 * removes the oldest, and take removes one chosen key.
 */
#include "console/key_queue.h"

#include <algorithm>

#include "console/terminal.h"

namespace console {

void KeyQueue::push(int key) {
  if (keys_.size() < kKeyQueueLimit) {
    keys_.push_back(key);
    return;
  }
  ++dropped_;
  if (key == key::kEscape) keys_.back() = key;
}

int KeyQueue::take_first() {
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyQueue::take(int key) {
  auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

}  // namespace console
