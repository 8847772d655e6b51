#pragma once
// A pseudo-terminal pair: the master side for a simulated device, the slave side for the program
// that takes it for a serial port.
//
// Principle of operation: openpty makes the pair; the slave side is put in raw mode, so every
// byte passes unchanged, and is kept open here so the master never sees a hang-up while no
// program has the slave open.  The master side does not block.

#include <stdexcept>
#include <string>

namespace platform {

class PtyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PtyPair {
 public:
  // Opens the pair; throws PtyError with the system's reason.
  PtyPair();
  ~PtyPair();
  PtyPair(PtyPair&& other) noexcept;
  PtyPair& operator=(PtyPair&& other) noexcept;
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  // The slave side's device path, such as /dev/pts/3.
  const std::string& slave_path() const { return slave_path_; }
  // The slave side's line as the program that holds it set it: "speed=9600 data=8 parity=none
  // stop=1 flow=none" (speed 0 when it is not one of the usual rates).
  std::string line_settings() const;
  // The slave side's speed as its holder set it (0 when it is not one of the usual rates).
  int line_speed() const;

 private:
  void close_both();

  int master_ = -1;
  int slave_ = -1;
  std::string slave_path_;
};

}  // namespace platform
