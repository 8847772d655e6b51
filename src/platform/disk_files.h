#pragma once
// The files of one directory on disk (the working directory for the program, a temporary one for
// each test).
//
// Principle of operation: a name is a plain file name inside the directory; a name holding "/" is
// refused, so a typed name can never reach another directory.  A file is written by the program's
// one rule (file_writing.h): a temporary file next to it, flushed to disk and renamed over the old
// one, so the old file stays whole until the new one is complete; a symbolic link is replaced at
// its target, the link kept; a file the user may not write is never replaced.  The file in use is
// marked with a BSD lock (flock), which belongs to its open file, so other reads and closes in this
// process keep it and a second instance in the same process sees it; a replacement takes the lock
// on its temporary file before the rename, so the new content is never unmarked.

#include <string>

#include "console/devices.h"

namespace platform {

class DiskFiles : public console::Files {
 public:
  explicit DiskFiles(std::string directory = ".") : directory_(std::move(directory)) {}
  ~DiskFiles() override;
  DiskFiles(const DiskFiles&) = delete;
  DiskFiles& operator=(const DiskFiles&) = delete;

  std::optional<std::string> read_file(const std::string& name) override;
  bool exists(const std::string& name) override;
  console::DeviceStatus write_file(const std::string& name, std::string_view content) override;
  console::DeviceStatus copy_file(const std::string& from, const std::string& to) override;
  console::DeviceStatus remove_file(const std::string& name) override;
  void remove_at_signal_if_unchanged(const std::string& name, std::string_view content) override;
  std::vector<console::DirectoryEntry> list_directory() override;
  console::DeviceStatus lock_file(const std::string& name) override;

  const std::string& directory() const { return directory_; }

 private:
  std::string path_of(const std::string& name) const { return directory_ + "/" + name; }

  // True when the file at this path is the one this object holds locked.
  bool holds_lock_on(const std::string& path) const;

  std::string directory_;
  int lock_fd_ = -1;  // the locked file, open; -1 when none
};

// True for a name that stays inside its directory: not empty, no "/", no NUL, not "." or "..".
bool is_plain_file_name(const std::string& name);

}  // namespace platform
