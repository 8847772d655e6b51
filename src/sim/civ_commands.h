#pragma once
// The radio maker's CI-V command set as the simulated radios understand it: every command,
// sub-command and reply byte by name.  The frame bytes shared with the link code (preamble, end of
// message, controller address, FB, FA) come from port/frame_bytes.h.

#include <cstdint>

namespace sim {

// Commands.
inline constexpr std::uint8_t kSetFrequencyTransceive = 0x00;  // obeyed without a reply
inline constexpr std::uint8_t kSetModeTransceive = 0x01;       // obeyed without a reply
inline constexpr std::uint8_t kReadFrequency = 0x03;
inline constexpr std::uint8_t kReadMode = 0x04;
inline constexpr std::uint8_t kSetFrequency = 0x05;
inline constexpr std::uint8_t kSetMode = 0x06;
inline constexpr std::uint8_t kSelectVfo = 0x07;
inline constexpr std::uint8_t kSelectMemory = 0x08;
inline constexpr std::uint8_t kMemoryWrite = 0x09;
inline constexpr std::uint8_t kMemoryToVfo = 0x0A;
inline constexpr std::uint8_t kMemoryClear = 0x0B;
inline constexpr std::uint8_t kScan = 0x0E;
inline constexpr std::uint8_t kSplitDuplex = 0x0F;

// Sub-commands of kSelectVfo.
inline constexpr std::uint8_t kVfoA = 0x00;
inline constexpr std::uint8_t kVfoB = 0x01;
inline constexpr std::uint8_t kVfoEqualize = 0xA0;  // A=B: the other VFO takes the working one
inline constexpr std::uint8_t kVfoExchange = 0xB0;  // A and B change places

// Sub-commands of kScan.
inline constexpr std::uint8_t kScanStop = 0x00;
inline constexpr std::uint8_t kScanStart = 0x01;

// Sub-commands of kSplitDuplex.
inline constexpr std::uint8_t kSplitOff = 0x00;
inline constexpr std::uint8_t kSplitOn = 0x01;
inline constexpr std::uint8_t kSimplex = 0x10;
inline constexpr std::uint8_t kDuplexMinus = 0x11;
inline constexpr std::uint8_t kDuplexPlus = 0x12;

// A reply's data byte for "nothing there": an empty memory channel.
inline constexpr std::uint8_t kNoData = 0xFF;
// The jam code a station sends when it hears its own byte garbled by a collision.
inline constexpr std::uint8_t kJam = 0xFC;
inline constexpr int kJamLength = 3;

// Mode bytes.
inline constexpr std::uint8_t kModeLsb = 0x00;
inline constexpr std::uint8_t kModeUsb = 0x01;
inline constexpr std::uint8_t kModeAm = 0x02;
inline constexpr std::uint8_t kModeCw = 0x03;
inline constexpr std::uint8_t kModeRtty = 0x04;
inline constexpr std::uint8_t kModeFm = 0x05;
inline constexpr std::uint8_t kModeWfm = 0x06;
inline constexpr std::uint8_t kHighestMode = kModeWfm;

// Filter bytes that follow the mode byte on radios that report a filter.
inline constexpr std::uint8_t kFilterWide = 0x01;
inline constexpr std::uint8_t kFilterNarrow = 0x02;
inline constexpr std::uint8_t kFilterNarrowest = 0x03;

}  // namespace sim
