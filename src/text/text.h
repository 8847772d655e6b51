#pragma once
// Text helpers of the program: capitals, blank trimming, text ordering and word wrapping.

#include <string>
#include <string_view>

namespace text {

// Turns a to z into A to Z; every other byte stays.
std::string capitals(std::string_view text);
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);
std::string trim(std::string_view text);
// Text ordering: byte by byte on the unsigned codes; a beginning sorts before the longer text.
// Negative, zero or positive like strcmp.
int compare_texts(std::string_view a, std::string_view b);
// The words of a paragraph on lines of at most `width` characters, broken at spaces (a word
// longer than the width has a line of its own); the spaces between words on a line stay as
// they were, so two spaces after a sentence stay two.  No line end after the last line.
std::string wrap_words(std::string_view paragraph, std::size_t width);

}  // namespace text
