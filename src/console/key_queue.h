#pragma once
// KeyQueue: the keys typed and not yet taken, as a terminal backend keeps them.
//
// Principle of operation: keys wait in the order typed, and one key can be taken from among them
// (Escape, the way out of a wait for the radio) while the others stay.  Like a PC's keyboard
// buffer it holds a bounded number of keys and drops what is typed beyond, so that a whole file
// pasted into a program busy with the radio cannot make it use memory without bound.  An Escape
// is never dropped: it takes the place of the newest key.

#include <cstddef>
#include <deque>

namespace console {

// Keys that can wait at once: several typed-ahead lines.
inline constexpr std::size_t kKeyQueueLimit = 1024;

class KeyQueue {
 public:
  // Adds a typed key, or drops it when the queue is full (an Escape replaces the newest key).
  void push(int key);
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // Takes the first key; the queue must not be empty.
  int take_first();
  // Takes the first waiting occurrence of this key; false when none waits.
  bool take(int key);
  void clear() { keys_.clear(); }
  // How many keys were dropped because the queue was full.
  std::size_t dropped() const { return dropped_; }

 private:
  std::deque<int> keys_;
  std::size_t dropped_ = 0;
};

}  // namespace console
