#pragma once
// What to tell a user whose serial device was refused for lack of permission.
//
// Principle of operation: serial devices belong to a group (dialout, or plugdev for some USB
// adapters) whose members may use them.  The device's group, its permission bits and the user's
// groups decide the advice: join the group, log in again because the joining has not reached this
// login yet, or ask the administrator when the group itself has no access.

#include <string>

namespace platform {

// What the system says about a device and the user running the program.
struct DeviceAccess {
  std::string group;                  // the device's group by name; empty when unknown
  bool group_is_root = false;         // group 0: joining it is no advice to give
  bool group_can_read_write = false;  // the group's bits allow reading and writing
  bool listed_in_group = false;       // the user is a member in the group database
  bool login_holds_group = false;     // this process already runs with the group
  std::string mode;                   // "crw-rw----"
};

// The device's owner group and mode, and the user's membership, as the system reports them.
DeviceAccess device_access(const std::string& path);

// "cannot open PATH: Permission denied" and what to do about it.
std::string permission_denied_text(const std::string& path, const DeviceAccess& access);

}  // namespace platform
