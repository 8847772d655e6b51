#pragma once
// The joystick: the X axis of the first Linux joystick (/dev/input/js0), or 0 when there is none.
//
// Principle of operation: the device is read without waiting at each look, taking every event
// that came meanwhile and keeping the last X axis value, scaled to 0..255 like a PC game port.

#include <string>

#include "console/devices.h"

namespace platform {

class LinuxJoystick : public console::Joystick {
 public:
  explicit LinuxJoystick(const std::string& device = "/dev/input/js0");
  ~LinuxJoystick() override;
  LinuxJoystick(const LinuxJoystick&) = delete;
  LinuxJoystick& operator=(const LinuxJoystick&) = delete;

  int x_position() override;

 private:
  int fd_ = -1;
  int position_ = 0;
};

}  // namespace platform
