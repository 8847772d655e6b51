#pragma once
// Byte texts for tests, written as hexadecimal pairs: hex("FE FE 10 E0 03 FD").

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "port/serial_port.h"

namespace testing_support {

// The bytes of blank-separated hexadecimal pairs.
inline civ::Bytes hex(std::string_view pairs) {
  civ::Bytes bytes;
  std::istringstream in{std::string(pairs)};
  std::string pair;
  while (in >> pair) bytes += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
  return bytes;
}

// The bytes as blank-separated hexadecimal pairs, for comparisons that read well on failure.
inline std::string pairs(const civ::Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace testing_support
