#pragma once
// Standard output as a stream that remembers why it failed.
//
// Principle of operation: bytes gather in a buffer and go out with write_all when it is full or
// flushed.  The first failed write is kept with the system's reason (/dev/full: "No space left on
// device") and every later write fails at once, so the stream's bad state and the reason agree.

#include <streambuf>
#include <string>

namespace platform {

class DescriptorOutputBuffer : public std::streambuf {
 public:
  explicit DescriptorOutputBuffer(int fd);
  ~DescriptorOutputBuffer() override;
  DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
  DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

  // Why a write failed (the system's reason); empty while none has.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type byte) override;
  int sync() override;

 private:
  // Writes out what the buffer holds; false once a write has failed.
  bool write_out();

  int fd_;
  std::string failure_;
  char buffer_[65536];
};

}  // namespace platform
