#include "sim/virtual_serial_port.h"

namespace sim {

VirtualSerialPort::VirtualSerialPort(Bus& bus, VirtualClock& clock, std::string name)
    : bus_(bus), clock_(clock) {
  station_ = bus_.attach(std::move(name), [this](const HeardByte& heard) {
    if (!unplugged_) buffer_.arrive(static_cast<char>(heard.value));
  });
}

VirtualSerialPort::~VirtualSerialPort() {
  bus_.detach(station_);
}

bool VirtualSerialPort::write(const civ::Bytes& bytes) {
  if (unplugged_) return false;
  clock_.advance_to(bus_.send(station_, bytes));
  return true;
}

}  // namespace sim
