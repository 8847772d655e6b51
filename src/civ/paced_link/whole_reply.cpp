#include "civ/paced_link/whole_reply.h"

#include <algorithm>

#include "civ/radio_profile.h"

namespace civ {
namespace {

constexpr std::uint8_t kEmptyChannel = 0xFF;  // the whole reply for an empty memory channel
constexpr std::size_t kLongestModeReply = 2;  // mode byte and filter byte

bool is_empty_channel(const Bytes& reply_data) {
  return reply_data.size() == 1 && static_cast<std::uint8_t>(reply_data[0]) == kEmptyChannel;
}

// Two decimal digits packed in one byte: each half 0 to 9.
bool is_packed_decimal(char byte) {
  auto value = static_cast<std::uint8_t>(byte);
  return (value >> 4) <= 9 && (value & 0x0F) <= 9;
}

bool is_framing_byte(char byte) {
  auto value = static_cast<std::uint8_t>(byte);
  return value == kPreamble || value == kJamCode || value == kEndOfMessage;
}

}  // namespace

bool is_whole_frequency_reply(const Bytes& reply_data, int frequency_bytes) {
  if (is_empty_channel(reply_data)) return true;
  return reply_data.size() == static_cast<std::size_t>(frequency_bytes) &&
         std::all_of(reply_data.begin(), reply_data.end(), is_packed_decimal);
}

bool is_whole_mode_reply(const Bytes& reply_data) {
  if (is_empty_channel(reply_data)) return true;
  return !reply_data.empty() && reply_data.size() <= kLongestModeReply &&
         std::none_of(reply_data.begin(), reply_data.end(), is_framing_byte);
}

}  // namespace civ
