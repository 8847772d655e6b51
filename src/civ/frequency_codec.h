#pragma once
// Frequency texts and the radio's frequency bytes.
//
// Principle of operation: a frequency text in MHz becomes a digit string of four integer and six
// fraction digits (two and six for the IC-735), sent as BCD pairs from its right end, so the
// least significant pair goes first.  A reply is read back the other way: its bytes, last first,
// as hexadecimal digits, cut into the text the radio's form gives (145.5000, or 14.250000 for the
// IC-735).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "port/serial_port.h"

namespace civ {

// The text of an empty memory channel's frequency: nine dashes.
inline constexpr std::string_view kNoFrequencyText = "---------";

// Each takes the radio's frequency frame length: 5 bytes, or 4 for the IC-735's short form.
// The data bytes of a set-frequency frame, low pair first: five bytes, four for the IC-735.
// Nothing when a pair of the digit string falls outside 0 to 99 (a minus sign, for instance).
std::optional<Bytes> encode_frequency_low_pair_first(std::string_view frequency_text,
                                                     int frequency_bytes);
// The frequency text of a frequency reply's data, low pair first: 00 00 50 45 01 gives 145.5000;
// the single byte FF gives "---------".
std::string decode_frequency_low_pair_first(const Bytes& reply_data, int frequency_bytes);

// The frequency of a frequency reply to 10 Hz, rounded to the nearest, as a data file keeps it:
// 59 09 32 44 01 (144.320959 MHz) gives 144.32096, 00 00 20 14 00 gives 014.20000, and a
// gigahertz digit stays (1296.20000).  The IC-735's text, an empty channel and a reply that is not
// five decimal bytes come out as decode_frequency_low_pair_first gives them.
std::string decode_frequency_to_ten_hertz(const Bytes& reply_data, int frequency_bytes);

// True for a frequency text that is a plain positive decimal: digits with at most one point, at
// least one digit, and a value above 0 ("145", ".5", "0144.3"; not "-1", "1e3", "abc", "0").
bool is_plain_positive_decimal(std::string_view text);

}  // namespace civ
