/*
 * Opens the path read-only and reads it in 8 KiB chunks into a TextFile, sorting the outcome into
 * read, missing, unreachable or failed, with the system's reason on failure. The text is kept only
 * when the whole file was read.
 */
#include "platform/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

console::TextFile DiskTextFileReader::read(const std::string& path) const {
  console::TextFile file;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    file.state = (error == ENOENT || error == ENOTDIR) ? console::TextFile::State::kMissing
                                                       : console::TextFile::State::kFailed;
    // A file that is there but may not be read fails; one that cannot even be looked at may
    // not be there at all.
    struct stat info {};
    // A second EACCES from stat means a directory on the way cannot be searched, so whether the
    // file is there cannot be told.
    if (error == EACCES && ::stat(path.c_str(), &info) != 0 && errno == EACCES)
      file.state = console::TextFile::State::kUnreachable;
    file.reason = std::strerror(error);
    return file;
  }
  char buffer[8192];
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.state = console::TextFile::State::kFailed;
      file.reason = std::strerror(errno);
      break;
    }
    if (got == 0) {
      file.state = console::TextFile::State::kRead;
      break;
    }
    file.text.append(buffer, static_cast<std::size_t>(got));
    // The size is checked after each append, so the text may grow up to one buffer (8192 bytes)
    // past kMaxBytes before the read stops.
    if (file.text.size() > kMaxBytes) {
      file.state = console::TextFile::State::kFailed;
      file.reason = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB, not a settings file";
      break;
    }
  }
  ::close(fd);
  if (file.state != console::TextFile::State::kRead) file.text.clear();
  return file;
}

}  // namespace platform
