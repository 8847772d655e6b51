#pragma once
// Lines typed on a file descriptor (a tool's standard input) until SIGINT or SIGTERM.
//
// Principle of operation: the two signals are blocked in the calling thread, and so in every
// thread it starts afterwards, and taken through a signalfd; one poll waits for a line and for a
// signal alike, so the tool ends cleanly between two lines.  After the end of input only a signal
// ends the wait.

#include <string>

namespace civsim {

class SignalLineReader {
 public:
  enum class Event { kLine, kEndOfInput, kSignal };

  // Blocks SIGINT and SIGTERM; make it before starting other threads.
  explicit SignalLineReader(int fd);
  ~SignalLineReader();
  SignalLineReader(const SignalLineReader&) = delete;
  SignalLineReader& operator=(const SignalLineReader&) = delete;

  // Waits for the next line (without its line end), the end of input, or a signal.
  Event next(std::string& line);
  int signal_number() const { return signal_number_; }

 private:
  int fd_;
  int signal_fd_ = -1;
  bool input_open_ = true;
  bool end_reported_ = false;
  std::string pending_;
  int signal_number_ = 0;
};

}  // namespace civsim
