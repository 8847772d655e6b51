#pragma once
// A failure of a file or the printer, told to the user: one line naming the file and the system's
// reason, then "HIT A KEY" and a key wait, so that the line can be read before the menu redraws.

#include <string_view>

#include "console/console.h"

namespace channels {

void report_failure(console::Console& console, std::string_view line);

}  // namespace channels
