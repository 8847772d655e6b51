#pragma once
// Files named by path, held in memory: the subcommands' files in tests.  A path can be set to
// fail its reads or its replacements with a given reason.

#include <map>
#include <string>
#include <vector>

#include "console/path_files.h"

namespace sim {

class MemoryPathFiles : public console::PathFiles {
 public:
  console::FileContent read(const std::string& path) override;
  console::DeviceStatus replace(const std::string& path, std::string_view content) override;
  console::DeviceStatus can_replace(const std::string& path) override;
  console::DeviceStatus make_directories(const std::string& path) override;

  std::map<std::string, std::string> files;
  std::map<std::string, std::string> failing_reads;         // path -> reason
  std::map<std::string, std::string> failing_replacements;  // path -> reason
  std::vector<std::string> directories;                     // made, in order
};

}  // namespace sim
