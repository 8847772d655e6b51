#include "platform/file_writing.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/signal_cleanup.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// As many links as the system follows in one path before it calls it a loop.
constexpr int kMostLinks = 40;

console::DeviceStatus failure(int error) {
  return console::DeviceStatus::failure(std::strerror(error));
}

// Makes a temporary file from a mkstemp pattern and names it for removal at a fatal signal until
// the mark ends.  Signals wait while the file is made and named, so that none can end the program
// in between and leave the file behind.
class TemporaryFileMark {
 public:
  explicit TemporaryFileMark(std::string& pattern) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    fd_ = ::mkstemp(pattern.data());
    int error = errno;
    if (fd_ >= 0) remove_at_signal(pattern);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
  }
  ~TemporaryFileMark() { remove_at_signal(""); }
  TemporaryFileMark(const TemporaryFileMark&) = delete;
  TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string directory_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The end of the chain of symbolic links that starts at path: the path itself when it is no
// link, where a dangling link's target would be.  0, or the system's reason (ELOOP for a loop).
int follow_links(std::string& path) {
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    if (links == kMostLinks) return ELOOP;
    std::string target(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) return ENOENT;
    if (target[0] != '/') target = directory_of(path) + "/" + target;
    path = target;
  }
}

// The permissions a new file gets: the usual ones, less the user's mask.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A character device or a FIFO: the content goes straight into it.  A FIFO that no process
// reads is refused rather than waited on.
console::DeviceStatus write_into(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENXIO) return console::DeviceStatus::failure("it is a FIFO that nothing reads");
    return failure(errno);
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool written = write_all(fd, content);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  return written ? console::DeviceStatus{} : failure(error);
}

// Why the regular file at target (or the name where none is yet) cannot be replaced, or nothing;
// mode becomes the old file's permissions where there is one.
console::DeviceStatus replacement_refusal(const std::string& target, mode_t& mode) {
  if (target.empty() || target.back() == '/') return failure(EISDIR);
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // Even the superuser's rename would pass over the protection.
    if ((old.st_mode & 0222) == 0) return console::DeviceStatus::failure("it is write-protected");
    if (::access(target.c_str(), W_OK) != 0) return failure(errno);
    mode = old.st_mode & 07777;
  }
  return {};
}

// A regular file at target (or none yet) replaced whole.
console::DeviceStatus replace(const std::string& target, std::string_view content,
                              const BeforeRename& before_rename) {
  std::string directory = directory_of(target);
  std::string name = target.substr(target.rfind('/') + 1);
  mode_t mode = new_file_mode();
  if (console::DeviceStatus refused = replacement_refusal(target, mode); !refused.ok)
    return refused;
  std::string temporary = directory + "/." + name + ".XXXXXX";
  // A signal that ends the program in the middle of the write takes the temporary file with it.
  TemporaryFileMark mark(temporary);
  int fd = mark.fd();
  if (fd < 0) return failure(errno);
  ::fchmod(fd, mode);
  auto give_up = [&](int error) {
    ::unlink(temporary.c_str());
    return failure(error);
  };
  if (!write_all(fd, content) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return give_up(error);
  }
  if (before_rename) before_rename(fd, target);
  if (::close(fd) != 0) return give_up(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return give_up(errno);
  int directory_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd >= 0) {
    ::fsync(directory_fd);
    ::close(directory_fd);
  }
  return {};
}

// How the rule takes path: written straight into, replaced at target, or refused.
struct Destination {
  console::DeviceStatus refused;
  bool write_into = false;
  std::string target;
};

Destination destination_of(const std::string& path) {
  Destination destination;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    // What the path leads to exists: a device or a FIFO is opened by the path itself, which also
    // reaches what the system's own links lead to (/dev/stdout, /proc/self/fd/1).
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
      destination.write_into = true;
      return destination;
    }
    if (S_ISDIR(info.st_mode))
      destination.refused = failure(EISDIR);
    else if (S_ISSOCK(info.st_mode))
      destination.refused = console::DeviceStatus::failure("it is a socket");
    else if (!S_ISREG(info.st_mode))
      destination.refused =
          console::DeviceStatus::failure("it is not a regular file, a device or a FIFO");
    if (!destination.refused.ok) return destination;
  } else if (errno != ENOENT) {
    destination.refused = failure(errno);
    return destination;
  }
  destination.target = path;
  if (int error = follow_links(destination.target); error != 0)
    destination.refused = failure(error);
  return destination;
}

}  // namespace

console::DeviceStatus write_file_by_rule(const std::string& path, std::string_view content,
                                         const BeforeRename& before_rename) {
  Destination destination = destination_of(path);
  if (!destination.refused.ok) return destination.refused;
  if (destination.write_into) return write_into(path, content);
  return replace(destination.target, content, before_rename);
}

console::DeviceStatus check_file_by_rule(const std::string& path) {
  Destination destination = destination_of(path);
  if (!destination.refused.ok || destination.write_into) return destination.refused;
  mode_t mode = new_file_mode();
  if (console::DeviceStatus refused = replacement_refusal(destination.target, mode); !refused.ok)
    return refused;
  // The replace's own first step, undone: a temporary file made in the target's directory.
  std::string temporary = directory_of(destination.target) + "/.tarnwell-check.XXXXXX";
  TemporaryFileMark mark(temporary);
  if (mark.fd() < 0) return failure(errno);
  ::close(mark.fd());
  ::unlink(temporary.c_str());
  return {};
}

}  // namespace platform
