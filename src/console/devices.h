#pragma once
// The machine's other services: the clock tick, the printer, the files and the joystick.
//
// Principle of operation: behaviour code sees only these interfaces; src/platform/ implements them
// on Linux and src/sim/ in virtual time, so every flow runs the same way in both worlds.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The clock tick: a counter that changes about 18.2 times a second.
class Clock {
 public:
  virtual ~Clock() = default;
  // The tick counter.
  virtual long ticks() = 0;
  // Waits for n changes of the tick counter (between n-1 and n ticks); n <= 0 returns at once.
  virtual void wait_ticks(long n) = 0;
};

// The outcome of a file or printer operation: ok, or the system's reason in one line.
struct DeviceStatus {
  bool ok = true;
  std::string message;
  static DeviceStatus failure(std::string text) { return {false, std::move(text)}; }
};

// One listing sent to the printer: lines, then finish.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // Sends one line; the printer ends it with carriage return and line feed.
  virtual DeviceStatus line(std::string_view text) = 0;
  // Ends the job (hands it to the spooler, closes the file).
  virtual DeviceStatus finish() = 0;
  // A check that a job calls now and then while it waits for the printer (a spooler that does not
  // take the lines or does not end): when it answers true the job is abandoned and fails.  Jobs
  // that never wait ignore it.
  virtual void set_abandon_check(std::function<bool()> /*check*/) {}
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Starts a job; on failure gives nothing and says why in status.
  virtual std::unique_ptr<PrintJob> start_job(DeviceStatus& status) = 0;
};

// The largest file the program reads: far more than any channel table needs.
inline constexpr std::uint64_t kLargestFileRead = 16 * 1024 * 1024;

struct DirectoryEntry {
  std::string name;
  std::uint64_t size = 0;
  bool regular_file = false;
};

// The files of the working directory.  Names are plain file names, never paths given to a shell.
class Files {
 public:
  virtual ~Files() = default;
  // The whole content of a regular file, or nothing when it cannot be opened for reading, is not
  // a regular file (a FIFO, a device) or holds more than kLargestFileRead bytes.
  virtual std::optional<std::string> read_file(const std::string& name) = 0;
  // True when the regular file can be opened for reading; every failure answers false.
  virtual bool exists(const std::string& name) = 0;
  // Replaces the file's content safely: a temporary file in the same directory, flushed to disk
  // and renamed over the old one.  On failure the old file is untouched.
  virtual DeviceStatus write_file(const std::string& name, std::string_view content) = 0;
  // Copies a file's content to another name, as safely as write_file.
  virtual DeviceStatus copy_file(const std::string& from, const std::string& to) = 0;
  virtual DeviceStatus remove_file(const std::string& name) = 0;
  // Marks a file the program has just created with this content: should a signal end the program
  // while the file still holds just that, it is removed.  A later mark replaces it; an empty name
  // clears it.  Files that outlive no signal ignore it.
  virtual void remove_at_signal_if_unchanged(const std::string& /*name*/,
                                             std::string_view /*content*/) {}
  // The entries of the working directory.
  virtual std::vector<DirectoryEntry> list_directory() = 0;
  // Marks a file as in use by this program with an advisory lock that other instances see, and
  // lets go of the file marked before.  Fails only when another holds the file, saying who where
  // the system tells; a file that is not there or cannot be locked changes nothing and is no
  // failure.  Replacing the marked file with write_file keeps the mark on the new content.
  virtual DeviceStatus lock_file(const std::string& name) = 0;
};

class Joystick {
 public:
  virtual ~Joystick() = default;
  // The horizontal position of the first joystick, a small whole number.
  virtual int x_position() = 0;
};

}  // namespace console
