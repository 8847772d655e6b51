#include "net/network_serial_port.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "net/tcp_connect.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// A send that makes no progress for this long is given up: the connection has stalled.
constexpr int kSendStallMillis = 2000;
// Start bit, eight data bits, stop bit.
constexpr long long kBitsPerByte = 10;

}  // namespace

NetworkSerialPort::NetworkSerialPort(std::string address_text, int fd, int speed,
                                     std::chrono::nanoseconds round_trip,
                                     std::unique_ptr<TelnetStream> telnet)
    : address_text_(std::move(address_text)),
      fd_(fd),
      wake_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      byte_time_(kBitsPerByte * 1'000'000'000LL / std::max(speed, 1)),
      telnet_(std::move(telnet)),
      round_trip_(round_trip) {
  reader_ = std::thread([this] { reader_loop(); });
}

NetworkSerialPort::~NetworkSerialPort() {
  std::uint64_t one = 1;
  if (wake_fd_ < 0 || ::write(wake_fd_, &one, sizeof one) < 0) {
    ::shutdown(fd_, SHUT_RDWR);  // wakes the reader as a hang-up would
  }
  reader_.join();
  ::close(fd_);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void NetworkSerialPort::reader_loop() {
  pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  while (!failed_) {
    if (::poll(watched, wake_fd_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      std::lock_guard lock(mutex_);
      fail_locked(reason_text(errno));
      arrival_.notify_all();
      return;
    }
    if (wake_fd_ >= 0 && watched[1].revents != 0) return;
    if (watched[0].revents == 0) continue;
    {
      std::lock_guard lock(mutex_);
      take_in_locked();
      arrival_.notify_all();
    }
    send_owed();
  }
}

void NetworkSerialPort::take_in_locked() {
  char chunk[4096];
  while (!failed_) {
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      // Acknowledge at once: a server that holds back small sends until they are acknowledged
      // (Nagle's rule, ser2net's default) would otherwise wait out the delayed acknowledgement,
      // some 40 ms, in the middle of every answer.  The kernel forgets the flag, so it is set
      // after every receive.
      int on = 1;
      ::setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
      if (telnet_ == nullptr) {
        keep_data_locked(civ::Bytes(chunk, static_cast<std::size_t>(n)));
        continue;
      }
      TelnetEvents events;
      telnet_->receive(chunk, static_cast<std::size_t>(n), events);
      keep_data_locked(events.data);
      owed_ += events.to_send;
      if (!events.protocol_error.empty()) fail_locked("Telnet error: " + events.protocol_error);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    fail_locked(n == 0 ? kClosedText : reason_text(errno));
  }
}

void NetworkSerialPort::keep_data_locked(const civ::Bytes& data) {
  // What came before the first write (a server's banner, a broadcast long past) is dropped, as
  // a local port flushes its input when it opens.
  if (data.empty() || !written_) return;
  if (!first_echo_) {
    append_locked(data);
    return;
  }
  held_ += data;
  std::size_t echo_at = held_.find(*first_echo_);
  if (echo_at != civ::Bytes::npos) {
    held_.erase(0, echo_at);  // the greeting before the echo
    release_held_locked();
  } else if (held_.size() > civ::kReceiveBufferLimit) {
    release_held_locked();  // a flood, not a greeting: the receiver copes with it as on a line
  }
}

void NetworkSerialPort::release_held_locked() {
  first_echo_.reset();
  civ::Bytes held;
  held.swap(held_);
  if (!held.empty()) append_locked(held);
}

void NetworkSerialPort::append_locked(const civ::Bytes& data) {
  // Beyond the limit arrivals are dropped, as a UART overrun drops them.
  std::size_t room = civ::kReceiveBufferLimit - buffer_.size();
  buffer_.append(data, 0, std::min(data.size(), room));
  received_total_ += data.size();
  arrived_ = true;
  if (late_echo_ && received_total_ >= late_echo_->until_total) {
    round_trip_.add(Clock::now() - late_echo_->line_free_at);
    late_echo_.reset();
  }
}

void NetworkSerialPort::fail_locked(const std::string& reason) {
  if (failure_.empty()) failure_ = address_text_ + ": " + reason;
  failed_ = true;
}

std::string NetworkSerialPort::failure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::chrono::nanoseconds NetworkSerialPort::echo_grace() {
  std::lock_guard lock(mutex_);
  return round_trip_.grace();
}

std::size_t NetworkSerialPort::waiting() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  return buffer_.size();
}

civ::Bytes NetworkSerialPort::read(std::size_t n) {
  std::lock_guard lock(mutex_);
  take_in_locked();
  civ::Bytes taken = buffer_.substr(0, n);
  buffer_.erase(0, taken.size());
  return taken;
}

void NetworkSerialPort::discard() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  buffer_.clear();
}

bool NetworkSerialPort::wait_for_arrival(std::int64_t until_nanos) {
  std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(until_nanos)};
  std::unique_lock lock(mutex_);
  arrival_.wait_until(lock, until, [&] {
    take_in_locked();
    return failed_ || woken_ || !buffer_.empty();
  });
  woken_ = false;
  return !buffer_.empty();
}

