#pragma once
// Files on disk named by path, for the subcommands.
//
// Principle of operation: a file is written by the program's one rule (file_writing.h); a read
// waits for input in short steps and asks the stop check between them (stoppable_reading.h).

#include "console/path_files.h"
#include "platform/stoppable_reading.h"

namespace platform {

class DiskPathFiles : public console::PathFiles {
 public:
  // stop: the stop signal asked while a read waits (none: reads wait for their input).
  explicit DiskPathFiles(StopCheck stop = {}) : stop_(std::move(stop)) {}

  console::FileContent read(const std::string& path) override;
  console::DeviceStatus replace(const std::string& path, std::string_view content) override;
  console::DeviceStatus can_replace(const std::string& path) override;
  console::DeviceStatus make_directories(const std::string& path) override;

 private:
  StopCheck stop_;
};

}  // namespace platform
