#pragma once
// The one rule by which the program writes every file: the menus' saves, the subcommands' outputs
// and the radio backups.
//
// Principle of operation: what the path names decides how it is written.  A regular file, or a
// name where nothing is yet, is replaced whole: the content goes to a temporary file in the same
// directory, is flushed with fsync, given the old file's permissions (or the usual ones for a new
// file) and renamed over the old one, and the directory is flushed; on any failure the temporary
// file is removed and the old file is untouched.  A symbolic link is followed to its target (a
// dangling link to where its target would be), which is replaced in the target's own directory, so
// the link stays.  A file nobody may write is refused: the rename would pass over its protection.
// A character device (a terminal, /dev/null), or a FIFO that a process reads, is written straight
// into, as `cat > PATH` does: replacing it would destroy it.  Anything else (a directory, a socket,
// a block device) is refused.

#include <functional>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace platform {

// Called with the temporary file's descriptor and the path it is about to take, just before the
// rename (the menus move their lock to the new content there).
using BeforeRename = std::function<void(int temporary_fd, const std::string& target)>;

// Writes content to path by the rule above.  On failure the message is the reason alone, without
// the path: the system's reason, or "it is write-protected", "it is a socket" ...
console::DeviceStatus write_file_by_rule(const std::string& path, std::string_view content,
                                         const BeforeRename& before_rename = {});

// Whether write_file_by_rule could take path, asked before the content exists (a transfer checks
// its output before it asks the radio anything): the same refusals, and a temporary file made and
// removed in the directory that would take the replacement.
console::DeviceStatus check_file_by_rule(const std::string& path);

}  // namespace platform
