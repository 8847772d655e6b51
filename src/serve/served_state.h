#pragma once
// ServedState: what the server knows the radio holds now, and how it knows it.
//
// Principle of operation: a frequency or mode is known when the radio said it (a query's reply,
// an acknowledged set of this server's own, or a transceive broadcast of a change made by hand).
// It is answered without asking the radio only once the radio has been heard broadcasting: only
// then would a change by hand have been heard too, so the value is still the radio's.  Switching
// the VFO or a memory channel forgets both, as the radio then shows other values.  The VFO, the
// memory channel, split and the transmitter cannot be read from these radios: they are what this
// server last set, and unknown before.  The server's threads share it, so each call takes a lock.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace serve {

class ServedState {
 public:
  // A transceive broadcast: the radio's dial or mode was changed by hand.
  void heard_frequency(std::int64_t hz);
  void heard_mode(const std::string& mode_text);
  // The radio's own answer: a query's reply, or a set it acknowledged.
  void confirmed_frequency(std::int64_t hz);
  void confirmed_mode(const std::string& mode_text);
  // The radio shows another VFO or channel now: its frequency and mode are not known.
  void forget_shown();
  // The device is gone: nothing is known of the radio any more.
  void forget_everything();

  // The values that may be answered without asking the radio; nothing where it must be asked.
  std::optional<std::int64_t> current_frequency() const;
  std::optional<std::string> current_mode() const;

  void selected_vfo(const std::string& hamlib_name);
  void selected_memory(int channel);
  void set_split(bool on);
  void set_keyed(bool on);
  std::optional<std::string> vfo() const;
  std::optional<int> memory() const;
  std::optional<bool> split() const;
  bool keyed() const;

 private:
  mutable std::mutex mutex_;
  bool broadcasts_heard_ = false;
  std::optional<std::int64_t> frequency_;
  std::optional<std::string> mode_;
  std::optional<std::string> vfo_;
  std::optional<int> memory_;
  std::optional<bool> split_;
  bool keyed_ = false;
};

}  // namespace serve
