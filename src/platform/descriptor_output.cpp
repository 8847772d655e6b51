/*
 * A streambuf that gathers bytes in a fixed buffer and writes them to a descriptor on overflow,
 * sync or destruction. It remembers the first failure's reason, so that every later write fails at
 * once.
 */
#include "platform/descriptor_output.h"

#include <cerrno>
#include <cstring>

#include "platform/write_all.h"

namespace platform {

DescriptorOutputBuffer::DescriptorOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

DescriptorOutputBuffer::~DescriptorOutputBuffer() {
  write_out();
}

bool DescriptorOutputBuffer::write_out() {
  std::string_view waiting(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied even on failure, so a failed stream never holds bytes it will not send.
  setp(buffer_, buffer_ + sizeof buffer_);
  if (!failure_.empty()) return false;
  if (!write_all(fd_, waiting)) {
    failure_ = std::strerror(errno);
    return false;
  }
  return true;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type byte) {
  if (!write_out()) return traits_type::eof();
  if (!traits_type::eq_int_type(byte, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(byte);
    pbump(1);
  }
  return traits_type::not_eof(byte);
}

int DescriptorOutputBuffer::sync() {
  return write_out() ? 0 : -1;
}

}  // namespace platform
