#pragma once
// Whole numbers in CSV fields: channel numbers, widths, tones in tenths of Hz.

#include <optional>
#include <string_view>

namespace exchange {

// An optional "-" and up to nine digits, blanks around allowed; nothing for anything else.
std::optional<long> whole_number(std::string_view text);

}  // namespace exchange
