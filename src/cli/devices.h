#pragma once
// What the subcommands are handed: the files and the three standard streams.

#include <istream>
#include <ostream>

#include "console/path_files.h"

namespace cli {

struct Devices {
  console::PathFiles& files;
  std::istream& in;   // read for the file name "-"
  std::ostream& out;  // results, and the file name "-"
  std::ostream& err;  // messages and reports
};

}  // namespace cli
