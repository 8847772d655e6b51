/*
 * Opens a pseudo-terminal pair, puts the slave side in raw mode, makes the master non-blocking and
 * both descriptors close-on-exec, then records the slave's device path. A PtyPair owns both
 * descriptors: moves hand them over and leave -1 behind, and close_both releases whatever is still
 * held. line_speed and line_settings read the slave's current termios each time they are called,
 * so they report what the program holding the slave has set.
 */
#include "platform/pty_pair.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Reads errno at the moment it is called, so it must come before any other call that could change
// errno.
std::string reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

PtyPair::PtyPair() {
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
    throw PtyError(reason("cannot open a pseudo-terminal"));
  }
  char path[256];
  termios modes{};
  // The chain stops at the first call that fails, so the errno given in the reason is that call's.
  // A slave path of 256 bytes or more makes ttyname_r fail here.
  bool ready = ttyname_r(slave_, path, sizeof path) == 0 && tcgetattr(slave_, &modes) == 0;
  if (ready) {
    cfmakeraw(&modes);
    ready = tcsetattr(slave_, TCSANOW, &modes) == 0 &&
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) == 0 &&
            fcntl(master_, F_SETFD, FD_CLOEXEC) == 0 && fcntl(slave_, F_SETFD, FD_CLOEXEC) == 0;
  }
  if (!ready) {
    // The reason is built before close_both, because close could overwrite errno.
    std::string why = reason("cannot set up the pseudo-terminal");
    // The constructor throws, so the destructor never runs; the descriptors are closed here
    // instead.
    close_both();
    throw PtyError(why);
  }
  slave_path_ = path;
}

PtyPair::~PtyPair() {
  close_both();
}

// The moved-from pair keeps -1 in both fields, so its destructor closes nothing.
PtyPair::PtyPair(PtyPair&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slave_path_(std::move(other.slave_path_)) {}

PtyPair& PtyPair::operator=(PtyPair&& other) noexcept {
  // Without this check, a self-move would close both descriptors and then take them back as
  // already-closed numbers.
  if (this != &other) {
    close_both();
    master_ = std::exchange(other.master_, -1);
    slave_ = std::exchange(other.slave_, -1);
    slave_path_ = std::move(other.slave_path_);
  }
  return *this;
}

void PtyPair::close_both() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  // Setting both fields to -1 makes a second call, such as the destructor after a failed setup, do
  // nothing.
  master_ = slave_ = -1;
}

namespace {

// Only these nine rates are known. Any other code, B0 included, gives 0.
int baud_of(speed_t code) {
  switch (code) {
    case B300:
      return 300;
    case B1200:
      return 1200;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    default:
      return 0;
  }
}

}  // namespace

int PtyPair::line_speed() const {
  termios modes{};
  if (slave_ < 0 || tcgetattr(slave_, &modes) != 0) return 0;
  return baud_of(cfgetospeed(&modes));
}

std::string PtyPair::line_settings() const {
  termios modes{};
  if (slave_ < 0 || tcgetattr(slave_, &modes) != 0) return "unknown";
  // CS5, or any size not matched below, keeps 5.
  int data_bits = 5;
  switch (modes.c_cflag & CSIZE) {
    case CS6:
      data_bits = 6;
      break;
    case CS7:
      data_bits = 7;
      break;
    case CS8:
      data_bits = 8;
      break;
    default:
      break;
  }
  std::string parity = (modes.c_cflag & PARENB) == 0   ? "none"
                       : (modes.c_cflag & PARODD) != 0 ? "odd"
                                                       : "even";
  // When both CRTSCTS and IXON are set, rtscts is reported.
  std::string flow = (modes.c_cflag & CRTSCTS) != 0 ? "rtscts"
                     : (modes.c_iflag & IXON) != 0  ? "xonxoff"
                                                    : "none";
  // For example, CS7 with PARENB, PARODD and CSTOPB at B1200 gives "speed=1200 data=7 parity=odd
  // stop=2".
  return "speed=" + std::to_string(baud_of(cfgetospeed(&modes))) +
         " data=" + std::to_string(data_bits) + " parity=" + parity +
         " stop=" + ((modes.c_cflag & CSTOPB) != 0 ? "2" : "1") + " flow=" + flow;
}

}  // namespace platform
