#pragma once
// Whole replies: what the data of a reply to each query can be, so that a reply damaged on the
// line (a byte lost, two frames run together, a frame cut short by a collision) is asked for again
// instead of being read as the radio's value.
//
// Principle of operation: a frequency reply is the frequency in packed decimal, five bytes (four in
// the IC-735's form), or the one byte FF of an empty channel; a mode reply is a mode byte, with or
// without a filter byte after it, or FF.  Neither ever holds the preamble byte FE, nor the jam code
// FC that a station sends when its frame collides.

#include <cstdint>

#include "port/serial_port.h"

namespace civ {

// The code a CI-V station sends when it hears its own frame garbled by another station's.
inline constexpr std::uint8_t kJamCode = 0xFC;

// True when the data can be a frequency reply of a radio with this frequency frame length.
bool is_whole_frequency_reply(const Bytes& reply_data, int frequency_bytes);
// True when the data can be a mode reply.
bool is_whole_mode_reply(const Bytes& reply_data);

}  // namespace civ
