#pragma once
// Files named by a path, as the command line names them (the menus keep to the files of one
// directory, console::Files).
//
// Principle of operation: a file is read whole or not at all, never more than kLargestFileRead
// bytes (an endless source such as /dev/zero ends there), and a stop signal ends a read that
// waits.  A file is written by the program's one rule: a regular file is replaced whole or not at
// all (a temporary file in the same directory, flushed to disk and renamed over the old file), a
// link is written through to its target, a write-protected file is refused, and a device or a
// FIFO is written straight into, never replaced.

#include <optional>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace console {

struct FileContent {
  std::optional<std::string> content;
  std::string reason;      // the system's reason when there is no content
  bool too_large = false;  // more than kLargestFileRead bytes: no content
  int stopped_by = 0;      // the stop signal that ended the read: no content
};

class PathFiles {
 public:
  virtual ~PathFiles() = default;
  virtual FileContent read(const std::string& path) = 0;
  // Writes the file by the rule above.  On failure the message is the reason, without the path.
  virtual DeviceStatus replace(const std::string& path, std::string_view content) = 0;
  // Whether a replace of the path could be done now, asked before work whose result would be
  // lost otherwise: the directory where the file (or a link's target) lands takes a new file, and
  // the file is no directory and not write-protected; a device or FIFO passes.  The message as
  // for replace.
  virtual DeviceStatus can_replace(const std::string& path) = 0;
  // Makes the directory and those above it that are missing, readable by the user alone.
  virtual DeviceStatus make_directories(const std::string& path) = 0;
};

}  // namespace console
