#pragma once
// The command line: options that map the program onto this machine.  Every setting of the program
// itself is still asked at each start.

#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool simulate = false;  // COM1 and COM2 lead to the built-in simulated CI-V bus
  bool trace = false;     // the debug trace is on from the start
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string printer;  // a file (or device) that printer lines are appended to; empty: lpr
};

struct CommandLineParse {
  bool ok = false;
  CommandLine options;
  std::string error;  // why the command line was refused
};

CommandLineParse parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();

}  // namespace app
