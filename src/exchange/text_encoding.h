#pragma once
// Text between the data file's 8-bit characters (code page 437, as the menus show them) and the
// UTF-8 of CSV files.
//
// Principle of operation: a data-file byte is the glyph the screen shows for it; a character with
// no byte in the code page is written as "?" and named, so the caller can report it.  Bytes that
// are not UTF-8 in a CSV file are read as "?" and counted the same way.

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The data file's bytes as UTF-8 text: every byte as its code page 437 glyph.
std::string utf8_from_cp437(std::string_view bytes);

struct Cp437Text {
  std::string bytes;
  std::vector<char32_t> missing;  // characters written as "?", in order
};
// UTF-8 text as the data file's bytes.
Cp437Text cp437_from_utf8(std::string_view text);

struct CheckedUtf8 {
  std::string text;
  int invalid_bytes = 0;  // bytes that began no UTF-8 character, each read as "?"
};
// A CSV field as UTF-8 text.
CheckedUtf8 checked_utf8(std::string_view bytes);

// "U+20AC (€)": a character named for a report.
std::string character_name(char32_t code_point);

}  // namespace exchange
