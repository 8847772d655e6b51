/*
 * Keeps the server's picture of the radio behind one mutex that every method holds for its whole
 * body, so a reader on another thread sees each update whole. Broadcasts and confirmed replies
 * both store the frequency and mode, but only a broadcast lets them be answered from here. The
 * VFO, memory, split and keying setters record what was last set.
 */
#include "serve/served_state.h"

namespace serve {

void ServedState::heard_frequency(std::int64_t hz) {
  std::lock_guard lock(mutex_);
  // Once set, this flag is never cleared here, not even by forget_everything, so after the first
  // broadcast later confirmed values can be answered as well.
  broadcasts_heard_ = true;
  frequency_ = hz;
}

void ServedState::heard_mode(const std::string& mode_text) {
  std::lock_guard lock(mutex_);
  broadcasts_heard_ = true;
  mode_ = mode_text;
}

void ServedState::confirmed_frequency(std::int64_t hz) {
  std::lock_guard lock(mutex_);
  // This does not set broadcasts_heard_: the value is stored, but current_frequency still gives
  // nothing until a broadcast has been heard.
  frequency_ = hz;
}

void ServedState::confirmed_mode(const std::string& mode_text) {
  std::lock_guard lock(mutex_);
  mode_ = mode_text;
}

void ServedState::forget_shown() {
  std::lock_guard lock(mutex_);
  frequency_.reset();
  mode_.reset();
}

void ServedState::forget_everything() {
  std::lock_guard lock(mutex_);
  frequency_.reset();
  mode_.reset();
  vfo_.reset();
  memory_.reset();
  split_.reset();
}

std::optional<std::int64_t> ServedState::current_frequency() const {
  std::lock_guard lock(mutex_);
  // Even after broadcasts were heard, this gives nothing after forget_shown until a new value
  // arrives.
  if (!broadcasts_heard_) return std::nullopt;
  return frequency_;
}

std::optional<std::string> ServedState::current_mode() const {
  std::lock_guard lock(mutex_);
  if (!broadcasts_heard_) return std::nullopt;
  return mode_;
}

void ServedState::selected_vfo(const std::string& hamlib_name) {
  std::lock_guard lock(mutex_);
  vfo_ = hamlib_name;
  // Choosing a VFO other than "MEM" drops the channel; choosing "MEM" by name keeps the channel
  // last known.
  if (hamlib_name != "MEM") memory_.reset();
}

void ServedState::selected_memory(int channel) {
  std::lock_guard lock(mutex_);
  // A channel means memory mode, so vfo() reads "MEM" afterwards.
  vfo_ = "MEM";
  memory_ = channel;
}

void ServedState::set_split(bool on) {
  std::lock_guard lock(mutex_);
  split_ = on;
}

void ServedState::set_keyed(bool on) {
  std::lock_guard lock(mutex_);
  keyed_ = on;
}

std::optional<std::string> ServedState::vfo() const {
  std::lock_guard lock(mutex_);
  return vfo_;
}

std::optional<int> ServedState::memory() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

std::optional<bool> ServedState::split() const {
  std::lock_guard lock(mutex_);
  return split_;
}

bool ServedState::keyed() const {
  std::lock_guard lock(mutex_);
  return keyed_;
}

}  // namespace serve
