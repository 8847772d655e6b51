#pragma once
// SerialPort: the serial line to the CI-V bus, as the link code sees it.
//
// Principle of operation: received bytes wait in a receive buffer until read.  A write step ends
// once its bytes have left the port, so the bus echo of a frame has arrived by then or arrives just
// after; arrivals are also taken in at each check point.  The port remembers that bytes arrived
// until the receiver takes that notice, which it does only while armed.

#include <cstddef>
#include <memory>
#include <string>

namespace civ {

// A byte text: one char per byte, compared and cut like any text.
using Bytes = std::string;

// A receive buffer holds at most this many bytes; further arrivals are dropped, as a UART
// overrun drops them, so nothing on the line can make the program use memory without bound.
inline constexpr std::size_t kReceiveBufferLimit = 65536;

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // How many received bytes wait in the receive buffer.
  virtual std::size_t waiting() = 0;
  // Takes up to n waiting bytes, first to last.
  virtual Bytes read(std::size_t n) = 0;
  // Writes the bytes; returns once they, and every byte written before them, have left the port
  // (so writing nothing waits for the line to fall quiet).  False when the port refused them.
  virtual bool write(const Bytes& bytes) = 0;
  // Writes the bytes behind those still leaving the port and returns once only these remain to
  // leave, so the line stays busy while the caller makes the next bytes: a stream of frames goes
  // out back to back.  False when the port refused them.  A port that cannot tell what remains
  // to leave returns once they have left, as write does.
  virtual bool write_queued(const Bytes& bytes) { return write(bytes); }
  // Throws away every waiting byte.
  virtual void discard() = 0;
  // True when bytes arrived since the last call; the notice is taken.
  virtual bool take_arrival_notice() = 0;
  // Why the device has stopped working (which device, and the system's reason), so that a wait
  // for the radio can say so; empty while it works.
  virtual std::string failure() { return {}; }
};

struct LinkSettings;

// Opens the port that the link settings name; on failure gives nothing and says why in one line.
class SerialPortOpener {
 public:
  virtual ~SerialPortOpener() = default;
  virtual std::unique_ptr<SerialPort> open(const LinkSettings& settings, std::string& error) = 0;
};

}  // namespace civ
