#pragma once
// SerialPort: the serial line to the CI-V bus, as the link code sees it.
//
// Principle of operation: received bytes wait in a receive buffer until read.  A write step ends
// once its bytes have left the port, so the bus echo of a frame has arrived by then or arrives just
// after; arrivals are also taken in at each check point.  The port remembers that bytes arrived
// until the receiver takes that notice, which it does only while armed.
//
// Errors in this room: nothing is thrown across the interface.  A refused write gives false, a
// device that stopped working says why in failure(), and an opener that cannot open gives nothing
// and one line that says why.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace civ {

// A byte text: one char per byte, compared and cut like any text.
using Bytes = std::string;

// A receive buffer holds at most this many bytes; further arrivals are dropped, as a UART
// overrun drops them, so nothing on the line can make the program use memory without bound.
inline constexpr std::size_t kReceiveBufferLimit = 65536;

// The modem control lines of a serial port that a transmitter can be keyed by.
enum class ModemLine { kRts, kDtr };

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
  // The port's own clock in nanoseconds from an arbitrary start: the instants wait_for_arrival
  // takes.  In virtual time it is the simulated world's clock.
  virtual std::int64_t now_nanos();
  // Waits until received bytes wait to be read or the instant has come, whichever is first; true
  // when bytes wait.  Gives false at once on a port that has stopped working.
  virtual bool wait_for_arrival(std::int64_t until_nanos);
  // Why the device has stopped working (which device, and the system's reason), so that a wait
  // for the radio can say so; empty while it works.
  virtual std::string failure() { return {}; }
  // Raises or drops a modem control line; false where the port has no such line (a network port
  // without them, a pseudo-terminal) or the device refused.
  virtual bool set_modem_line(ModemLine /*line*/, bool /*on*/) { return false; }
  // Makes a wait_for_arrival of another thread, or the next one, return at once, so a thread
  // that listens to the line can be given other work.  A port that cannot be woken so says so
  // in wakes_waits(), and its waits are then kept short by the one who waits.
  virtual void wake_wait() {}
  virtual bool wakes_waits() const { return false; }
};

// The serial link.
struct LinkSettings {
  int port_number = 0;  // 1 for COM1, 2 for COM2
  int speed = 0;        // 1200 or 9600 bits per second
  std::string serial_options = "N,8,1,BIN,RS,CD,CS,DS,OP";
  int pacing_delay = 4;         // clock ticks waited before each frame
  int receive_settle_wait = 4;  // clock ticks a receive pass waits before it reads; set at start-up
};

// "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP"
std::string port_open_text(const LinkSettings& settings);

// Opens the port that the link settings name; on failure gives nothing and says why in one line.
class SerialPortOpener {
 public:
  virtual ~SerialPortOpener() = default;
  virtual std::unique_ptr<SerialPort> open(const LinkSettings& settings, std::string& error) = 0;
};

}  // namespace civ
