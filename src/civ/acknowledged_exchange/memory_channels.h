#pragma once
// MemoryChannels: a radio's memory channels and its working frequency and mode, read and written
// through the acknowledged exchange, every step confirmed.
//
// Principle of operation: a channel is read as select, frequency query, mode query; written as
// select, mode, frequency, the duplex shift when one is asked for, and memory write; cleared as
// select and memory clear.  A model that reports its shift is asked for it after the mode.  Each
// step waits for the radio's OK or reply and the next goes only after it, so a select that was
// never confirmed can never lead to another channel's values being read or stored.  The frames
// follow the radio's row of the radio model table: its frequency length, its FM code, its duplex
// codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "civ/acknowledged_exchange/acknowledged_exchange.h"
#include "civ/radio_models.h"

namespace civ {

// A memory channel's or the working setting's content.
struct MemoryContent {
  std::int64_t frequency_hz = 0;
  std::string mode_text;  // "FM", "FMn", "USB" ... ; "?" for a mode code the program does not know
  // The repeater shift as a duplex mark: "S" (simplex), "-" or "+"; empty where the radio does
  // not report it.
  std::string shift;
  bool operator==(const MemoryContent&) const = default;
};

// How a read, write or clear went: the outcome of the step that ended it.
struct MemoryResult {
  StepOutcome outcome;
  std::string step;                      // the step that ended it: "select", "frequency query" ...
  std::optional<MemoryContent> content;  // a read of a filled channel
  bool done() const { return outcome.done(); }
};

class MemoryChannels {
 public:
  MemoryChannels(AcknowledgedExchange& exchange, const RadioModel& model);

  MemoryResult read(int channel);
  // The duplex mark "+", "-" or "S" is sent as 0F 12, 11 or 10; an empty mark sends none, so the
  // channel keeps the shift it had.  A mode the table has no code for, or a frequency the frame
  // cannot hold, ends the write before anything goes out, as a refusal of that step.
  MemoryResult write(int channel, const MemoryContent& content, std::string_view duplex_mark);
  MemoryResult clear(int channel);
  // The frequency and mode the radio shows now.
  MemoryResult read_working();
  // Puts the radio in VFO mode and sets the shown mode, frequency and (when it is known) shift:
  // after a transfer, the radio as it was.
  MemoryResult set_working(const MemoryContent& content);

 private:
  MemoryResult select(int channel);
  MemoryResult read_shown();
  MemoryResult set_shown(const MemoryContent& content);
  MemoryResult set_shift(std::string_view duplex_mark);

  AcknowledgedExchange& exchange_;
  const RadioModel& model_;
};

}  // namespace civ
