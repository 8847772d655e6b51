/*
 * Shows one failure line, then waits for a key so the user can read it.
 */
#include "channels/failure_report.h"

namespace channels {

void report_failure(console::Console& console, std::string_view line) {
  console.write_line(line);
  console.write_line("HIT A KEY");
  console.wait_key();
}

}  // namespace channels
