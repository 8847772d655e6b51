#pragma once
// Connecting to the host the user named, with a time limit.
//
// Principle of operation: the host name is resolved (getaddrinfo, TCP only) and each of its
// addresses is tried in turn with a non-blocking connect that poll waits on, so a host that does
// not answer costs at most the time limit and never hangs the program.  No other host is ever
// contacted.  The socket comes back non-blocking, with Nagle's delay off (a CI-V frame is small
// and must leave at once), together with how long the connection took to set up: one round trip.

#include <chrono>
#include <string>

#include "net/device_address.h"

namespace net {

struct Connection {
  int fd = -1;
  std::chrono::nanoseconds round_trip{0};  // the time the TCP handshake took
};

inline constexpr const char* kClosedText = "the server closed the connection";

// The system's reason for a failed connection, in the user's terms.
std::string reason_text(int error_number);

// Connects to the address's host and port within the time limit; fd -1, with one line naming the
// address and the reason in error, when that fails.
Connection tcp_connect(const DeviceAddress& address, std::chrono::milliseconds limit,
                       std::string& error);

}  // namespace net
