#pragma once
// Files on disk named by path, for the subcommands.
//
// Principle of operation: a replacement is written to a hidden temporary file next to the target
// ("DIR/.NAME.XXXXXX"), flushed with fsync, given the old file's permissions (or the usual ones
// for a new file) and renamed over the target; the directory is flushed after the rename.  On any
// failure the temporary file is removed and the target is untouched.

#include "console/path_files.h"

namespace platform {

class DiskPathFiles : public console::PathFiles {
 public:
  console::FileContent read(const std::string& path) override;
  console::DeviceStatus replace(const std::string& path, std::string_view content) override;
  console::DeviceStatus can_replace(const std::string& path) override;
  console::DeviceStatus make_directories(const std::string& path) override;
};

}  // namespace platform
