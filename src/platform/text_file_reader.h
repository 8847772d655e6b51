#pragma once
// Reads a small text file whole from disk, such as the settings file.
//
// Principle of operation: a path where nothing exists (or under something that is not a directory)
// is missing; any other failure gives the system's reason.  A file larger than kMaxBytes is refused
// rather than read, so a path such as /dev/zero cannot make the program read for ever.

#include <cstddef>

#include <string>

#include "console/text_file.h"

namespace platform {

class DiskTextFileReader : public console::TextFileReader {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;

  console::TextFile read(const std::string& path) const override;
};

}  // namespace platform
