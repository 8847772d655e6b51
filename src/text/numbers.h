#pragma once
// Numbers as the program writes and reads them, on the screen and in the radio's frame codecs.
//
// Principle of operation: a number is written with a leading blank (or "-") and, by write number, a
// trailing blank; real numbers use the shortest form of at most 16 significant digits with no "0"
// before the point.  Reading takes the number at the start of a text and ignores what follows.
//
// Errors in this room: nothing fails or throws; what has no number reads as 0 (or no digits in
// NumberScan), and a value that does not fit a whole number gives nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The number rendering of write number: " 4 ", "-3 ".
std::string number_rendering(long value);
// Number to text, whole numbers: " 7", "-3".
std::string number_to_text(long value);
// Number to text, real numbers: " 146.52", " .5", "-3", " 145".
std::string number_to_text(double value);
// Number to text without its leading blank ("146.52", "-3").
std::string number_to_plain_text(double value);

// What reading a number at the start of a text found.
struct NumberScan {
  double value = 0.0;
  std::size_t consumed = 0;  // characters taken, leading blanks and the number itself
  bool has_digits = false;   // false when no number stood where one should be
};
NumberScan scan_number(std::string_view text);
// Text to number: the number at the start of the text, 0 when there is none.
double text_to_number(std::string_view text);

// Whole-number rounding: the nearest whole number, halves to the even neighbour.
double round_half_even(double value);
// Rounds and fits a 16-bit whole number; nothing when it does not fit.
std::optional<int> to_whole_number(double value);
// Rounds and fits a 32-bit whole number; nothing when it does not fit.
std::optional<long> to_long_whole_number(double value);

}  // namespace text
