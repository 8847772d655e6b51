#include "control/scan_rules.h"

#include "civ/bcd_table.h"
#include "civ/civ_frame.h"

namespace control {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// True when the text is digits with at most one point and at least one digit.
bool is_plain_decimal(std::string_view text) {
  bool point_seen = false;
  bool digit_seen = false;
  for (char c : text) {
    if (c == '.') {
      if (point_seen) return false;
      point_seen = true;
    } else if (is_digit(c)) {
      digit_seen = true;
    } else {
      return false;
    }
  }
  return digit_seen;
}

// The decimals after the point with zeros appended, cut to `decimals` characters.
std::string kept_decimals(std::string_view fraction, int decimals) {
  std::string kept(fraction.substr(0, static_cast<std::size_t>(decimals)));
  kept.append(static_cast<std::size_t>(decimals) - kept.size(), '0');
  return kept;
}

// The value of a digit text, or nothing above the scan counter's range.
std::optional<std::int64_t> bounded_value(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > kHighestScanHertz) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::string> hertz_digits(std::string_view entry, int decimals) {
  if (!is_plain_decimal(entry)) return std::nullopt;
  std::size_t point = entry.find('.');
  std::string digits;
  if (point == std::string_view::npos) {
    digits = std::string(entry) + std::string(static_cast<std::size_t>(decimals), '0');
  } else {
    digits = std::string(entry.substr(0, point)) + kept_decimals(entry.substr(point + 1), decimals);
  }
  if (!bounded_value(digits)) return std::nullopt;
  return digits;
}

std::int32_t hertz_value(std::string_view digits) {
  return static_cast<std::int32_t>(bounded_value(digits).value_or(0));
}

std::string left_edge_text(std::string_view digits) {
  std::string text(digits);
  if (text.size() < kLeftEdgeDigits) text.insert(0, kLeftEdgeDigits - text.size(), '0');
  return text.substr(text.size() - kLeftEdgeDigits);
}

ScanFrameData pack_scan_digits_least_significant_pair_first(std::string_view scan_digit_string,
                                                            bool short_form) {
  std::string_view digits = scan_digit_string;
  if (short_form && digits.size() > kShortFormDigits) {
    digits = digits.substr(digits.size() - kShortFormDigits);
  }
  std::size_t first_significant = digits.find_first_not_of('0');
  digits = first_significant == std::string_view::npos ? std::string_view{}
                                                       : digits.substr(first_significant);

  ScanFrameData packed;
  packed.counter = hertz_value(digits);
  packed.shown = "0" + std::string(digits);
  for (std::size_t end = packed.shown.size(); end >= 2; end -= 2) {
    int pair = (packed.shown[end - 2] - '0') * 10 + (packed.shown[end - 1] - '0');
    packed.data += static_cast<char>(civ::kBcdTable[static_cast<std::size_t>(pair)]);
  }
  // 0 Hz leaves no full pair; a set-frequency frame needs at least one data byte.
  if (packed.data.empty()) packed.data = civ::one_byte(civ::kBcdTable[0]);
  return packed;
}

std::string next_scan_digit_string(std::int32_t counter, std::int32_t step, std::int32_t right_edge,
                                   const std::string& left_edge) {
  // Added in 64 bits: the right edge lies inside the counter's range, so a sum that would carry
  // the counter past it starts the sweep again like any sum at or above the right edge.
  std::int64_t next = static_cast<std::int64_t>(counter) + step;
  if (next < right_edge) return std::to_string(next);
  return left_edge;
}

}  // namespace control
