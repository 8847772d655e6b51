#pragma once
// A small tmpfs mounted over a test's directory, for real full and read-only file systems (which
// stop even root).  Where the test may not mount (no privilege, no tmpfs), mounted() is false and
// the test skips.

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <string>

namespace testing_support {

class TmpfsMount {
 public:
  TmpfsMount(std::string directory, std::size_t bytes) : directory_(std::move(directory)) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", directory_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  // From now on nothing in the directory can be written, created or removed.
  bool make_read_only() {
    return ::mount(nullptr, directory_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Bytes still free for files.
  std::uint64_t free_bytes() const {
    struct statvfs info {};
    if (::statvfs(directory_.c_str(), &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  }

 private:
  std::string directory_;
  bool mounted_ = false;
};

}  // namespace testing_support
