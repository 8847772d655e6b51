#include "platform/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/signal_cleanup.h"

namespace platform {

namespace {

console::DeviceStatus failure(const std::string& what, const std::string& name, int error) {
  return console::DeviceStatus::failure(what + " " + name + ": " + std::strerror(error));
}

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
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

}  // namespace

bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Opens a regular file for reading, or gives -1.  Anything else (a FIFO, a device, a link to
// /dev/zero) is refused before it is opened, and the open never waits, so that no name in the
// directory can block the program or feed it without end.
int open_regular_file(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  if (!S_ISREG(info.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  // The name may have been replaced between the look and the open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

std::optional<std::string> DiskFiles::read_file(const std::string& name) {
  if (!is_plain_file_name(name)) return std::nullopt;
  int fd = open_regular_file(path_of(name));
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || content.size() + static_cast<std::size_t>(n) > console::kLargestFileRead) {
      ::close(fd);
      if (n >= 0) errno = EFBIG;
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

bool DiskFiles::exists(const std::string& name) {
  if (!is_plain_file_name(name)) return false;
  int fd = open_regular_file(path_of(name));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

console::DeviceStatus DiskFiles::write_file(const std::string& name, std::string_view content) {
  if (!is_plain_file_name(name)) {
    return console::DeviceStatus::failure("cannot write " + name + ": not a plain file name");
  }
  std::string temporary = path_of("." + name + ".XXXXXX");
  // A signal that ends the program in the middle of the save takes the temporary file with it.
  TemporaryFileMark mark(temporary);
  int fd = mark.fd();
  if (fd < 0) return failure("cannot write", name, errno);
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(path_of(name).c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode);
  if (!write_all(fd, content) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return failure("cannot write", name, error);
  }
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return failure("cannot write", name, error);
  }
  if (::rename(temporary.c_str(), path_of(name).c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return failure("cannot write", name, error);
  }
  int directory = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return {};
}

console::DeviceStatus DiskFiles::copy_file(const std::string& from, const std::string& to) {
  errno = 0;
  std::optional<std::string> content = read_file(from);
  if (!content && errno == EINVAL) {
    return console::DeviceStatus::failure("cannot read " + from + ": not a regular file");
  }
  if (!content) return failure("cannot read", from, errno ? errno : ENOENT);
  return write_file(to, *content);
}

void DiskFiles::remove_at_signal_if_unchanged(const std::string& name, std::string_view content) {
  platform::remove_at_signal_if_unchanged(name.empty() ? "" : path_of(name), content);
}

console::DeviceStatus DiskFiles::remove_file(const std::string& name) {
  if (!is_plain_file_name(name)) {
    return console::DeviceStatus::failure("cannot delete " + name + ": not a plain file name");
  }
  if (::unlink(path_of(name).c_str()) != 0) return failure("cannot delete", name, errno);
  return {};
}

std::vector<console::DirectoryEntry> DiskFiles::list_directory() {
  std::vector<console::DirectoryEntry> entries;
  DIR* directory = ::opendir(directory_.c_str());
  if (directory == nullptr) return entries;
  while (struct dirent* entry = ::readdir(directory)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::stat(path_of(name).c_str(), &info) != 0) continue;
    entries.push_back({name, static_cast<std::uint64_t>(info.st_size), S_ISREG(info.st_mode)});
  }
  ::closedir(directory);
  return entries;
}

}  // namespace platform
