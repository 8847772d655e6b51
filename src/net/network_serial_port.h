#pragma once
// NetworkSerialPort: a serial port served on the network (ser2net and the like) as the CI-V
// link's SerialPort, over a raw TCP connection or over Telnet with the COM port option.
//
// Principle of operation: as with a local device, a background reader waits on the socket and
// takes arriving bytes into a bounded receive buffer, and the foreground takes in what the socket
// holds whenever it asks about the buffer.  On a Telnet connection the bytes pass through the
// Telnet layer first, so negotiation never reaches the buffer and a doubled FF arrives once.
// A write returns once its bus echo has come back through the network, or once its line time and
// a grace have passed; the grace comes from the measured round trip of this connection (the
// handshake, then every echo), never from a fixed figure, since the echo takes the network's
// round trip on top of the line time.  A connection the server closes, or that fails, makes reads
// give nothing and writes fail, and failure() says so with the address.  Bytes that arrive before
// the first write (a server's banner) are dropped, as a local port flushes its input on opening.
// A server that was slow to open its device sends its banner after the first write has gone, but
// still ahead of anything from the line: so until the first frame's echo is seen, what arrives is
// held, and what came before the echo is dropped.  The first write waits the longest grace for
// that echo (the server's opening is in it, so it is not taken as a round trip); an echo that
// does not come by then (a collision, a line without echo) lets the held bytes through as they are.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "net/round_trip.h"
#include "net/telnet_stream.h"
#include "port/serial_port.h"

namespace net {

class NetworkSerialPort : public civ::SerialPort {
 public:
  // Takes over a connected non-blocking socket; telnet is null for a raw TCP connection.
  NetworkSerialPort(std::string address_text, int fd, int speed,
                    std::chrono::nanoseconds round_trip, std::unique_ptr<TelnetStream> telnet);
  ~NetworkSerialPort() override;
  NetworkSerialPort(const NetworkSerialPort&) = delete;
  NetworkSerialPort& operator=(const NetworkSerialPort&) = delete;

  // civ::SerialPort
  std::size_t waiting() override;
  civ::Bytes read(std::size_t n) override;
  bool write(const civ::Bytes& bytes) override;
  void discard() override;
  bool take_arrival_notice() override;
  // Sleeps until the reader hands over bytes, the instant comes or the port stops working.
  bool wait_for_arrival(std::int64_t until_nanos) override;
  void wake_wait() override;
  bool wakes_waits() const override { return true; }

  // Why the connection stopped working, naming the address; empty while it works.
  std::string failure() override;
  // How long past its line time a write waits for its echo now.
  std::chrono::nanoseconds echo_grace();

 private:
  // An echo that did not come back within its write's grace; its late arrival is still measured.
  struct LateEcho {
    std::uint64_t until_total;
    std::chrono::steady_clock::time_point line_free_at;
  };

  void reader_loop();
  // Takes in every byte the socket holds now, without waiting; the caller holds mutex_.
  void take_in_locked();
  void keep_data_locked(const civ::Bytes& data);
  void append_locked(const civ::Bytes& data);
  // Ends the search for the first echo, letting through what was held.
  void release_held_locked();
  void fail_locked(const std::string& reason);
  // Sends bytes to the socket whole, waiting while its buffer is full.
  bool send_all(const civ::Bytes& bytes);
  // Sends what the Telnet layer owes the server.
  void send_owed();

  std::string address_text_;
  int fd_;
  int wake_fd_;  // written by the destructor to stop the reader
  std::chrono::nanoseconds byte_time_;
  std::unique_ptr<TelnetStream> telnet_;
  std::mutex mutex_;  // guards everything below, and the Telnet layer
  civ::Bytes buffer_;
  bool arrived_ = false;
  bool woken_ = false;                    // wake_wait asked the next wait to end
  bool written_ = false;                  // the first write has begun
  std::optional<civ::Bytes> first_echo_;  // the first frame, while its echo is looked for
  civ::Bytes held_;                       // what arrived meanwhile
  std::uint64_t received_total_ = 0;      // every data byte that ever arrived, kept or dropped
  civ::Bytes owed_;                       // Telnet replies not yet sent
  RoundTripEstimate round_trip_;
  std::optional<LateEcho> late_echo_;
  std::string failure_;
  std::condition_variable arrival_;
  std::atomic<bool> failed_{false};
  std::mutex send_mutex_;  // one sender on the socket at a time
  std::thread reader_;
};

}  // namespace net
