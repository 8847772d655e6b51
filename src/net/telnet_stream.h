#pragma once
// TelnetStream: the Telnet layer of an RFC 2217 connection, kept by libtelnet.
//
// Principle of operation: bytes from the socket go in, and come out sorted: data bytes (a doubled
// FF undoubled), the COM port option's subnegotiations, and whatever Telnet owes the peer in
// reply (libtelnet answers option requests from a table: binary transmission and suppress
// go-ahead are taken both ways, the COM port option is offered, everything else refused).  The
// one thing libtelnet does not report, the server refusing the COM port option, is watched for
// here.  Data
// to send goes in and comes out escaped.  Not thread-safe: its owner serialises the calls.

#include <cstdint>
#include <string>
#include <vector>

#include "port/serial_port.h"

struct telnet_t;
union telnet_event_t;

namespace net {

// The Telnet option number of RFC 2217's COM port control.
inline constexpr std::uint8_t kComPortOption = 44;

struct TelnetEvents {
  civ::Bytes data;                           // data bytes received, in order
  civ::Bytes to_send;                        // bytes for the socket, in order
  std::vector<civ::Bytes> com_port_replies;  // subnegotiations of the COM port option
  bool com_port_accepted = false;            // the server said DO COM-PORT-OPTION
  bool com_port_refused = false;             // the server said DONT COM-PORT-OPTION
  std::string protocol_error;                // the stream broke the Telnet rules
};

class TelnetStream {
 public:
  TelnetStream();
  ~TelnetStream();
  TelnetStream(const TelnetStream&) = delete;
  TelnetStream& operator=(const TelnetStream&) = delete;

  // Asks for binary transmission both ways and offers the COM port option.
  void start(TelnetEvents& events);
  // Sorts bytes received from the socket.
  void receive(const char* bytes, std::size_t size, TelnetEvents& events);
  // Escapes data bytes for the socket.
  void send_data(const civ::Bytes& data, TelnetEvents& events);
  // One COM port command with its value, escaped, for the socket.
  void send_com_port(std::uint8_t command, const civ::Bytes& value, TelnetEvents& events);

 private:
  static void on_event(telnet_t* telnet, telnet_event_t* event, void* self);
  // libtelnet reports no event when the peer refuses an option this side asked for, so the
  // refusal of the COM port option (IAC DONT 44) is watched for here, byte by byte.
  void watch_for_refusal(const char* bytes, std::size_t size, TelnetEvents& events);
  enum class Watch { kData, kCommand, kDont };
  Watch watch_ = Watch::kData;
  telnet_t* telnet_ = nullptr;
  TelnetEvents* events_ = nullptr;  // where the call under way collects its events
};

}  // namespace net
