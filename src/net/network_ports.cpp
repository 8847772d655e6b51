/*
 * Builds network serial ports and routes COM1 and COM2 opens between them and the local opener.
 * open_network_port connects and, for a Telnet address, runs the COM port negotiation before
 * handing the socket to a NetworkSerialPort. AddressPortOpener parses the text configured for the
 * port on each open call. It passes other port numbers and device paths to the local opener.
 */
#include "net/network_ports.h"

#include <unistd.h>

#include "net/com_port_negotiation.h"
#include "net/tcp_connect.h"
#include "port/serial_port.h"

namespace net {

std::unique_ptr<NetworkSerialPort> open_network_port(const DeviceAddress& address, int speed,
                                                     const NetworkLimits& limits,
                                                     std::string& error) {
  // A zero or negative speed is refused before any connection is made.
  if (speed <= 0) {
    error = "cannot open " + address.text + ": " + std::to_string(speed) + " baud";
    return nullptr;
  }
  Connection connection = tcp_connect(address, limits.connect, error);
  if (connection.fd < 0) return nullptr;
  if (address.kind == DeviceKind::kRawTcp) {
    return std::make_unique<NetworkSerialPort>(address.text, connection.fd, speed,
                                               connection.round_trip, nullptr);
  }
  auto telnet = std::make_unique<TelnetStream>();
  Negotiated negotiated =
      negotiate_com_port(connection.fd, address.text, speed, *telnet, limits.negotiation, error);
  if (!negotiated.ok) {
    ::close(connection.fd);
    return nullptr;
  }
  // The slower of the two measures is the safer start for the echo's grace.
  auto round_trip = std::max(connection.round_trip, negotiated.round_trip);
  return std::make_unique<NetworkSerialPort>(address.text, connection.fd, speed, round_trip,
                                             std::move(telnet));
}

AddressPortOpener::AddressPortOpener(std::string com1, std::string com2,
                                     civ::SerialPortOpener& local_ports, NetworkLimits limits)
    : com1_(std::move(com1)), com2_(std::move(com2)), local_ports_(local_ports), limits_(limits) {}

std::unique_ptr<civ::SerialPort> AddressPortOpener::open(const civ::LinkSettings& settings,
                                                         std::string& error) {
  if (settings.port_number != 1 && settings.port_number != 2) {
    return local_ports_.open(settings, error);
  }
  // The text is parsed on each open, so a malformed address is reported when the port is opened,
  // not when the opener is built.
  const std::string& text = settings.port_number == 1 ? com1_ : com2_;
  DeviceAddress address;
  if (!parse_device_address(text, address, error)) return nullptr;
  if (address.kind == DeviceKind::kLocalPath) return local_ports_.open(settings, error);
  return open_network_port(address, settings.speed, limits_, error);
}

}  // namespace net
