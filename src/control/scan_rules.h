#pragma once
// The high-speed scan's text rules: typed entries to hertz, and the scan digit string to the data
// bytes of one frame.
//
// Principle of operation: the scan works on the decimal text of a frequency in hertz.  An entry
// keeps a fixed number of decimals (six for the MHz edges, three for the kHz step) and loses the
// rest without rounding.  Each pass strips the digit string's leading zeros, puts back a single
// "0", and packs the digits two to a byte from the right, so the least significant pair goes first
// and the byte count follows the frequency's count of significant digits, not the radio.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "port/serial_port.h"

namespace control {

// Decimals kept of a MHz edge and of a kHz step: both then count hertz.
inline constexpr int kEdgeDecimals = 6;
inline constexpr int kStepDecimals = 3;
// The step an empty answer stands for, in kHz.
inline constexpr std::string_view kDefaultStepEntry = "5";
// The scan counter is a signed 32-bit count of hertz.
inline constexpr std::int64_t kHighestScanHertz = 2'147'483'647;
// The left edge text is kept with exactly this many digits.
inline constexpr std::size_t kLeftEdgeDigits = 10;
// The radio with the short frequency form takes only the last eight digits.
inline constexpr std::size_t kShortFormDigits = 8;

// An entry's digits in hertz, `decimals` decimals kept: "145.5" with six gives "145500000", ".5"
// gives "500000", a step of ".0001" with three gives "000".  Nothing when the entry is not a plain
// decimal number (digits and at most one point, at least one digit) or counts more hertz than
// the scan counter holds.
std::optional<std::string> hertz_digits(std::string_view entry, int decimals);

// The value of a digit text of at most kHighestScanHertz (as hertz_digits gives).
std::int32_t hertz_value(std::string_view digits);

// The left edge text: zeros in front up to ten digits, then the last ten ("0145000000").
std::string left_edge_text(std::string_view digits);

// What one pass makes of the scan digit string.
struct ScanFrameData {
  std::string shown;         // the digits as row 2 shows them, with their one leading "0"
  std::int32_t counter = 0;  // the frequency in hertz
  civ::Bytes data;           // the frame's data bytes, least significant pair first
};

// Packs the scan digit string: cut to its last eight digits for the short form, leading zeros
// removed, one "0" put in front, full pairs from the right as BCD bytes.  0 Hz, which leaves no
// full pair, is sent as the single byte 00.
ScanFrameData pack_scan_digits_least_significant_pair_first(std::string_view scan_digit_string,
                                                            bool short_form);

// The scan digit string of the next pass: the counter plus the step while that stays below the
// right edge (and inside the counter's range), otherwise the left edge text again.
std::string next_scan_digit_string(std::int32_t counter, std::int32_t step, std::int32_t right_edge,
                                   const std::string& left_edge);

}  // namespace control
