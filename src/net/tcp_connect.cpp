/*
 * Resolves the host, then tries each address with a non-blocking connect, all bounded by one
 * shared deadline. It returns the first socket that connects, together with the time its handshake
 * took. await_connect waits on poll and reads the connect's outcome from SO_ERROR. reason_text
 * turns the last failure into the user's message.
 */
#include "net/tcp_connect.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for a non-blocking connect to end; 0 when connected, else the reason (ETIMEDOUT when the
// deadline passed first).
int await_connect(int fd, Clock::time_point deadline) {
  pollfd watched{fd, POLLOUT, 0};
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    // left is truncated to whole milliseconds, so one more keeps poll from waking before the
    // deadline and looping with nothing left to wait for.
    int ready = ::poll(&watched, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return errno;
    if (ready == 0) continue;  // the deadline is checked above
    int reason = 0;
    socklen_t size = sizeof reason;
    // POLLOUT only means the connect ended; SO_ERROR holds whether it succeeded (0) or why it
    // failed.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &reason, &size) != 0) return errno;
    return reason;
  }
}

}  // namespace

std::string reason_text(int error_number) {
  switch (error_number) {
    case ETIMEDOUT:
      return "the host did not answer in time";
    case ECONNREFUSED:
      return "the connection was refused (is the server running?)";
    case ECONNRESET:
    case EPIPE:
      return kClosedText;
    default:
      return std::strerror(error_number);
  }
}

Connection tcp_connect(const DeviceAddress& address, std::chrono::milliseconds limit,
                       std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  // No AI_ADDRCONFIG: it drops ::1 on a machine without a global IPv6 address.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  int status = ::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found);
  if (status != 0) {
    error = "cannot open " + address.text + ": cannot find the host " + address.host + " (" +
            ::gai_strerror(status) + ")";
    return {};
  }
  auto deadline = Clock::now() + limit;
  int last_reason = ETIMEDOUT;
  Connection connection;
  for (addrinfo* candidate = found; candidate != nullptr; candidate = candidate->ai_next) {
    int fd = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                      candidate->ai_protocol);
    if (fd < 0) {
      last_reason = errno;
      continue;
    }
    // Timed per address, so round_trip covers only the handshake that succeeded, not earlier
    // failed tries.
    auto started = Clock::now();
    int reason = 0;
    if (::connect(fd, candidate->ai_addr, candidate->ai_addrlen) != 0) {
      // An immediate failure other than EINPROGRESS becomes this address's reason, and the next
      // address is tried.
      reason = errno == EINPROGRESS ? await_connect(fd, deadline) : errno;
    }
    if (reason == 0) {
      connection.fd = fd;
      connection.round_trip = Clock::now() - started;
      break;
    }
    ::close(fd);
    last_reason = reason;
    if (reason == ETIMEDOUT) break;  // the time limit covers every address together
  }
  ::freeaddrinfo(found);
  // Reached with fd -1 when every address failed, or when a timeout cut the list short.
  if (connection.fd < 0) {
    error = "cannot open " + address.text + ": " + reason_text(last_reason);
    return connection;
  }
  int on = 1;
  ::setsockopt(connection.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return connection;
}

}  // namespace net
