/*
 * Opens the device without waiting; each look drains every queued event and keeps the last X axis
 * value, 0 when unopened.
 */
#include "platform/linux_joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

namespace platform {

LinuxJoystick::LinuxJoystick(const std::string& device) {
  fd_ = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

LinuxJoystick::~LinuxJoystick() {
  if (fd_ >= 0) ::close(fd_);
}

int LinuxJoystick::x_position() {
  if (fd_ < 0) return 0;
  struct js_event event {};
  while (::read(fd_, &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
    if ((event.type & ~JS_EVENT_INIT) == JS_EVENT_AXIS && event.number == 0) {
      // -32768 becomes 0/257 = 0 and 32767 becomes 65535/257 = 255.
      position_ = (event.value + 32768) / 257;
    }
  }
  return position_;
}

}  // namespace platform
