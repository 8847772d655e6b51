#pragma once
// The printer and the joystick of the simulated world: lines kept in memory, a settable position.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/devices.h"

namespace sim {

class MemoryPrinter : public console::Printer {
 public:
  // Every job's lines, in order.
  std::vector<std::vector<std::string>> jobs;
  // When set, starting a job fails with this reason.
  std::string fail_with;

  std::unique_ptr<console::PrintJob> start_job(console::DeviceStatus& status) override;
};

class FixedJoystick : public console::Joystick {
 public:
  int position = 0;
  // How often the position was read; past a limit (when set) a read throws, so that a test of a
  // loop that reads it cannot spin for ever.
  long reads = 0;
  long read_limit = 0;
  int x_position() override {
    if (++reads > read_limit && read_limit > 0) {
      throw std::runtime_error("the joystick was read more often than the test allows");
    }
    return position;
  }
};

}  // namespace sim
