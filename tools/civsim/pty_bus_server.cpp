#include "civsim/pty_bus_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace civsim {

namespace {

// Bytes heard but not yet taken by the controller wait here; beyond this they are dropped, as a
// device's output is lost when nobody reads it.
constexpr std::size_t kOutputLimit = 65536;

timespec as_timespec(sim::Nanos nanos) {
  return {static_cast<time_t>(nanos / sim::kSecond), static_cast<long>(nanos % sim::kSecond)};
}

}  // namespace

PtyBusServer::PtyBusServer(platform::PtyPair pty, int baud)
    : pty_(std::move(pty)), bus_(clock_.scheduler(), baud) {
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0)
    throw platform::PtyError(std::string("cannot make an event: ") + std::strerror(errno));
  station_ = bus_.attach(std::string(sim::kControllerStation), [this](const sim::HeardByte& heard) {
    std::uint8_t value = heard.value;
    if (heard.baud != bus_.station_baud(station_)) value = sim::heard_at_another_rate(value);
    if (to_master_.size() < kOutputLimit) to_master_ += static_cast<char>(value);
  });
}

PtyBusServer::~PtyBusServer() {
  stop();
  ::close(wake_fd_);
}

void PtyBusServer::with_bus(const std::function<void(sim::Bus&)>& function) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_.catch_up();
    function(bus_);
  }
  wake();
}

void PtyBusServer::start() {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { serve(); });
}

void PtyBusServer::stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  wake();
  thread_.join();
}

void PtyBusServer::wake() {
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(wake_fd_, &one, sizeof one);
}

void PtyBusServer::serve() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    // Bytes the controller handed over together leave back to back, as from a real UART: after
    // a late wake-up the line must not fall idle between them and let a radio begin to answer,
    // so the clock goes no further than the instant the next of them is due.
    if (controller_continues_) {
      clock_.catch_up_to(bus_.transmit_end(station_) - bus_.byte_time());
    } else {
      clock_.catch_up();
    }
    if (take_input()) continue;
    flush_output();
    Wait wait = plan_wait();
    lock.unlock();
    ppoll(wait.fds, 2, wait.forever ? nullptr : &wait.timeout, nullptr);
    std::uint64_t count;
    [[maybe_unused]] ssize_t taken = ::read(wake_fd_, &count, sizeof count);
    lock.lock();
  }
}

int PtyBusServer::controller_rate() const {
  int speed = pty_.line_speed();
  bool carried = speed == 1200 || speed == 9600 || speed == 19200;
  return carried ? speed : 0;
}

bool PtyBusServer::take_input() {
  // The controller may set its port to another rate at any time; its next bytes go at it.
  bus_.set_station_baud(station_, controller_rate());
  sim::Nanos now = clock_.scheduler().now();
  sim::Nanos ahead = bus_.transmit_end(station_) - now;
  if (ahead > bus_.byte_time()) return false;
  char bytes[2];
  ssize_t n = ::read(pty_.master(), bytes, ahead <= 0 ? 2 : 1);
  if (n <= 0) {
    controller_continues_ = false;
    return false;
  }
  bus_.send(station_, civ::Bytes(bytes, static_cast<std::size_t>(n)));
  int still_waiting = 0;
  controller_continues_ =
      ::ioctl(pty_.master(), FIONREAD, &still_waiting) == 0 && still_waiting > 0;
  return true;
}

void PtyBusServer::flush_output() {
  while (!to_master_.empty()) {
    ssize_t n = ::write(pty_.master(), to_master_.data(), to_master_.size());
    if (n <= 0) return;  // the controller reads slower than the line; the rest waits
    to_master_.erase(0, static_cast<std::size_t>(n));
  }
}

PtyBusServer::Wait PtyBusServer::plan_wait() {
  // Wake for the next event on the line, for input once the line has room for it, to write out
  // what waits for the master side, and when another thread changed the bus.
  Wait wait;
  sim::Nanos now = clock_.scheduler().now();
  sim::Nanos room_at = bus_.transmit_end(station_) - bus_.byte_time();
  bool room = room_at <= now;
  sim::Nanos wake_at = clock_.next_event();
  if (!room) wake_at = wake_at < 0 ? room_at : std::min(wake_at, room_at);
  wait.fds[0] = {pty_.master(), 0, 0};
  wait.fds[1] = {wake_fd_, POLLIN, 0};
  if (room) wait.fds[0].events |= POLLIN;
  if (!to_master_.empty()) wait.fds[0].events |= POLLOUT;
  wait.forever = wake_at < 0;
  wait.timeout = as_timespec(std::max<sim::Nanos>(0, wake_at - clock_.elapsed()));
  return wait;
}

}  // namespace civsim
