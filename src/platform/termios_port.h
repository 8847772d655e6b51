#pragma once
// TermiosSerialPort: a serial device (COM1, COM2, a USB adapter) as the CI-V link's SerialPort.
//
// Principle of operation: the device is opened for this program alone (TIOCEXCL and an exclusive
// flock, so a device another program holds is refused) and set raw: 8 data bits, no parity, one
// stop bit, no flow control, modem lines ignored (CLOCAL), every byte passed unchanged; DTR is
// raised and RTS dropped to power the level converter.  A background reader waits on the device
// and takes arriving bytes into a bounded receive buffer; the foreground also takes in what the
// device holds whenever it asks about the buffer, so the echo of a frame just written is seen at
// the check point after the write.  A write returns once the bytes have left (tcdrain) and their
// bus echo has come back, or, on a line without echo, once their line time and a short grace have
// passed: a USB adapter hands the echo over milliseconds after tcdrain.  A queued write (the
// scan's) returns once no more than its own bytes wait in the output queue.  A device that goes
// away (hang-up, unplugged adapter) makes reads give nothing and writes fail.  On close the
// device gets back the terminal settings it had when it was opened (a terminal named by mistake
// is not left raw at the CI-V rate).
//
// Errors in this room: a device that cannot be opened gives nothing and one line that says why
// (SerialPortOpener); a terminal that cannot be used throws TerminalError before the menus start.

#include <termios.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "port/serial_port.h"

namespace platform {

class TermiosSerialPort : public civ::SerialPort {
 public:
  // Opens the device at 1200 or 9600 baud; nothing, with one line saying why in error, when the
  // device cannot be opened or is in use.
  static std::unique_ptr<TermiosSerialPort> open(const std::string& path, int speed,
                                                 std::string& error);
  ~TermiosSerialPort() override;
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  // civ::SerialPort
  std::size_t waiting() override;
  civ::Bytes read(std::size_t n) override;
  bool write(const civ::Bytes& bytes) override;
  bool write_queued(const civ::Bytes& bytes) override;
  void discard() override;
  bool take_arrival_notice() override;
  // Sleeps until the reader hands over bytes, the instant comes or the port stops working.
  bool wait_for_arrival(std::int64_t until_nanos) override;
  std::string failure() override;
  bool set_modem_line(civ::ModemLine line, bool on) override;
  void wake_wait() override;
  bool wakes_waits() const override { return true; }

  // True once the device has gone away.
  bool vanished() const { return vanished_; }
  const std::string& path() const { return path_; }

  // How long past its line time a write waits for its echo before taking the line to have none.
  // USB adapters hand the echo over within a few milliseconds; a loaded machine serving a
  // simulated bus may need longer.
  void set_echo_grace(std::chrono::milliseconds grace) { echo_grace_ = grace; }

 private:
  TermiosSerialPort(int fd, int wake_fd, std::string path, int speed, const termios& original);
  void reader_loop();
  // Takes in every byte the device holds now, without waiting; the caller holds mutex_.
  void take_in_locked();
  bool wait_writable();
  // Waits until `count` bytes have arrived since the total was `since`, within the time limit.
  void await_echo(std::uint64_t since, std::size_t count);
  // Marks the device gone and keeps the first reason given.
  void vanish(const std::string& reason);
  // Hands every byte to the device, waiting while its queue is full.
  bool send_all(const civ::Bytes& bytes);
  // Waits until the device has sent everything handed to it.
  bool drain();
  // Sleeps while more than `remaining` bytes wait to leave; false when the queue stops moving.
  bool wait_until_queued_at_most(std::size_t remaining);

  int fd_;
  int wake_fd_;       // written by the destructor to stop the reader
  termios original_;  // the device's settings before it was opened, put back on close
  std::string path_;
  std::chrono::nanoseconds byte_time_;  // ten bit times at the line's speed
  std::chrono::milliseconds echo_grace_{30};
  std::mutex mutex_;
  civ::Bytes buffer_;
  bool arrived_ = false;
  bool woken_ = false;                // wake_wait asked the next wait to end
  std::uint64_t received_total_ = 0;  // every byte that ever arrived, kept or dropped
  std::condition_variable arrival_;
  std::atomic<bool> vanished_{false};
  std::mutex failure_mutex_;
  std::string failure_;  // why the device went, once it has
  std::thread reader_;
};

// Opens COM1 or COM2 as the device paths given (by default /dev/ttyS0 and /dev/ttyS1).
class TermiosPortOpener : public civ::SerialPortOpener {
 public:
  TermiosPortOpener(std::string com1_path, std::string com2_path);
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override;

 private:
  std::string com1_path_;
  std::string com2_path_;
};

}  // namespace platform
