#pragma once
// The simulated bus served on the master side of a pseudo-terminal in real time, for a controller
// that opens the slave side as its serial port (civsim).
//
// Principle of operation: a thread of its own runs the bus on a real-time clock.  It takes the
// controller's bytes from the master side at the line pace, never more than two byte times ahead
// of the line, so the rest waits in the pseudo-terminal and a controller that writes faster than
// the line is held up as on a real port.  What it handed over together goes out back to back even
// when the thread wakes late.  Every byte heard on the line (the echo, the replies)
// is written back to the master side.  The controller's bytes go at the rate it set its port to
// (controller_rate), so that radios at another rate hear them garbled, and it hears theirs so.
// Other threads reach the bus through with_bus(), which
// holds the server still meanwhile.

#include <poll.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/pty_pair.h"
#include "port/serial_port.h"
#include "sim/bus.h"
#include "sim/real_time_clock.h"

namespace civsim {

class PtyBusServer {
 public:
  // The controller's station on the line is named "controller".
  PtyBusServer(platform::PtyPair pty, int baud);
  ~PtyBusServer();
  PtyBusServer(const PtyBusServer&) = delete;
  PtyBusServer& operator=(const PtyBusServer&) = delete;

  const std::string& slave_path() const { return pty_.slave_path(); }
  // The line settings the controller gave the slave side.
  std::string line_settings() const { return pty_.line_settings(); }
  // The controller's station on the bus.
  sim::StationId controller_station() const { return station_; }
  // Runs the function on the bus, at the present instant, while the server is held still.
  void with_bus(const std::function<void(sim::Bus&)>& function);
  // Starts and stops the serving thread.
  void start();
  void stop();

 private:
  void serve();
  // Takes what the line can carry now from the master side; false when nothing was taken.
  bool take_input();
  void flush_output();
  struct Wait {
    pollfd fds[2];
    timespec timeout;
    bool forever;
  };
  // What to wait for next and how long, worked out while the server holds the bus.
  Wait plan_wait();
  // The rate the controller set the slave side to, when it is one the line carries; otherwise
  // (a pseudo-terminal nobody set, at its own default) the line's rate.
  int controller_rate() const;
  void wake();

  platform::PtyPair pty_;
  sim::RealTimeClock clock_;
  sim::Bus bus_;
  sim::StationId station_;
  civ::Bytes to_master_;
  std::mutex mutex_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int wake_fd_ = -1;
  // The controller's last bytes taken were not all it had handed over.
  bool controller_continues_ = false;
};

}  // namespace civsim
