/*
 * Gathers a device's group, its mode bits and the user's group membership into DeviceAccess, then
 * chooses the advice for a permission-denied message. Membership is checked two ways: the groups
 * this process runs with, and the groups the database lists for the user. Comparing the two tells
 * a login that started before the user joined the group apart from a user who never joined.
 */
#include "platform/device_permission.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::string mode_text(mode_t mode) {
  // Only character devices and directories get their letter; any other file type shows as '-'.
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
  const char* letters = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit) {
    // Shifting 0400 right by bit walks the nine permission bits from owner read to others execute:
    // bit 4 tests 0020, group write.
    text += (mode & (0400 >> bit)) ? letters[bit] : '-';
  }
  return text;
}

std::string group_name(gid_t gid) {
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  // An unknown gid or a failed lookup gives an empty name, and with it permission_denied_text
  // gives the bare message.
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return "";
  }
  return entry.gr_name;
}

bool login_holds(gid_t gid) {
  if (::getegid() == gid) return true;
  int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  count = ::getgroups(count, groups.data());
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  }
  return false;
}

// Whether the group database lists the user in the group (as usermod -aG records it).
bool listed_in(gid_t gid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr) {
    return false;
  }
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  // getgrouplist fails when 64 entries are too few and sets count to the number needed, so the
  // second try uses that size.
  if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) return false;
  }
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  }
  return false;
}

}  // namespace

DeviceAccess device_access(const std::string& path) {
  DeviceAccess access;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return access;
  access.group = group_name(status.st_gid);
  access.group_is_root = status.st_gid == 0;
  access.group_can_read_write = (status.st_mode & S_IRGRP) && (status.st_mode & S_IWGRP);
  access.listed_in_group = listed_in(status.st_gid);
  access.login_holds_group = login_holds(status.st_gid);
  access.mode = mode_text(status.st_mode);
  return access;
}

std::string permission_denied_text(const std::string& path, const DeviceAccess& access) {
  std::string text = "cannot open " + path + ": " + std::strerror(EACCES);
  if (access.group.empty()) return text;
  const std::string& group = access.group;
  // For group 0, or a group lacking read and write, joining the group would not help.
  if (access.group_is_root || !access.group_can_read_write) {
    return text + " (group " + group + ", mode " + access.mode +
           "): only its owner may use it; ask the system's administrator for access";
  }
  if (access.login_holds_group) return text;  // something else refuses: the reason says it all
  if (access.listed_in_group) {
    return text + ": you were added to group " + group +
           ", but this login started before; log out and in again";
  }
  return text + ": the device belongs to group " + group + "; join it with 'sudo usermod -aG " +
         group + " $USER', then log in again";
}

}  // namespace platform
