#include "platform/termios_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/device_permission.h"

namespace platform {
namespace {

// A write that makes no progress for this long is given up: the device has stalled.
constexpr int kWriteStallMillis = 2000;
// Start bit, eight data bits, stop bit.
constexpr long long kBitsPerByte = 10;
// How long after a write's line time its echo may still be on the way (USB adapters hand over
// what they received in blocks, every 1 to 16 ms).

std::string in_use_text(const std::string& path) {
  return path + " is in use by another program";
}

std::string failure_text(const std::string& path, int error_number) {
  return "cannot open " + path + ": " + std::strerror(error_number);
}

bool speed_code(int speed, speed_t& code) {
  switch (speed) {
    case 1200:
      code = B1200;
      return true;
    case 9600:
      code = B9600;
      return true;
    default:
      return false;
  }
}

// Raw 8N1, no flow control, modem lines ignored; a read without data reports EAGAIN (VMIN 1 on a
// non-blocking descriptor) and a read of 0 bytes means a hang-up.
bool set_raw_line(int fd, speed_t code) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, code) != 0 || ::cfsetospeed(&settings, code) != 0) return false;
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) return false;
  ::tcflush(fd, TCIOFLUSH);
  return true;
}

// DTR powers the interface; RTS stays low.  Devices without modem lines refuse: that is fine.
// A USB adapter in low-latency mode hands over received bytes (the echo) at once instead of
// every 16 ms; devices that have no such mode refuse, which is fine.
void ask_low_latency(int fd) {
  struct serial_struct serial {};
  if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
  serial.flags |= ASYNC_LOW_LATENCY;
  ::ioctl(fd, TIOCSSERIAL, &serial);
}

void set_modem_lines(int fd) {
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  ::ioctl(fd, TIOCMBIS, &dtr);
  ::ioctl(fd, TIOCMBIC, &rts);
}

// True when the path leads to the terminal the program runs in: /dev/tty, or the device behind
// standard input, output or error.  That terminal carries the user's keys (Ctrl-C included), so
// taking it as the serial line would leave no way out.
bool is_own_terminal(const std::string& path) {
  struct stat device {};
  if (::stat(path.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) return false;
  struct stat own {};
  if (::stat("/dev/tty", &own) == 0 && own.st_rdev == device.st_rdev) return true;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::isatty(fd) && ::fstat(fd, &own) == 0 && own.st_rdev == device.st_rdev) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<TermiosSerialPort> TermiosSerialPort::open(const std::string& path, int speed,
                                                           std::string& error) {
  speed_t code{};
  if (!speed_code(speed, code)) {
    error = "cannot open " + path + ": " + std::to_string(speed) + " baud is not supported";
    return nullptr;
  }
  if (is_own_terminal(path)) {
    error = "cannot open " + path + ": it is this program's terminal";
    return nullptr;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int reason = errno;
    error = reason == EBUSY    ? in_use_text(path)
            : reason == EACCES ? permission_denied_text(path, device_access(path))
                               : failure_text(path, reason);
    return nullptr;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    error = "cannot open " + path + ": not a serial device";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK ? in_use_text(path) : failure_text(path, reason);
    return nullptr;
  }
  termios original{};
  if (::tcgetattr(fd, &original) != 0 || !set_raw_line(fd, code)) {
    int reason = errno;
    ::close(fd);
    error = failure_text(path, reason);
    return nullptr;
  }
  ::ioctl(fd, TIOCEXCL);
  set_modem_lines(fd);
  ask_low_latency(fd);
  int wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd < 0) {
    int reason = errno;
    ::close(fd);
    error = failure_text(path, reason);
    return nullptr;
  }
  return std::unique_ptr<TermiosSerialPort>(
      new TermiosSerialPort(fd, wake_fd, path, speed, original));
}

TermiosSerialPort::TermiosSerialPort(int fd, int wake_fd, std::string path, int speed,
                                     const termios& original)
    : fd_(fd),
      wake_fd_(wake_fd),
      original_(original),
      path_(std::move(path)),
      byte_time_(std::chrono::nanoseconds(kBitsPerByte * 1'000'000'000LL / speed)) {
  reader_ = std::thread([this] { reader_loop(); });
}

TermiosSerialPort::~TermiosSerialPort() {
  std::uint64_t one = 1;
  if (::write(wake_fd_, &one, sizeof one) < 0) {
    // The reader cannot be woken; it ends at the next event of the device.
  }
  reader_.join();
  // Bytes still queued would go out at the old rate: they are dropped, not sent.
  ::tcflush(fd_, TCOFLUSH);
  ::tcsetattr(fd_, TCSANOW, &original_);
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);  // also releases the flock
  ::close(wake_fd_);
}

void TermiosSerialPort::reader_loop() {
  pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  while (!vanished_) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      vanish(std::strerror(errno));
      return;
    }
    if (watched[1].revents != 0) return;
    if (watched[0].revents == 0) continue;
    std::lock_guard lock(mutex_);
    take_in_locked();
    arrival_.notify_all();
    // A device that hangs up or fails once its last bytes are read has gone; without this the
    // reader would wake for ever on the same condition.
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) vanish("the device hung up");
  }
}

