#pragma once
// Code page 437: the PC screen's glyph for every byte, and back.

#include <cstdint>
#include <optional>

namespace platform {

// The Unicode code point shown for a screen byte.
char32_t cp437_glyph(unsigned char byte);
// The byte whose glyph is this code point, when there is one (printable ASCII maps to itself).
std::optional<unsigned char> cp437_byte(char32_t code_point);

}  // namespace platform
