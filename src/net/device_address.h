#pragma once
// DeviceAddress: where a serial device is, as the user named it.
//
// Principle of operation: "tcp:HOST:PORT" is a raw TCP connection to a serial port served on the
// network, "rfc2217://HOST:PORT" a Telnet connection with the COM port option; HOST may be an
// IPv6 literal in brackets ("tcp:[::1]:4000").  Any other text is a local device path.  A text
// that starts like a network address but is not a whole one is refused, so that a typo never
// turns into a file name.

#include <string>

namespace net {

enum class DeviceKind { kLocalPath, kRawTcp, kRfc2217 };

struct DeviceAddress {
  DeviceKind kind = DeviceKind::kLocalPath;
  std::string host;  // without brackets
  std::string port;  // decimal, 1 to 65535
  std::string text;  // as the user wrote it, for messages
};

// True when the text asks for a network port (it begins "tcp:" or "rfc2217://").
bool is_network_address(const std::string& text);

// Reads the text; false, with one line saying what is wrong in error, for a malformed network
// address.
bool parse_device_address(const std::string& text, DeviceAddress& address, std::string& error);

}  // namespace net
