#pragma once
// Mode texts and the radio's mode codes.
//
// Principle of operation: a mode text, compared in capitals, maps to one or two code bytes; a mode
// reply maps back to a mode text and, when it holds more than one byte, a bandwidth code (its last
// byte).  FM goes out as 05 01 and is read back from 05; wide FM is 06 both ways.  A reply the
// decoder does not know gives the mode text "?", so a record never takes another channel's mode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "port/serial_port.h"

namespace civ {

// Mode code bytes.
inline constexpr std::uint8_t kModeLsb = 0x00;
inline constexpr std::uint8_t kModeUsb = 0x01;
inline constexpr std::uint8_t kModeAm = 0x02;
inline constexpr std::uint8_t kModeCw = 0x03;
inline constexpr std::uint8_t kModeRtty = 0x04;
inline constexpr std::uint8_t kModeFmGroup = 0x05;     // FM; first byte of SSB and FMn
inline constexpr std::uint8_t kModeWideFm = 0x06;      // wide FM
inline constexpr std::uint8_t kFmWideFilter = 0x01;    // after 05: FM
inline constexpr std::uint8_t kFmNarrowFilter = 0x02;  // after 05: narrow FM
inline constexpr std::uint8_t kSsbFilter = 0x00;       // after 05: SSB
inline constexpr std::uint8_t kNoMode = 0xFF;          // an empty memory channel

// The text of an empty memory channel's mode.
inline constexpr std::string_view kNoModeText = "---";
// The text of a mode reply the decoder does not know.
inline constexpr std::string_view kUnknownModeText = "?";

// The data bytes of a set-mode frame, or nothing for a text outside the mode table, for a radio
// that takes FM and narrow FM as the mode byte 05 alone, or not.
std::optional<Bytes> encode_mode(std::string_view mode_text, bool fm_is_one_byte);

// What a mode reply says.
struct ModeReading {
  std::optional<std::string> mode_text;  // always set: "?" for a reply the decoder does not know
  Bytes bandwidth_code;  // the reply's last byte when it has two or more; else empty
};
ModeReading decode_mode(const Bytes& reply_data);

}  // namespace civ
