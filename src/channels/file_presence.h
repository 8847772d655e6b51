#pragma once
// Whether a file stands in the directory at all, readable or not: a file that is there but cannot
// be read must not be taken for a missing one and replaced.

#include <string>

#include "console/devices.h"

namespace channels {

bool file_present(console::Files& files, const std::string& name);

}  // namespace channels
