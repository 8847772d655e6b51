/*
 * Checks the advice added to a refused device open and the two readers it relies on.
 * permission_denied_text turns a path and a DeviceAccess into that advice, and device_access fills
 * a DeviceAccess from the file system. DiskTextFileReader::read returns a TextFile whose state,
 * text and reason separate a read file, a missing file, an unreachable one and a failed read. The
 * tests that switch to the nobody user run only as root; the work is done in a forked child, which
 * reports back through a pipe or its exit code.
 */
#include "platform/device_permission.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "platform/termios_port.h"
#include "platform/text_file_reader.h"
#include "support/temp_directory.h"

namespace platform {
namespace {

// Each row holds the same refusal text and differs only in the DeviceAccess it passes in. The rows
// show the order of advice: a root group or a group without read and write access gets the mode
// and "ask the administrator"; a user outside the group is told to join it; a user who joined
// after this login began is told to log in again.
TEST(DevicePermission, TheAdviceFollowsTheDevicesGroupAndTheUsersGroups) {
  const std::string kPath = "/dev/ttyUSB0";
  const std::string kRefused = "cannot open /dev/ttyUSB0: Permission denied";
  struct Row {
    const char* name;
    DeviceAccess access;
    std::string text;
  };
  const Row rows[] = {
      {"not in the group",
       {"dialout", false, true, false, false, "crw-rw----"},
       kRefused +
           ": the device belongs to group dialout; join it with 'sudo usermod -aG dialout $USER', "
           "then log in again"},
      {"a USB adapter of plugdev",
       {"plugdev", false, true, false, false, "crw-rw----"},
       kRefused +
           ": the device belongs to group plugdev; join it with 'sudo usermod -aG plugdev $USER', "
           "then log in again"},
      {"joined but not logged in again",
       {"dialout", false, true, true, false, "crw-rw----"},
       kRefused + ": you were added to group dialout, but this login started before; log out and "
                  "in again"},
      {"the group has no access",
       {"dialout", false, false, false, false, "crw-------"},
       kRefused + " (group dialout, mode crw-------): only its owner may use it; ask the "
                  "system's administrator for access"},
      {"the group is root",
       {"root", true, true, false, false, "crw-rw----"},
       kRefused + " (group root, mode crw-rw----): only its owner may use it; ask the system's "
                  "administrator for access"},
      {"already in the group", {"dialout", false, true, true, true, "crw-rw----"}, kRefused},
      {"nothing known", {}, kRefused},
  };
  // SCOPED_TRACE puts the row's name on any failure message, so a failing row can be found in the
  // output.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(permission_denied_text(kPath, row.access), row.text);
  }
}

// A device node stand-in owned by root:dialout, mode 0660, opened by an unprivileged user in a
// child process: the real refusal reaches the port's error text.
TEST(DevicePermission, ARefusedPortSaysWhichGroupToJoin) {
  // Both the chown to root and the later switch to another user need root.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to open the device as another user";
  group* dialout = ::getgrnam("dialout");
  passwd* nobody = ::getpwnam("nobody");
  if (dialout == nullptr || nobody == nullptr) GTEST_SKIP() << "no dialout group or nobody user";
  // The ids are copied out because getgrnam and getpwnam may hand back static storage that a later
  // call overwrites.
  gid_t dialout_gid = dialout->gr_gid;
  uid_t nobody_uid = nobody->pw_uid;
  gid_t nobody_gid = nobody->pw_gid;

  testing_support::TempDirectory directory;
  // The temporary directory is made searchable by others, so that the only refusal nobody meets is
  // the one on the device file itself.
  ASSERT_EQ(::chmod(directory.path().c_str(), 0755), 0);
  std::string device = directory.path_of("ttyUSB9");
  directory.write("ttyUSB9", "");
  // Owner root, group dialout, mode 0660: nobody is neither the owner nor a member of the group,
  // so the open is denied.
  ASSERT_EQ(::chown(device.c_str(), 0, dialout_gid), 0);
  ASSERT_EQ(::chmod(device.c_str(), 0660), 0);

  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The supplementary groups and the gid are dropped while the process is still root, because
    // once setuid gives up root, setgroups and setgid are refused. Exit code 3 marks this failure.
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody_gid) != 0 || ::setuid(nobody_uid) != 0) {
      ::_exit(3);
    }
    std::string error;
    auto port = TermiosSerialPort::open(device, 9600, error);
    // The child's memory is its own, so the error text goes back to the parent through the pipe.
    ssize_t written = ::write(pipe_fds[1], error.data(), error.size());
    ::_exit(port == nullptr && written == static_cast<ssize_t>(error.size()) ? 0 : 4);
  }
  ::close(pipe_fds[1]);
  std::string error;
  char buffer[512];
  // read returns 0 at end of file only once every write end is closed: the parent's end, closed
  // just above, and the child's end, which closes when the child exits.
  for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Exit 0 means the open failed and the whole error text was written to the pipe. Exit 4 means
  // either the open succeeded or the write was short.
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not drop privileges or opened the file";
  EXPECT_EQ(error, "cannot open " + device +
                       ": Permission denied: the device belongs to group dialout; join it with "
                       "'sudo usermod -aG dialout $USER', then log in again");
}

