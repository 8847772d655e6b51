#pragma once
// The radio the program talks to and the serial link to it: the program-wide records that every
// radio routine reads.

#include <cstdint>
#include <string>
#include <string_view>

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

// The radios whose frames differ from the others', recognised by address or data file name.
inline constexpr std::uint8_t kIc735Address = 0x04;   // four frequency bytes, 1 Hz steps
inline constexpr std::uint8_t kIcR71aAddress = 0x1A;  // slow replies: twice the settle wait
inline constexpr std::uint8_t kIc970Address = 0x2E;   // narrow FM is the single mode byte 05
inline constexpr std::string_view kIc706DataFileName = "IC-706.DAT";  // duplex shift is 01

// True when the radio at this address uses the four-byte frequency form.
inline bool uses_short_frequency_form(std::uint8_t address) {
  return address == kIc735Address;
}
// True when the radio is the IC-706, whose duplex shift has its own sub-command.
inline bool is_ic706(const RadioProfile& radio) {
  return radio.default_data_file_name == kIc706DataFileName;
}

}  // namespace civ
