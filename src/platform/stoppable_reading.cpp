#include "platform/stoppable_reading.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

// How long one wait for input lasts before the stop check is asked again.
constexpr int kStopCheckMillis = 100;

// One read of up to size bytes once input waits, asking the stop check while it waits: the
// bytes read (0 at the end), or -1 with errno set on failure, or -1 with *stopped_by set.
ssize_t read_some(int fd, char* into, std::size_t size, const StopCheck& stop, int* stopped_by) {
  for (;;) {
    if (stop) {
      if (int signal = stop(); signal != 0) {
        *stopped_by = signal;
        return -1;
      }
    }
    pollfd wanted{fd, POLLIN, 0};
    int ready = ::poll(&wanted, 1, kStopCheckMillis);
    if (ready < 0 && errno != EINTR) return -1;
    if (ready <= 0) continue;
    ssize_t n = ::read(fd, into, size);
    if (n >= 0) return n;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
  }
}

}  // namespace

BoundedRead read_bounded(int fd, std::size_t limit, const StopCheck& stop) {
  BoundedRead read;
  char buffer[65536];
  for (;;) {
    int stopped_by = 0;
    ssize_t n = read_some(fd, buffer, sizeof buffer, stop, &stopped_by);
    if (n < 0) {
      read.stopped_by = stopped_by;
      if (stopped_by == 0) read.error = errno;
      read.content.clear();
      return read;
    }
    if (n == 0) return read;
    if (read.content.size() + static_cast<std::size_t>(n) > limit) {
      read.too_large = true;
      read.content.clear();
      return read;
    }
    read.content.append(buffer, static_cast<std::size_t>(n));
  }
}

StoppableInputBuffer::int_type StoppableInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  int stopped_by = 0;
  ssize_t n = read_some(fd_, buffer_, sizeof buffer_, stop_, &stopped_by);
  // A failed read is the stream's bad state (the istream catches this); a stop is its end.
  if (n < 0 && stopped_by == 0) throw std::system_error(errno, std::generic_category());
  if (n <= 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace platform
