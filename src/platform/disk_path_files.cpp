#include "platform/disk_path_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_writing.h"

namespace platform {

console::FileContent DiskPathFiles::read(const std::string& path) {
  console::FileContent file;
  // Opened without waiting, so that a FIFO without a writer cannot hold the program before the
  // read can ask the stop check.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
  BoundedRead read = read_bounded(fd, console::kLargestFileRead, stop_);
  ::close(fd);
  file.too_large = read.too_large;
  file.stopped_by = read.stopped_by;
  if (read.error != 0) file.reason = std::strerror(read.error);
  if (read.error == 0 && !read.too_large && read.stopped_by == 0)
    file.content = std::move(read.content);
  return file;
}

console::DeviceStatus DiskPathFiles::replace(const std::string& path, std::string_view content) {
  return write_file_by_rule(path, content);
}

console::DeviceStatus DiskPathFiles::can_replace(const std::string& path) {
  return check_file_by_rule(path);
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
