#include "platform/text_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

app::TextFile DiskTextFileReader::read(const std::string& path) const {
  app::TextFile file;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.state = (errno == ENOENT || errno == ENOTDIR) ? app::TextFile::State::kMissing
                                                       : app::TextFile::State::kFailed;
    file.reason = std::strerror(errno);
    return file;
  }
  char buffer[8192];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.state = app::TextFile::State::kFailed;
      file.reason = std::strerror(errno);
      break;
    }
    if (got == 0) {
      file.state = app::TextFile::State::kRead;
      break;
    }
    file.text.append(buffer, static_cast<std::size_t>(got));
    if (file.text.size() > kMaxBytes) {
      file.state = app::TextFile::State::kFailed;
      file.reason = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB, not a settings file";
      break;
    }
  }
  ::close(fd);
  if (file.state != app::TextFile::State::kRead) file.text.clear();
  return file;
}

}  // namespace platform