// A new file takes the process's effective group, so its group and "login holds group" come out
// from the user running the test.
TEST(DevicePermission, TheSystemsAnswerAboutAFile) {
  testing_support::TempDirectory directory;
  directory.write("device", "");
  std::string path = directory.path_of("device");
  // 0640 lets the group read but not write, so group_can_read_write is false.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  DeviceAccess access = device_access(path);
  EXPECT_EQ(access.mode, "-rw-r-----");
  EXPECT_FALSE(access.group_can_read_write);
  EXPECT_EQ(access.group, ::getgrgid(::getegid())->gr_name);
  EXPECT_TRUE(access.login_holds_group);

  // A path that does not exist gives an access record whose group is empty.
  EXPECT_EQ(device_access(directory.path_of("absent")).group, "");
}

TEST(TextFileReader, ReadsWholeFilesAndSaysWhyNot) {
  testing_support::TempDirectory directory;
  directory.write("config.toml", "com1 = \"/dev/ttyUSB0\"\n");
  // One byte over kMaxBytes is enough to hit the size refusal.
  directory.write("huge", std::string(DiskTextFileReader::kMaxBytes + 1, 'x'));
  DiskTextFileReader reader;
  struct Row {
    const char* name;
    std::string path;
    app::TextFile::State state;
    std::string text;
    std::string reason;
  };
  // Both ENOENT and ENOTDIR count as kMissing. A directory and an oversized file count as kFailed,
  // and their reason is the system's text or the size message.
  const Row rows[] = {
      {"a file", directory.path_of("config.toml"), app::TextFile::State::kRead,
       "com1 = \"/dev/ttyUSB0\"\n", ""},
      {"nothing there", directory.path_of("absent.toml"), app::TextFile::State::kMissing, "",
       "No such file or directory"},
      {"under a file", directory.path_of("config.toml/x"), app::TextFile::State::kMissing, "",
       "Not a directory"},
      {"a directory", directory.path(), app::TextFile::State::kFailed, "", "Is a directory"},
      {"too large", directory.path_of("huge"), app::TextFile::State::kFailed, "",
       "larger than 1024 KiB, not a settings file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app::TextFile file = reader.read(row.path);
    EXPECT_EQ(file.state, row.state);
    EXPECT_EQ(file.text, row.text);
    EXPECT_EQ(file.reason, row.reason);
  }
}

// kUnreachable is a different answer from kMissing. It is given when a parent directory cannot be
// searched, so whether the file exists cannot be known.
TEST(TextFileReader, AFileUnderAHomeThatMayNotBeSearchedCannotBeLookedFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to read as another user";
  passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no nobody user";
  uid_t nobody_uid = nobody->pw_uid;
  gid_t nobody_gid = nobody->pw_gid;
  // The home of another user: a directory only root may search (as mkdtemp makes it), and a
  // shared directory with a file only root may read.
  testing_support::TempDirectory home;
  // The shared directory can be searched but its file cannot be read, so that read is a failed
  // read and not an unreachable one.
  testing_support::TempDirectory shared;
  ASSERT_EQ(::chmod(shared.path().c_str(), 0755), 0);
  shared.write("config.toml", "");
  ASSERT_EQ(::chmod(shared.path_of("config.toml").c_str(), 0600), 0);

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Groups are dropped in the same order as in the device test, while still root.
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody_gid) != 0 || ::setuid(nobody_uid) != 0) {
      ::_exit(3);
    }
    DiskTextFileReader reader;
    // The child can't search the home directory, left at its 0700 mode and owned by root, so a
    // lookup below it is unreachable whether or not the path exists.
    bool unreachable = reader.read(home.path_of(".config/tarnwell/config.toml")).state ==
                       app::TextFile::State::kUnreachable;
    bool refused =
        reader.read(shared.path_of("config.toml")).state == app::TextFile::State::kFailed;
    ::_exit(unreachable && refused ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The exit code separates a failed privilege drop (3) from states that were not the expected
  // ones (4).
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not drop privileges; 4: wrong states";
}

}  // namespace
}  // namespace platform
