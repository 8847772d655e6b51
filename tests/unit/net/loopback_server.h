#pragma once
// A small TCP server on 127.0.0.1 for the network port tests: it takes one connection and runs
// the test's script on it in a thread of its own.  Every wait is bounded, so a test that goes
// wrong ends instead of hanging; the server stops by itself when the script ends.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "port/serial_port.h"

namespace net::testing {

inline constexpr int kServerWaitMillis = 5000;

// The server's side of the connection, for the script.
class ServerSide {
 public:
  explicit ServerSide(int fd) : fd_(fd) {}
  void send(const civ::Bytes& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What arrives next (empty when the client closed or nothing came in time).
  civ::Bytes receive() {
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, kServerWaitMillis) <= 0) return {};
    char chunk[4096];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    return n > 0 ? civ::Bytes(chunk, static_cast<std::size_t>(n)) : civ::Bytes{};
  }
  // Waits until the client closes its side (or the wait runs out).
  void await_close() {
    while (!receive().empty()) {
    }
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

class LoopbackServer {
 public:
  // backlog 0 and no script: a server that never takes a connection (see fill_backlog).
  explicit LoopbackServer(std::function<void(ServerSide&)> script, int backlog = 1)
      : script_(std::move(script)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listen_fd_, backlog);
    socklen_t size = sizeof address;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    if (script_) thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    if (thread_.joinable()) thread_.join();
    for (int fd : filler_fds_) ::close(fd);
    ::close(listen_fd_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string address(const std::string& scheme) const {
    return scheme + "127.0.0.1:" + std::to_string(port_);
  }
  // Fills the queue of connections nobody takes, so that the next connect gets no answer.
  void fill_backlog() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    for (int i = 0; i < 2; ++i) {
      int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      filler_fds_.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the handshakes settle
  }

 private:
  void serve() {
    pollfd watched{listen_fd_, POLLIN, 0};
    if (::poll(&watched, 1, kServerWaitMillis) <= 0) return;
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    ServerSide side(fd);
    script_(side);
    ::close(fd);
  }

  std::function<void(ServerSide&)> script_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::vector<int> filler_fds_;
  std::thread thread_;
};

}  // namespace net::testing
