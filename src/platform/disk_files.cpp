/*
 * Implements console::Files over one directory. Names are checked as plain file names before they
 * are joined to it, reads and existence checks open only regular files without waiting, and writes
 * go through write_file_by_rule. One exclusive flock, held through lock_fd_, marks the file in
 * use: lock_file takes it, and write_file moves it to the replacement's temporary file before the
 * rename. When another process holds the lock, /proc/locks is searched to name that process.
 */
#include "platform/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/file_writing.h"
#include "platform/signal_cleanup.h"

namespace platform {

namespace {

console::DeviceStatus failure(const std::string& what, const std::string& name, int error) {
  return console::DeviceStatus::failure(what + " " + name + ": " + std::strerror(error));
}

// The process that holds a BSD lock on the file with this device and inode, as /proc/locks
// tells; 0 when nothing there says.
long flock_holder(const struct stat& file) {
  char wanted[64];
  // Builds the file field as major:minor:inode, with the device numbers in hex: device 8:1 with
  // inode 1234 gives 08:01:1234.
  std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", ::major(file.st_dev), ::minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, type, kind, access, pid, where;
    // Reads the first six whitespace-separated fields; only FLOCK lines whose sixth field matches
    // the file count.
    fields >> number >> type >> kind >> access >> pid >> where;
    if (type == "FLOCK" && where == wanted) return std::atol(pid.c_str());
  }
  return 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
}  // namespace

DiskFiles::~DiskFiles() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool DiskFiles::holds_lock_on(const std::string& path) const {
  struct stat locked {};
  struct stat file {};
  return lock_fd_ >= 0 && ::fstat(lock_fd_, &locked) == 0 && ::stat(path.c_str(), &file) == 0 &&
         same_file(locked, file);
}

console::DeviceStatus DiskFiles::lock_file(const std::string& name) {
  if (!is_plain_file_name(name)) return {};
  std::string path = path_of(name);
  // Returns at once for the file already held, since a second flock on a new descriptor of it
  // would conflict with this process's own lock.
  if (holds_lock_on(path)) return {};
  // Opened without waiting, so that a FIFO or a device under the name cannot hold the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(fd);
    return {};
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    // Only contention is reported; any other flock failure leaves the file unlocked without
    // complaint.
    if (error != EWOULDBLOCK) return {};
    long holder = flock_holder(file);
    std::string who = holder > 0 ? "process " + std::to_string(holder) : "another program";
    return console::DeviceStatus::failure(name + " is in use by " + who);
  }
  // Locking a new file drops the lock on the previous one, so at most one file is held.
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = fd;
  return {};
}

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
    // A read that would take content past kLargestFileRead fails with errno EFBIG; a read error
    // keeps its own errno.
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
  // The file in use stays marked: the new content is locked before it takes the name.
  int new_lock = -1;
  // Acts only when the target path is the locked file. new_lock gets a duplicate of the temporary
  // file's descriptor, whose open file carries the new flock.
  auto keep_lock = [&](int temporary_fd, const std::string& target) {
    if (!holds_lock_on(target)) return;
    new_lock = ::fcntl(temporary_fd, F_DUPFD_CLOEXEC, 0);
    if (new_lock >= 0) ::flock(new_lock, LOCK_EX | LOCK_NB);
  };
  console::DeviceStatus written = write_file_by_rule(path_of(name), content, keep_lock);
  if (!written.ok) {
    if (new_lock >= 0) ::close(new_lock);
    return console::DeviceStatus::failure("cannot write " + name + ": " + written.message);
  }
  // The old lock descriptor is closed only now, after the new content already holds its lock.
  if (new_lock >= 0) {
    ::close(lock_fd_);
    lock_fd_ = new_lock;
  }
  return {};
}

console::DeviceStatus DiskFiles::copy_file(const std::string& from, const std::string& to) {
  errno = 0;
  std::optional<std::string> content = read_file(from);
  // open_regular_file sets EINVAL for a name that is not a regular file; errno was cleared first,
  // so a stale value cannot pass as this case.
  if (!content && errno == EINVAL) {
    return console::DeviceStatus::failure("cannot read " + from + ": not a regular file");
  }
  // A failure that left errno at zero, such as a name that is not a plain file name, is reported
  // as ENOENT.
  if (!content) return failure("cannot read", from, errno ? errno : ENOENT);
  return write_file(to, *content);
}

void DiskFiles::remove_at_signal_if_unchanged(const std::string& name, std::string_view content) {
  // An empty name passes on as an empty path, not as the directory with a trailing slash.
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
    // Entries that vanish or cannot be stat'ed are left out. stat follows links, so a link to a
    // regular file counts as regular.
    if (::stat(path_of(name).c_str(), &info) != 0) continue;
    entries.push_back({name, static_cast<std::uint64_t>(info.st_size), S_ISREG(info.st_mode)});
  }
  ::closedir(directory);
  return entries;
}

}  // namespace platform
