#include "platform/disk_path_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/write_all.h"

namespace platform {

namespace {

// As many links as the system follows in one path before it calls it a loop.
constexpr int kMostLinks = 40;

console::DeviceStatus failure(int error) {
  return console::DeviceStatus::failure(std::strerror(error));
}

// The permissions the replacement gets: the old file's, or those of a newly created file.
mode_t replacement_mode(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

console::FileContent DiskPathFiles::read(const std::string& path) {
  console::FileContent file;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.reason = std::strerror(errno);
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    file.reason = std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno);
    ::close(fd);
    return file;
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.reason = std::strerror(errno);
      ::close(fd);
      return file;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  file.content = std::move(content);
  return file;
}

console::DeviceStatus DiskPathFiles::replace(const std::string& path, std::string_view content) {
  std::size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return failure(EISDIR);
  std::string temporary = (slash == std::string::npos ? "" : directory) + "." + name + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failure(errno);
  ::fchmod(fd, replacement_mode(path));
  if (!write_all(fd, content) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return failure(error);
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return failure(error);
  }
  int directory_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd >= 0) {
    ::fsync(directory_fd);
    ::close(directory_fd);
  }
  return {};
}

console::DeviceStatus DiskPathFiles::can_replace(const std::string& path) {
  // Where the write would land: the end of a chain of links (where a dangling link's target
  // would be).
  std::string target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (links == kMostLinks) return failure(ELOOP);
    std::string next(PATH_MAX, '\0');
    ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
    if (length <= 0) return failure(length < 0 ? errno : ENOENT);
    next.resize(static_cast<std::size_t>(length));
    std::size_t slash = target.rfind('/');
    if (next[0] != '/' && slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    target = next;
  }
  if (!target.empty() && target.back() == '/') return failure(EISDIR);
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    // A terminal, /dev/null or a FIFO is written straight into; opening it to try would already
    // be a use (a FIFO's reader would see the end).
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return failure(EISDIR);
    if (!S_ISREG(status.st_mode)) return console::DeviceStatus::failure("it is not a file");
    if ((status.st_mode & 0222) == 0)
      return console::DeviceStatus::failure("it is write-protected");
  }
  // The replace's own first step, undone: a temporary file made in the target's directory.
  std::size_t slash = target.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? "" : target.substr(0, slash + 1)) + ".tarnwell-check.XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failure(errno);
  ::close(fd);
  ::unlink(temporary.c_str());
  return {};
}

console::DeviceStatus DiskPathFiles::make_directories(const std::string& path) {
  // Each missing directory from the top down; one that is there already is no failure.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string part = path.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return console::DeviceStatus::failure(part + ": " + std::strerror(errno));
    if (end == std::string::npos) break;
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return console::DeviceStatus::failure(path + ": not a directory");
  return {};
}

}  // namespace platform
