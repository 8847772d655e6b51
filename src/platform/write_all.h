#pragma once
// Writing a whole text to a file descriptor, going on after interrupted and partial writes.

#include <string_view>

namespace platform {

// Writes every byte of content to fd; false (errno set) when a write fails.
bool write_all(int fd, std::string_view content);

}  // namespace platform
