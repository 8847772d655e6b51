#pragma once
// Opening serial ports by address: network addresses here, device paths by the local opener.
//
// Principle of operation: COM1 and COM2 each have the text the user gave (--com1, --com2).  A
// "tcp:" or "rfc2217://" text is connected to here; any other text is a device path and goes to
// the local opener, which knows nothing of networks.
//
// Errors in this room: a connection that cannot be made gives nothing and one line that says why,
// as every SerialPortOpener does; a connection lost later reads as a vanished device.

#include <chrono>
#include <memory>
#include <string>

#include "net/device_address.h"
#include "net/network_serial_port.h"
#include "port/serial_port.h"

namespace net {

struct NetworkLimits {
  std::chrono::milliseconds connect{5000};      // a host that does not answer
  std::chrono::milliseconds negotiation{5000};  // a server that does not answer the COM port option
};

// Connects to a network address and sets its line to the speed; nothing, with one line naming the
// address in error, on failure.
std::unique_ptr<NetworkSerialPort> open_network_port(const DeviceAddress& address, int speed,
                                                     const NetworkLimits& limits,
                                                     std::string& error);

class AddressPortOpener : public civ::SerialPortOpener {
 public:
  AddressPortOpener(std::string com1, std::string com2, civ::SerialPortOpener& local_ports,
                    NetworkLimits limits = {});
  std::unique_ptr<civ::SerialPort> open(const civ::LinkSettings& settings,
                                        std::string& error) override;

 private:
  std::string com1_;
  std::string com2_;
  civ::SerialPortOpener& local_ports_;
  NetworkLimits limits_;
};

}  // namespace net
