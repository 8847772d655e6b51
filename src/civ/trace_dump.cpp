/*
 * Renders bytes as the trace's hexadecimal pairs; reserve sizes the text exactly, at three
 * characters per byte.
 */
#include "civ/trace_dump.h"

namespace civ {

std::string hex_pairs(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (char c : bytes) {
    // Taken unsigned, so a byte such as 0xFE indexes 15 and 14, never a negative place.
    auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
    text += ' ';
  }
  return text;
}

}  // namespace civ
