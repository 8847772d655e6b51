#include "exchange/text_encoding.h"

#include <array>
#include <cstdio>
#include <map>

#include "console/cp437.h"

namespace exchange {

namespace {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next UTF-8 character at text[at]: its code point and length, or length 0 when the bytes there
// begin no valid character (overlong forms, surrogates and values past U+10FFFF included).
struct NextCharacter {
  char32_t code_point = 0;
  std::size_t length = 0;
};
NextCharacter next_character(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, value = first & 0x1F, smallest = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, value = first & 0x0F, smallest = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, value = first & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

// Bytes a data file cannot hold in a comment, whatever glyph the screen shows for them: the line
// ends and the DOS end-of-file byte would cut the line or the file.
bool is_line_structure(int byte) {
  return byte == 0x0A || byte == 0x0D || byte == 0x1A;
}

// Every glyph of the code page and its byte; byte 00 shows as a blank and is left to 20h.
std::map<char32_t, char> glyph_bytes() {
  std::map<char32_t, char> bytes;
  for (int b = 0xFF; b >= 0x01; --b) {
    if (is_line_structure(b)) continue;
    bytes[console::cp437_glyph(static_cast<unsigned char>(b))] = static_cast<char>(b);
  }
  return bytes;
}

}  // namespace

std::string utf8_from_cp437(std::string_view bytes) {
  std::string text;
  for (char b : bytes) append_utf8(text, console::cp437_glyph(static_cast<unsigned char>(b)));
  return text;
}

Cp437Text cp437_from_utf8(std::string_view text) {
  static const std::map<char32_t, char> kGlyphBytes = glyph_bytes();
  Cp437Text out;
  for (std::size_t at = 0; at < text.size();) {
    NextCharacter next = next_character(text, at);
    if (next.length == 0) {
      out.bytes += '?';
      out.missing.push_back(0xFFFD);
      ++at;
      continue;
    }
    at += next.length;
    auto found = kGlyphBytes.find(next.code_point);
    if (found == kGlyphBytes.end()) {
      out.bytes += '?';
      out.missing.push_back(next.code_point);
    } else {
      out.bytes += found->second;
    }
  }
  return out;
}

CheckedUtf8 checked_utf8(std::string_view bytes) {
  CheckedUtf8 out;
  for (std::size_t at = 0; at < bytes.size();) {
    NextCharacter next = next_character(bytes, at);
    if (next.length == 0) {
      out.text += '?';
      ++out.invalid_bytes;
      ++at;
    } else {
      out.text.append(bytes.substr(at, next.length));
      at += next.length;
    }
  }
  return out;
}

std::string character_name(char32_t code_point) {
  std::array<char, 16> number{};
  std::snprintf(number.data(), number.size(), "U+%04X", static_cast<unsigned>(code_point));
  std::string name = number.data();
  if (code_point >= 0x20 && code_point != 0x7F && !(code_point >= 0x80 && code_point < 0xA0)) {
    name += " (";
    append_utf8(name, code_point);
    name += ")";
  }
  return name;
}

}  // namespace exchange
