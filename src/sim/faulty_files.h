#pragma once
// Files that fail on demand: a wrapper around real (or any) files for tests of failure handling,
// since a read-only directory stops nobody who runs as root.
//
// Principle of operation: each operation is passed on to the wrapped files unless a failure has
// been set for that operation and file name; a failing operation changes nothing and gives the
// reason set, worded like the disk's own messages.

#include <map>
#include <string>
#include <utility>

#include "console/devices.h"

namespace sim {

enum class FileOperation { kRead, kWrite, kRemove };

class FaultyFiles : public console::Files {
 public:
  explicit FaultyFiles(console::Files& inner) : inner_(inner) {}

  // From now on, this operation on this name fails with this reason.  A copy fails when reading
  // its source or writing its destination fails.
  void fail(FileOperation operation, const std::string& name,
            std::string reason = "Input/output error");

  std::optional<std::string> read_file(const std::string& name) override;
  bool exists(const std::string& name) override;
  console::DeviceStatus write_file(const std::string& name, std::string_view content) override;
  console::DeviceStatus copy_file(const std::string& from, const std::string& to) override;
  console::DeviceStatus remove_file(const std::string& name) override;
  std::vector<console::DirectoryEntry> list_directory() override;
  console::DeviceStatus lock_file(const std::string& name) override {
    return inner_.lock_file(name);
  }

 private:
  // The reason set for an operation on a name, or nothing.
  const std::string* failure(FileOperation operation, const std::string& name) const;

  console::Files& inner_;
  std::map<std::pair<FileOperation, std::string>, std::string> failures_;
};

}  // namespace sim
