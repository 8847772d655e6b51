#pragma once
// TextFileReader: the device interface that reads a small text file whole (the settings file),
// so that tests can hand in text without a disk.

#include <string>

namespace console {

// One file's text as the reader found it.
struct TextFile {
  // kUnreachable: whether anything is there cannot be told (a directory on the way may not be
  // searched).
  enum class State { kMissing, kRead, kFailed, kUnreachable };
  State state = State::kMissing;
  std::string text;
  std::string reason;  // why it could not be read (kFailed, kUnreachable)
};

class TextFileReader {
 public:
  virtual ~TextFileReader() = default;
  // The whole file; kMissing when nothing exists at the path.
  virtual TextFile read(const std::string& path) const = 0;
};

}  // namespace console
