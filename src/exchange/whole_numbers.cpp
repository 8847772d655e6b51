/*
 * Parses an optional minus sign and one to nine digits, with blanks around them trimmed, into a
 * long. Any other text gives nothing.
 */
#include "exchange/whole_numbers.h"

#include <algorithm>

#include "text/text.h"

namespace exchange {

namespace {

constexpr std::size_t kMostDigits = 9;

}  // namespace

std::optional<long> whole_number(std::string_view text) {
  std::string number = text::trim(text);
  bool negative = !number.empty() && number.front() == '-';
  std::string digits = negative ? number.substr(1) : number;
  if (digits.empty() || digits.size() > kMostDigits ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Nine digits are at most 999999999, so std::stol stays in range here; "-0" gives 0.
  long value = std::stol(digits);
  return negative ? -value : value;
}

}  // namespace exchange
