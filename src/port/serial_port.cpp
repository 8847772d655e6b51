#include "port/serial_port.h"

#include <chrono>
#include <thread>

namespace civ {

std::int64_t SerialPort::now_nanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A port that cannot be woken by its arrivals looks every millisecond; the real ports override it.
bool SerialPort::wait_for_arrival(std::int64_t until_nanos) {
  while (waiting() == 0 && failure().empty() && now_nanos() < until_nanos) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return waiting() > 0;
}

std::string port_open_text(const LinkSettings& settings) {
  return "COM" + std::to_string(settings.port_number) + ":" + std::to_string(settings.speed) + "," +
         settings.serial_options;
}

}  // namespace civ
