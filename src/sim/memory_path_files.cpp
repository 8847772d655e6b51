/*
 * Serves files from maps keyed by exact path, so tests can stage content and failures. Configured
 * failures are checked before stored files, and replacing a file simply overwrites its map entry.
 */
#include "sim/memory_path_files.h"

namespace sim {

console::FileContent MemoryPathFiles::read(const std::string& path) {
  console::FileContent file;
  // A failing read wins even when the file exists; an unknown path gives the usual missing-file
  // reason.
  if (auto failing = failing_reads.find(path); failing != failing_reads.end()) {
    file.reason = failing->second;
  } else if (auto found = files.find(path); found != files.end()) {
    file.content = found->second;
  } else {
    file.reason = "No such file or directory";
  }
  return file;
}

console::DeviceStatus MemoryPathFiles::replace(const std::string& path, std::string_view content) {
  if (auto failing = failing_replacements.find(path); failing != failing_replacements.end()) {
    return console::DeviceStatus::failure(failing->second);
  }
  files[path] = std::string(content);
  return {};
}

// Consults only failing_replacements, so it succeeds for paths that are not yet in files.
console::DeviceStatus MemoryPathFiles::can_replace(const std::string& path) {
  if (auto failing = failing_replacements.find(path); failing != failing_replacements.end()) {
    return console::DeviceStatus::failure(failing->second);
  }
  return {};
}

// Records the path in order and always succeeds; no directory entries appear in files.
console::DeviceStatus MemoryPathFiles::make_directories(const std::string& path) {
  directories.push_back(path);
  return {};
}

}  // namespace sim
