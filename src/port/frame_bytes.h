#pragma once
// The fixed bytes of every CI-V frame, the same for every radio: what the simulated radios and the
// program both speak, apart from what the program believes about each model.

#include <cstdint>

namespace civ {

inline constexpr std::uint8_t kPreamble = 0xFE;
inline constexpr std::uint8_t kController = 0xE0;  // the controller's own CI-V address
inline constexpr std::uint8_t kEndOfMessage = 0xFD;
inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kAck = 0xFB;
inline constexpr std::uint8_t kNak = 0xFA;
inline constexpr std::uint8_t kBroadcast = 0x00;

}  // namespace civ