void NetworkSerialPort::wake_wait() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  arrival_.notify_all();
}

bool NetworkSerialPort::take_arrival_notice() {
  std::lock_guard lock(mutex_);
  take_in_locked();
  bool arrived = arrived_;
  arrived_ = false;
  return arrived;
}

bool NetworkSerialPort::send_all(const civ::Bytes& bytes) {
  std::lock_guard lock(send_mutex_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (failed_) return false;
    ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd watched{fd_, POLLOUT, 0};
      int ready = ::poll(&watched, 1, kSendStallMillis);
      if (ready > 0) continue;
      if (ready < 0 && errno == EINTR) continue;
      std::lock_guard state(mutex_);
      fail_locked("the connection stalled");
      return false;
    }
    std::lock_guard state(mutex_);
    fail_locked(reason_text(errno));
    return false;
  }
  return true;
}

void NetworkSerialPort::send_owed() {
  civ::Bytes owed;
  {
    std::lock_guard lock(mutex_);
    owed.swap(owed_);
  }
  if (!owed.empty()) send_all(owed);
}

bool NetworkSerialPort::write(const civ::Bytes& bytes) {
  std::uint64_t echo_total = 0;
  bool first = false;
  civ::Bytes wire;
  {
    std::lock_guard lock(mutex_);
    take_in_locked();
    if (failed_) return false;
    late_echo_.reset();  // an echo still missing now is not coming
    first = !written_;
    if (first) first_echo_ = bytes;
    written_ = true;
    echo_total = received_total_ + bytes.size();
    if (telnet_ == nullptr) {
      wire = bytes;
    } else {
      TelnetEvents events;
      telnet_->send_data(bytes, events);
      wire = owed_ + events.to_send;
      owed_.clear();
    }
  }
  auto sent_at = Clock::now();
  if (!send_all(wire)) return false;
  // The bytes take their line time on the far side's port; the echo then takes the way back.
  auto line_free_at = sent_at + byte_time_ * static_cast<std::int64_t>(bytes.size());
  std::unique_lock lock(mutex_);
  // The first echo may also wait for the server to open its device, which no round trip
  // measured so far tells: it is given the longest grace.
  auto deadline = line_free_at + (first ? kLongestGrace : round_trip_.grace());
  arrival_.wait_until(lock, deadline, [&] {
    take_in_locked();
    return failed_ || received_total_ >= echo_total;
  });
  if (first_echo_) release_held_locked();  // the first echo did not come in time
  // An echo that came back whole says the bytes went out, even if the connection closed after.
  if (received_total_ >= echo_total) {
    if (!first) round_trip_.add(Clock::now() - line_free_at);
    return true;
  }
  if (failed_) return false;
  if (!first) late_echo_ = LateEcho{echo_total, line_free_at};
  return true;
}

}  // namespace net
