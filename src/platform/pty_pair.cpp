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
  bool ready = ttyname_r(slave_, path, sizeof path) == 0 && tcgetattr(slave_, &modes) == 0;
  if (ready) {
    cfmakeraw(&modes);
    ready = tcsetattr(slave_, TCSANOW, &modes) == 0 &&
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) == 0 &&
            fcntl(master_, F_SETFD, FD_CLOEXEC) == 0 && fcntl(slave_, F_SETFD, FD_CLOEXEC) == 0;
  }
  if (!ready) {
    std::string why = reason("cannot set up the pseudo-terminal");
    close_both();
    throw PtyError(why);
  }
  slave_path_ = path;
}

PtyPair::~PtyPair() {
  close_both();
}

PtyPair::PtyPair(PtyPair&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slave_path_(std::move(other.slave_path_)) {}

PtyPair& PtyPair::operator=(PtyPair&& other) noexcept {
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
  master_ = slave_ = -1;
}

}  // namespace platform
