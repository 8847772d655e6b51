#pragma once
// The radio the program talks to and the serial link to it: the program-wide records that every
// radio routine reads.

#include <cstdint>
#include <string>

namespace civ {

// The controller's own CI-V address and the frame's fixed bytes.
inline constexpr std::uint8_t kPreamble = 0xFE;
inline constexpr std::uint8_t kController = 0xE0;
inline constexpr std::uint8_t kEndOfMessage = 0xFD;
inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kAck = 0xFB;
inline constexpr std::uint8_t kNak = 0xFA;
inline constexpr std::uint8_t kBroadcast = 0x00;

// The radio being addressed.
struct RadioProfile {
  int model_number = 0;  // 1 to 17 in the radio model menu; 16 is the special entry
  std::string model_name;
  std::uint8_t address = 0;  // the CI-V address, destination of every frame
  int channel_count = 0;
  std::string default_data_file_name;
};

// The serial link.
struct LinkSettings {
  int port_number = 0;  // 1 for COM1, 2 for COM2
  int speed = 0;        // 1200 or 9600 bits per second
  std::string serial_options = "N,8,1,BIN,RS,CD,CS,DS,OP";
  int pacing_delay = 4;         // clock ticks waited before each frame
  int receive_settle_wait = 4;  // clock ticks a receive pass waits before it reads; set at start-up
};

// "COM2:9600,N,8,1,BIN,RS,CD,CS,DS,OP"
std::string port_open_text(const LinkSettings& settings);

}  // namespace civ
