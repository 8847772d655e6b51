/*
 * Converts between MHz frequency texts and the radio's BCD frequency bytes. Encoding builds a
 * fixed-width digit string from the integer and fraction parts and turns it into BCD bytes from
 * its right end through the BCD table. Decoding turns the bytes, last first, into hexadecimal
 * digits and cuts them with the left, right and middle helpers. A second decoder reads the bytes
 * as a whole number of hertz and rounds it to 10 Hz, falling back to the first decoder's text for
 * anything it cannot read.
 */
#include "civ/frequency_codec.h"

#include <algorithm>

#include "civ/bcd_table.h"
#include "civ/civ_frame.h"
#include "civ/radio_models.h"
#include "civ/trace_dump.h"

namespace civ {
namespace {

inline constexpr std::size_t kIntegerDigits = 4;
inline constexpr std::size_t kShortIntegerDigits = 2;  // the IC-735's form
inline constexpr std::size_t kFractionDigits = 6;
inline constexpr std::uint8_t kNoFrequency = 0xFF;
bool is_short_form(int frequency_bytes) {
  return frequency_bytes == kShortFrequencyBytes;
}

// Both helpers clamp n to the text's length, so asking for more characters than there are gives
// the whole text.
std::string left(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

std::string right(std::string_view text, std::size_t n) {
  return std::string(text.substr(text.size() - std::min(n, text.size())));
}

// Characters from a 1-based position on, as many as there are up to n.
std::string middle(std::string_view text, std::size_t position, std::size_t n) {
  // A position past the end gives an empty text; substr stops at the end when fewer than n
  // characters remain.
  if (position > text.size()) return {};
  return std::string(text.substr(position - 1, n));
}

// The integer part as the digit string takes it.  For the IC-735 leading zeros go first, so that a
// stored 014.25000 is sent as 14.25 MHz and not cut to 01.
std::string integer_digits(std::string_view integer_part, int frequency_bytes) {
  std::string digits(integer_part);
  std::size_t width = kIntegerDigits;
  if (is_short_form(frequency_bytes)) {
    width = kShortIntegerDigits;
    std::size_t first_significant = digits.find_first_not_of('0');
    // In the short form all leading zeros go; an all-zero part becomes empty here and is padded
    // back to "00" below.
    digits.erase(0, first_significant == std::string::npos ? digits.size() : first_significant);
  }
  // The part is padded on the left to the width, and then the first width digits are kept: "145"
  // gives "0145", and for the IC-735 "014" becomes "14".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits.substr(0, width);
}

std::string fraction_digits(std::string_view fraction) {
  std::string digits(fraction);
  // The fraction is padded on the right and cut to six digits: "5" gives "500000", so 145.5
  // becomes 0145500000 once the integer digits are added.
  if (digits.size() < kFractionDigits) digits.append(kFractionDigits - digits.size(), '0');
  return digits.substr(0, kFractionDigits);
}

}  // namespace

std::optional<Bytes> encode_frequency_low_pair_first(std::string_view frequency_text,
                                                     int frequency_bytes) {
  std::size_t point = frequency_text.find('.');
  // With no point, the whole text is the integer part and the fraction is empty.
  std::string_view integer_part = frequency_text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : frequency_text.substr(point + 1);
  std::string digit_string =
      integer_digits(integer_part, frequency_bytes) + fraction_digits(fraction);

  Bytes data;
  // The digit string always has an even length (ten, or eight in the short form), so stepping back
  // two at a time ends exactly at zero; the rightmost pair goes first, so 0145500000 gives 00 00
  // 50 45 01.
  for (std::size_t end = digit_string.size(); end >= 2; end -= 2) {
    // A pair that is not two digits, such as "-1", has no entry, and then no bytes are returned at
    // all.
    auto entry = bcd_entry_of_text(std::string_view(digit_string).substr(end - 2, 2));
    if (!entry) return std::nullopt;
    data += static_cast<char>(*entry);
  }
  return data;
}

std::string decode_frequency_low_pair_first(const Bytes& reply_data, int frequency_bytes) {
  // Only a reply that is the single byte FF counts as an empty channel.
  if (reply_data == one_byte(kNoFrequency)) return std::string(kNoFrequencyText);
  // The bytes, last first, as hexadecimal digits: 00 00 50 45 01 gives 0145500000.
  std::string hex;
  for (auto byte = reply_data.rbegin(); byte != reply_data.rend(); ++byte) {
    hex += hex_pairs(Bytes(1, *byte)).substr(0, 2);
  }
  // The short form keeps two integer digits and all six fraction digits: bytes 00 00 25 14 read as
  // 14250000 and give 14.250000.
  if (is_short_form(frequency_bytes)) return left(hex, 2) + "." + right(hex, 6);
  // Drop the gigahertz digit; the 10 Hz and 1 Hz digits fall off the end.
  if (!hex.empty()) hex[0] = ' ';
  // With the first digit blanked, characters 2 to 4 are the integer part and 5 to 8 the fraction:
  // " 145500000" gives 145 and 5000.
  return right(left(hex, 4), 3) + "." + middle(hex, 5, 4);
}

std::string decode_frequency_to_ten_hertz(const Bytes& reply_data, int frequency_bytes) {
  constexpr std::size_t kReplyBytes = 5;
  constexpr std::int64_t kTenHertzPerMegahertz = 100'000;
  std::string as_shown = decode_frequency_low_pair_first(reply_data, frequency_bytes);
  // Only a five-byte reply in the long form is recomputed; the IC-735 form and the empty answer's
  // single byte keep the text above.
  if (is_short_form(frequency_bytes) || reply_data.size() != kReplyBytes) return as_shown;
  std::int64_t hertz = 0;
  for (auto byte = reply_data.rbegin(); byte != reply_data.rend(); ++byte) {
    int high = static_cast<unsigned char>(*byte) >> 4;
    int low = static_cast<unsigned char>(*byte) & 0x0F;
    // A nibble above 9 means the bytes are not decimal, so the plainly decoded text is returned
    // instead.
    if (high > 9 || low > 9) return as_shown;
    hertz = hertz * 100 + high * 10 + low;
  }
  // Adding 5 before dividing rounds halves up: 14200005 Hz gives 1420001 tens of hertz.
  std::int64_t ten_hertz = (hertz + 5) / 10;
  std::string whole = std::to_string(ten_hertz / kTenHertzPerMegahertz);
  std::string fraction = std::to_string(ten_hertz % kTenHertzPerMegahertz);
  // Three integer digits at least, as the data file writes them (014.20000).
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  // The remainder is below 100000, so it has at most five digits and the padding count never goes
  // negative: 320 becomes 00320.
  fraction.insert(0, 5 - fraction.size(), '0');
  return whole + "." + fraction;
}

bool is_plain_positive_decimal(std::string_view text) {
  bool point = false;
  bool nonzero_digit = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Zeros alone do not count, so "0.000" is rejected as not above 0.
      nonzero_digit = nonzero_digit || c != '0';
    } else {
      return false;
    }
  }
  // An empty text, or a lone point, has no digit and gives false.
  return nonzero_digit;
}

}  // namespace civ
