#pragma once
// The text a command's answer goes back in: rigctld's plain response (a get's values, one a line;
// a set's "RPRT n") or its extended one (the command's name and arguments, each value after its
// label, and always "RPRT n"), separated as the client asked.

#include <string>
#include <vector>

#include "serve/command_reader.h"
#include "serve/report_codes.h"

namespace serve {

struct Answer {
  Report report = Report::kDone;
  std::vector<std::string> values;  // a get's values, in the order of the command's labels
};

std::string reply_text(const ReadCommand& read, const Answer& answer);

}  // namespace serve
