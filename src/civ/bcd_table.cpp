/*
 * Looks up packed-decimal bytes for the values 0 to 99, and builds a memory channel's one or two
 * BCD bytes from its decimal text.
 */
#include "civ/bcd_table.h"

#include <string>

#include "text/numbers.h"

namespace civ {

std::optional<std::uint8_t> bcd_entry(long value) {
  if (value < 0 || value >= kBcdTableSize) return std::nullopt;
  return kBcdTable[static_cast<std::size_t>(value)];
}

std::optional<std::uint8_t> bcd_entry_of_text(std::string_view digits) {
  double value = text::round_half_even(text::text_to_number(digits));
  // The range is tested on the rounded value before the cast, so 99.6, which rounds to 100, gives
  // nothing.
  if (value < 0 || value >= kBcdTableSize) return std::nullopt;
  return bcd_entry(static_cast<long>(value));
}

std::optional<Bytes> encode_channel_high_pair_first(int channel) {
  if (channel < 0) return std::nullopt;
  std::string text = std::to_string(channel);  // the channel text: no leading blank
  // Channels 0 to 99 fit in a single byte.
  if (text.size() <= 2) {
    auto entry = bcd_entry(channel);
    if (!entry) return std::nullopt;
    return Bytes(1, static_cast<char>(*entry));
  }
  // A three-digit channel is padded to four digits so that the split below works: 456 becomes
  // "0456" and gives 04 56.
  if (text.size() == 3) text.insert(text.begin(), '0');
  auto high = bcd_entry_of_text(std::string_view(text).substr(0, 2));
  auto low = bcd_entry_of_text(std::string_view(text).substr(text.size() - 2));
  if (!high || !low) return std::nullopt;
  return Bytes{static_cast<char>(*high), static_cast<char>(*low)};
}

}  // namespace civ
