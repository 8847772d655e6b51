#pragma once
// RadioSession: one radio subcommand's time with the radio: the port opened, the acknowledged
// exchange and the memory channels on it, progress and -v on standard error, the stop signal
// asked before every frame, and the radio's frequency and mode kept at the start and put back at
// the end.

#include <memory>
#include <optional>
#include <string>

#include "civ/acknowledged_exchange/acknowledged_exchange.h"
#include "civ/acknowledged_exchange/memory_channels.h"
#include "cli/progress_line.h"
#include "cli/radio_target.h"
#include "cli/subcommand_devices.h"

namespace cli {

class RadioSession {
 public:
  RadioSession(SubcommandDevices& devices, const RadioTarget& target, Verbosity verbosity);
  ~RadioSession();
  RadioSession(const RadioSession&) = delete;
  RadioSession& operator=(const RadioSession&) = delete;

  // Opens the port and reads what the radio shows now; false, with one sentence in error, when
  // the port cannot be opened or the radio does not answer.
  bool start(std::string& error);
  // Puts the radio back in VFO mode with the frequency, mode (and shift, where reported) read at
  // the start; a failure is told on standard error.  Nothing is tried on a device that has
  // stopped working.
  void put_back();

  civ::MemoryChannels& memories() { return *memories_; }
  ProgressLine& progress() { return progress_; }
  // The signal that asked to stop, or 0.
  int stop_signal() const;
  const RadioTarget& target() const { return target_; }

  // One sentence for a read, write or clear that ended without the radio's answer: what, where,
  // what to check.  `channel` names the channel it was working on, if any.
  std::string trouble(const civ::MemoryResult& result, std::optional<int> channel) const;

 private:
  SubcommandDevices& devices_;
  RadioTarget target_;
  ProgressLine progress_;
  FramePrinter frame_printer_;
  bool verbose_;
  std::unique_ptr<civ::SerialPort> port_;
  std::unique_ptr<civ::AcknowledgedExchange> exchange_;
  std::unique_ptr<civ::MemoryChannels> memories_;
  bool shown_read_ = false;  // what the radio showed at the start was read
  std::optional<civ::MemoryContent> shown_at_start_;
};

// "145.500000 MHz"
std::string megahertz(std::int64_t hz);

}  // namespace cli
