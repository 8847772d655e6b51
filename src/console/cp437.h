#pragma once
// Code page 437: the PC screen's glyph for every byte, and back.  Text, not a device: the
// terminal shows screen bytes with it and the channel-list formats carry data-file text with it.

#include <cstdint>
#include <optional>

namespace console {

// The Unicode code point shown for a screen byte.
char32_t cp437_glyph(unsigned char byte);
// The byte whose glyph is this code point, when there is one (printable ASCII maps to itself).
std::optional<unsigned char> cp437_byte(char32_t code_point);

}  // namespace console
