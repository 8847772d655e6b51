/*
 * Keeps, in static storage, the path of a temporary file and the path and exact content of a blank
 * file, for run_signal_cleanup to act on from a signal handler. Each setter first clears its flag,
 * then copies the data, then sets the flag again. A handler that arrives during the copy therefore
 * sees the flag off and skips that entry.
 */
#include "platform/signal_cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace platform {

namespace {

// The largest content a blank file is kept with: a blank file of 999 channels is 16 kB.
constexpr std::size_t kContentLimit = 65536;

// Only fixed arrays and plain values are used, so a handler can read them without any allocation.
struct CleanupPaths {
  volatile sig_atomic_t have_temporary = 0;
  char temporary[PATH_MAX] = {};
  volatile sig_atomic_t have_blank = 0;
  char blank[PATH_MAX] = {};
  char content[kContentLimit] = {};
  std::size_t content_length = 0;
};
CleanupPaths g_cleanup;  // NOLINT: read only by the signal handler

// Rejects an empty path, and any path whose terminating NUL would not fit. The NUL is copied too.
bool copy_path(char (&to)[PATH_MAX], const std::string& path) {
  if (path.empty() || path.size() >= PATH_MAX) return false;
  std::memcpy(to, path.c_str(), path.size() + 1);
  return true;
}

// True when the file holds exactly the kept content.  Only calls that are safe in a handler.
bool holds_kept_content(int fd) {
  struct stat info {};
  // A FIFO or device now at the path is never removed. A size mismatch rejects a changed file
  // without reading it.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<std::size_t>(info.st_size) != g_cleanup.content_length) return false;
  char chunk[4096];
  std::size_t at = 0;
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) return at == g_cleanup.content_length;
    std::size_t count = static_cast<std::size_t>(n);
    // Catches a file that grew between fstat and the reads.
    if (at + count > g_cleanup.content_length) return false;
    if (std::memcmp(chunk, g_cleanup.content + at, count) != 0) return false;
    at += count;
  }
}

}  // namespace

void remove_at_signal(const std::string& temporary_path) {
  g_cleanup.have_temporary = 0;
  if (copy_path(g_cleanup.temporary, temporary_path)) g_cleanup.have_temporary = 1;
}

void remove_at_signal_if_unchanged(const std::string& path, std::string_view content) {
  g_cleanup.have_blank = 0;
  // A content that is too large leaves have_blank at 0, so any file marked earlier is forgotten as
  // well.
  if (content.size() > kContentLimit || !copy_path(g_cleanup.blank, path)) return;
  std::memcpy(g_cleanup.content, content.data(), content.size());
  g_cleanup.content_length = content.size();
  g_cleanup.have_blank = 1;
}

void run_signal_cleanup() {
  if (g_cleanup.have_temporary) ::unlink(g_cleanup.temporary);
  if (g_cleanup.have_blank) {
    // O_NONBLOCK keeps the open from hanging if a FIFO now sits at the path.
    int fd = ::open(g_cleanup.blank, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      bool unchanged = holds_kept_content(fd);
      ::close(fd);
      if (unchanged) ::unlink(g_cleanup.blank);
    }
  }
}

}  // namespace platform
