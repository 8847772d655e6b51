#pragma once
// Files named by a path, as the command line names them (the menus keep to the files of one
// directory, console::Files).
//
// Principle of operation: a file is read whole or not at all, and replaced whole or not at all:
// the new content goes to a temporary file in the same directory, is flushed to disk and renamed
// over the old file, so a failure at any step leaves the old file as it was.

#include <optional>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace console {

struct FileContent {
  std::optional<std::string> content;
  std::string reason;  // the system's reason when there is no content
};

class PathFiles {
 public:
  virtual ~PathFiles() = default;
  virtual FileContent read(const std::string& path) = 0;
  // On failure the message is the system's reason, without the path.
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
