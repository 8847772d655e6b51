#pragma once
// Reading input that a stop signal (Ctrl-C, SIGTERM) can end, within a bound on its size.
//
// Principle of operation: the descriptor is read without blocking; while nothing waits, poll
// waits for input in short steps and asks the stop check between them, so a pipe that never
// ends or a FIFO that never speaks still lets the program stop within a fraction of a second.
// A read takes at most the limit and one byte more, so an endless source such as /dev/zero ends
// as "too large" at once instead of filling memory.

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

namespace platform {

// The signal that asked the program to stop, or 0.
using StopCheck = std::function<int()>;

struct BoundedRead {
  std::string content;
  int error = 0;           // the system's errno when a read failed
  bool too_large = false;  // more than the limit was there
  int stopped_by = 0;      // the stop signal that ended the read
};

// Reads fd to its end (at most limit bytes); the descriptor may be blocking or not.
BoundedRead read_bounded(int fd, std::size_t limit, const StopCheck& stop);

// A stream buffer over a descriptor (standard input) whose reads give end of input once the stop
// check answers, instead of waiting on for input.
class StoppableInputBuffer : public std::streambuf {
 public:
  StoppableInputBuffer(int fd, StopCheck stop) : fd_(fd), stop_(std::move(stop)) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  StopCheck stop_;
  char buffer_[65536];
};

}  // namespace platform
