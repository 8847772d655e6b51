#pragma once
// Text helpers of the program: capitals, blank trimming and text ordering.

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

}  // namespace text
