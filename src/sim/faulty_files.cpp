/*
 * Decides, for each file operation, whether a failure set for that operation and name applies, and
 * otherwise passes the call on to the wrapped files. fail records a reason keyed by the pair, and
 * failure looks it up. read_file and exists both check the read failure. copy_file checks its
 * source for a read failure before its destination for a write failure.
 */
#include "sim/faulty_files.h"

namespace sim {

void FaultyFiles::fail(FileOperation operation, const std::string& name, std::string reason) {
  // operator[] adds the pair or replaces its reason, so the last reason set for a pair is the one
  // reported.
  failures_[{operation, name}] = std::move(reason);
}

const std::string* FaultyFiles::failure(FileOperation operation, const std::string& name) const {
  auto found = failures_.find({operation, name});
  // nullptr means no failure is set, and the call goes through.
  return found == failures_.end() ? nullptr : &found->second;
}

std::optional<std::string> FaultyFiles::read_file(const std::string& name) {
  if (failure(FileOperation::kRead, name)) return std::nullopt;
  return inner_.read_file(name);
}

bool FaultyFiles::exists(const std::string& name) {
  // A name set to fail on read also seems absent, even when the wrapped files have it.
  return !failure(FileOperation::kRead, name) && inner_.exists(name);
}

console::DeviceStatus FaultyFiles::write_file(const std::string& name, std::string_view content) {
  if (const std::string* reason = failure(FileOperation::kWrite, name)) {
    return console::DeviceStatus::failure("cannot write " + name + ": " + *reason);
  }
  return inner_.write_file(name, content);
}

console::DeviceStatus FaultyFiles::copy_file(const std::string& from, const std::string& to) {
  if (const std::string* reason = failure(FileOperation::kRead, from)) {
    return console::DeviceStatus::failure("cannot read " + from + ": " + *reason);
  }
  // With failures set on both ends, only the source's read message is given.
  if (const std::string* reason = failure(FileOperation::kWrite, to)) {
    return console::DeviceStatus::failure("cannot write " + to + ": " + *reason);
  }
  return inner_.copy_file(from, to);
}

console::DeviceStatus FaultyFiles::remove_file(const std::string& name) {
  if (const std::string* reason = failure(FileOperation::kRemove, name)) {
    return console::DeviceStatus::failure("cannot delete " + name + ": " + *reason);
  }
  return inner_.remove_file(name);
}

std::vector<console::DirectoryEntry> FaultyFiles::list_directory() {
  // Listing never fails: no FileOperation stands for it.
  return inner_.list_directory();
}

}  // namespace sim