void TermiosSerialPort::take_in_locked() {
  char chunk[4096];
  while (!vanished_) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      // Beyond the limit arrivals are dropped, as a UART overrun drops them.
      std::size_t room = civ::kReceiveBufferLimit - buffer_.size();
      buffer_.append(chunk, std::min(static_cast<std::size_t>(n), room));
      received_total_ += static_cast<std::uint64_t>(n);
      arrived_ = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // A hang-up (0 bytes) or an error such as EIO: the device went away.
    vanish(n == 0 ? "the device hung up" : std::strerror(errno));
  }
}

std::size_t TermiosSerialPort::waiting() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  return buffer_.size();
}

civ::Bytes TermiosSerialPort::read(std::size_t n) {
  std::lock_guard lock(mutex_);
  take_in_locked();
  civ::Bytes taken = buffer_.substr(0, n);
  buffer_.erase(0, taken.size());
  return taken;
}

void TermiosSerialPort::discard() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  buffer_.clear();
}

bool TermiosSerialPort::wait_for_arrival(std::int64_t until_nanos) {
  std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(until_nanos)};
  std::unique_lock lock(mutex_);
  arrival_.wait_until(lock, until, [&] {
    take_in_locked();
    return vanished_ || woken_ || !buffer_.empty();
  });
  woken_ = false;
  return !buffer_.empty();
}

void TermiosSerialPort::wake_wait() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  arrival_.notify_all();
}

bool TermiosSerialPort::set_modem_line(civ::ModemLine line, bool on) {
  int bits = line == civ::ModemLine::kRts ? TIOCM_RTS : TIOCM_DTR;
  return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

bool TermiosSerialPort::take_arrival_notice() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  bool arrived = arrived_;
  arrived_ = false;
  return arrived;
}

void TermiosSerialPort::vanish(const std::string& reason) {
  std::lock_guard lock(failure_mutex_);
  if (failure_.empty()) failure_ = path_ + ": " + reason;
  vanished_ = true;
}

std::string TermiosSerialPort::failure() {
  std::lock_guard lock(failure_mutex_);
  return failure_;
}

bool TermiosSerialPort::wait_writable() {
  pollfd watched{fd_, POLLOUT, 0};
  for (;;) {
    int ready = ::poll(&watched, 1, kWriteStallMillis);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (watched.revents & POLLOUT) != 0;
  }
}

bool TermiosSerialPort::send_all(const civ::Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (vanished_) return false;
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_writable()) return false;
    } else {
      vanish(n < 0 ? std::strerror(errno) : "the device takes no bytes");
      return false;
    }
  }
  return true;
}

bool TermiosSerialPort::drain() {
  while (::tcdrain(fd_) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void TermiosSerialPort::await_echo(std::uint64_t since, std::size_t count) {
  auto line_time = byte_time_ * static_cast<std::int64_t>(count);
  auto deadline = std::chrono::steady_clock::now() + line_time + echo_grace_;
  std::unique_lock lock(mutex_);
  arrival_.wait_until(lock, deadline, [&] {
    take_in_locked();
    return vanished_ || received_total_ - since >= count;
  });
}

bool TermiosSerialPort::wait_until_queued_at_most(std::size_t remaining) {
  auto last_progress = std::chrono::steady_clock::now();
  int last_queued = -1;
  for (;;) {
    if (vanished_) return false;
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return drain();  // the device cannot tell
    if (queued <= static_cast<int>(remaining)) return true;
    auto now = std::chrono::steady_clock::now();
    if (queued != last_queued) {
      last_queued = queued;
      last_progress = now;
    } else if (now - last_progress > std::chrono::milliseconds(kWriteStallMillis)) {
      return false;
    }
    // The line time of the bytes that stand before ours.
    std::this_thread::sleep_for(byte_time_ * (queued - static_cast<int>(remaining)));
  }
}

bool TermiosSerialPort::write(const civ::Bytes& bytes) {
  std::uint64_t received_before = 0;
  {
    std::lock_guard lock(mutex_);
    take_in_locked();
    received_before = received_total_;
  }
  // The step ends once the bytes have left the port and their echo is back.
  if (!send_all(bytes) || !drain()) return false;
  await_echo(received_before, bytes.size());
  return true;
}

bool TermiosSerialPort::write_queued(const civ::Bytes& bytes) {
  return send_all(bytes) && wait_until_queued_at_most(bytes.size());
}

TermiosPortOpener::TermiosPortOpener(std::string com1_path, std::string com2_path)
    : com1_path_(std::move(com1_path)), com2_path_(std::move(com2_path)) {}

std::unique_ptr<civ::SerialPort> TermiosPortOpener::open(const civ::LinkSettings& settings,
                                                         std::string& error) {
  if (settings.port_number != 1 && settings.port_number != 2) {
    error = "cannot open " + civ::port_open_text(settings) + ": no such port";
    return nullptr;
  }
  const std::string& path = settings.port_number == 1 ? com1_path_ : com2_path_;
  return TermiosSerialPort::open(path, settings.speed, error);
}

}  // namespace platform
