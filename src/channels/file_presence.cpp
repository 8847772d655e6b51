/*
 * Tells whether a name is in the directory: first by the file system's exists check, then by an
 * exact name match among the directory listing's entries.
 */
#include "channels/file_presence.h"

#include <algorithm>

namespace channels {

bool file_present(console::Files& files, const std::string& name) {
  if (files.exists(name)) return true;
  std::vector<console::DirectoryEntry> entries = files.list_directory();
  return std::any_of(entries.begin(), entries.end(),
                     [&](const console::DirectoryEntry& entry) { return entry.name == name; });
}

}  // namespace channels
