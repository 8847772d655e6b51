/*
 * Reads lines from a descriptor while taking SIGINT and SIGTERM through a signalfd, so that one
 * poll waits on both. The constructor blocks the two signals in the calling thread's mask, and
 * threads started afterwards inherit that mask, so it must be built before them. next hands out
 * buffered lines first and then a last unterminated line. It then reports end of input once, after
 * which it waits on signals alone.
 */
#include "civsim/signal_line_reader.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pty_pair.h"

namespace civsim {

using platform::PtyError;

namespace {

// A longer run of bytes without a line end is taken as a line of its own.
constexpr std::size_t kLongestLine = 65536;

}  // namespace

SignalLineReader::SignalLineReader(int fd) : fd_(fd) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked signals are held for the signalfd to read instead of ending the process at once.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal_fd_ = signalfd(-1, &signals, SFD_CLOEXEC);
  if (signal_fd_ < 0) throw PtyError(std::string("cannot take signals: ") + std::strerror(errno));
}

SignalLineReader::~SignalLineReader() {
  ::close(signal_fd_);
}

SignalLineReader::Event SignalLineReader::next(std::string& line) {
  for (;;) {
    // A read that brought several lines gives them one per call before anything new is read.
    std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      // A line ended by CR LF loses its CR too.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Event::kLine;
    }
    // At end of input, text without a final line end still comes out as a line. A run longer than
    // 65536 bytes without one is handed out whole.
    if ((!input_open_ && !pending_.empty()) || pending_.size() > kLongestLine) {
      line = std::move(pending_);
      pending_.clear();
      return Event::kLine;
    }
    // The end is reported only once. Later calls wait for a signal only, so a caller may keep
    // calling and serve on.
    if (!input_open_ && !end_reported_) {
      end_reported_ = true;
      return Event::kEndOfInput;
    }
    pollfd fds[2] = {{signal_fd_, POLLIN, 0},
                     {fd_, static_cast<short>(input_open_ ? POLLIN : 0), 0}};
    // Once input has closed, only the signal descriptor is polled, with no timeout.
    if (poll(fds, input_open_ ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      throw PtyError(std::string("cannot wait for input: ") + std::strerror(errno));
    }
    if (fds[0].revents & POLLIN) {
      signalfd_siginfo info{};
      // A signal is reported ahead of input that became ready at the same time.
      if (::read(signal_fd_, &info, sizeof info) == sizeof info) {
        signal_number_ = static_cast<int>(info.ssi_signo);
        return Event::kSignal;
      }
    }
    if (input_open_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        pending_.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        input_open_ = false;
      }
    }
  }
}

}  // namespace civsim
