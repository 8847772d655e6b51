#pragma once
// The COM port option (RFC 2217): how this program asks a Telnet serial server to set its line.
//
// Principle of operation: on a fresh connection the client offers the option and waits for the
// server to take it; then it asks for the baud rate, 8 data bits, no parity, one stop bit, no flow
// control, DTR raised and RTS dropped (what the local port sets) and waits for the server's
// answers.  The line is usable once the server has answered the baud rate, data size, parity and
// stop size, each with the value asked for; a different baud rate is a refusal.  Everything is
// bounded by a time limit, so a server that does not speak the option never hangs the program.

#include <chrono>
#include <cstdint>
#include <string>

#include "net/telnet_stream.h"
#include "port/serial_port.h"

namespace net {

// The COM port commands this program sends; the server answers each with the command + 100.
enum class ComPortCommand : std::uint8_t {
  kSetBaudRate = 1,
  kSetDataSize = 2,
  kSetParity = 3,
  kSetStopSize = 4,
  kSetControl = 5,
};
inline constexpr std::uint8_t kServerReplyOffset = 100;
inline constexpr std::uint8_t kParityNone = 1;
inline constexpr std::uint8_t kOneStopBit = 1;
inline constexpr std::uint8_t kEightDataBits = 8;
inline constexpr std::uint8_t kNoFlowControl = 1;
inline constexpr std::uint8_t kDtrOn = 8;
inline constexpr std::uint8_t kRtsOff = 12;

struct Negotiated {
  bool ok = false;
  std::chrono::nanoseconds round_trip{0};  // from the baud rate request to its answer
};

// Runs the negotiation on a connected non-blocking socket; on failure ok is false and error holds
// one line naming the address.
Negotiated negotiate_com_port(int fd, const std::string& address_text, int speed,
                              TelnetStream& telnet, std::chrono::milliseconds limit,
                              std::string& error);

}  // namespace net
